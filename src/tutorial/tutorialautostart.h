#pragma once

#include "ui/storefollower.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
class TutorialController;

Q_MOC_INCLUDE("store/dashboardstore.h")
Q_MOC_INCLUDE("tutorial/tutorialcontroller.h")

// Starts the tour once by itself after the first successful start-up: while the splash is
// done, the data endpoint's last request succeeded and day data are held, it calls
// `TutorialController::autoStartIfNeeded` `delay` milliseconds after it was placed ready or
// became ready. The controller does something only once in the life of the saved progress,
// so a repeated start is harmless.
class TutorialAutoStart : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        TutorialController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)

public:
    explicit TutorialAutoStart(QObject* parent = nullptr);

    TutorialController* controller() const { return m_controller; }
    void setController(TutorialController* controller);
    bool isReady() const { return m_ready; }
    int delay() const { return m_timer.interval(); }
    void setDelay(int ms);
    bool isPending() const { return m_timer.isActive(); }

    // The readiness rule over a store.
    static bool readyFor(const DashboardStore& store);

signals:
    void controllerChanged();
    void readyChanged();
    void delayChanged();

protected:
    // The readiness check.
    void refresh() override;
    void storeReplaced() override;

private:
    void setReady(bool ready);
    void fire();

    QPointer<TutorialController> m_controller;
    QMetaObject::Connection m_splashConnection;
    QTimer m_timer;
    bool m_ready = false;
};

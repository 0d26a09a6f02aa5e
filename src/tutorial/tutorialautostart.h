#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class DashboardStore;
class TutorialController;

Q_MOC_INCLUDE("store/dashboardstore.h")
Q_MOC_INCLUDE("tutorial/tutorialcontroller.h")

// Starts the tour once by itself after the first successful start-up: while the splash is
// done, the data endpoint's last request succeeded and day data are held, it calls
// `TutorialController::autoStartIfNeeded` `delay` milliseconds after it was placed ready or
// became ready. The controller does something only once in the life of the saved progress,
// so a repeated start is harmless.
class TutorialAutoStart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(
        TutorialController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)

public:
    explicit TutorialAutoStart(QObject* parent = nullptr);

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    TutorialController* controller() const { return m_controller; }
    void setController(TutorialController* controller);
    bool isReady() const { return m_ready; }
    int delay() const { return m_timer.interval(); }
    void setDelay(int ms);
    bool isPending() const { return m_timer.isActive(); }

    // The readiness rule over a store.
    static bool readyFor(const DashboardStore& store);

signals:
    void storeChanged();
    void controllerChanged();
    void readyChanged();
    void delayChanged();

private:
    void evaluate();
    void fire();

    QPointer<DashboardStore> m_store;
    QPointer<TutorialController> m_controller;
    std::vector<QMetaObject::Connection> m_connections;
    QTimer m_timer;
    bool m_ready = false;
};

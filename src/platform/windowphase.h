#pragma once

#include "platform/scenephase.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

// Follows the application's window and reports the scene phase it stands for on the desktop.
class WindowPhase : public QObject {
    Q_OBJECT

public:
    explicit WindowPhase(QObject* parent = nullptr);

    // Starts following `window` (the application's one window).
    void watch(QWindow* window);
    ScenePhase phase() const { return m_phase; }

signals:
    void phaseChanged(ScenePhase phase);

private:
    void update();

    QPointer<QWindow> m_window;
    ScenePhase m_phase = ScenePhase::background;
};

/*
 * Recomputes the phase whenever the application's state or the watched window's visibility
 * changes, and signals only a real change; the application object must exist before the
 * constructor connects to it.
 */
#include "platform/windowphase.h"

#include <QGuiApplication>

WindowPhase::WindowPhase(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &WindowPhase::update);
}

void WindowPhase::watch(QWindow* window) {
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window)
        connect(window, &QWindow::visibilityChanged, this, &WindowPhase::update);
    // The new window's present state sends no signal of its own, so it is read now.
    update();
}

void WindowPhase::update() {
    const ScenePhase next =
        m_window ? desktopScenePhase(qGuiApp->applicationState(), m_window->visibility())
                 : ScenePhase::background;
    if (next == m_phase)
        return;
    m_phase = next;
    emit phaseChanged(next);
}

/*
 * Tests the window before the application, so a minimised window is in the background even while
 * the application is active.
 */
#include "platform/scenephase.h"

ScenePhase desktopScenePhase(Qt::ApplicationState state, QWindow::Visibility visibility) {
    if (visibility == QWindow::Hidden || visibility == QWindow::Minimized)
        return ScenePhase::background;
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        return ScenePhase::background;
    return ScenePhase::active;
}

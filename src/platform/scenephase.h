#pragma once

#include <QWindow>

// The application's scene phase, as the lock and the polling loops see it.
enum class ScenePhase { active, inactive, background };

// The desktop reading of the window's state. A visible window counts as active even
// without focus: covering it at every focus change would hide the data from the user who
// just unlocked it and is looking at it beside another window. A minimised or hidden window
// is the desktop's trip to the background: the cover then also stands in the task bar's
// preview, and restoring the window asks for the owner again. Nothing maps to inactive here.
ScenePhase desktopScenePhase(Qt::ApplicationState state, QWindow::Visibility visibility);

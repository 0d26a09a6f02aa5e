#pragma once

#include "screenshotscene.h"

#include <QString>

#include <functional>
#include <vector>

// The states the screenshot command renders, each picture named after its state.
namespace ScreenshotStates {

struct State {
    QString name;
    ScreenshotScene::Setup setup;
    // Drives the launched app into the state: an empty text when it got there, else why not.
    std::function<QString(ScreenshotScene&)> drive;
};

const std::vector<State>& all();

// The set-ups the areas share: the app in another theme, or started over saved data.
ScreenshotScene::Setup themed(const QString& theme);
ScreenshotScene::Setup savedData();

// Each area's states, in a file of its own under states/.
std::vector<State> chartStates();
std::vector<State> nowStates();
std::vector<State> tradesStates();
std::vector<State> signalsStates();
std::vector<State> marketStates();
std::vector<State> journalStates();
std::vector<State> settingsStates();

} // namespace ScreenshotStates

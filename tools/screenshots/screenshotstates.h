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

// Scrolls the page `scroller` down by `fraction` of its scrollable height; an empty text when
// it did, else why not.
QString scrollPage(ScreenshotScene& scene, const QString& scroller, double fraction);
// The state `drive` reaches, with its page then scrolled as by scrollPage.
std::function<QString(ScreenshotScene&)> scrolled(std::function<QString(ScreenshotScene&)> drive,
                                                  const QString& scroller, double fraction);

// The state `drive` reaches, with the keyboard's focus put on `first` and moved on by `tabs`
// presses of Tab: each control it meets shows its ring, its page and list scrolled to it.
std::function<QString(ScreenshotScene&)> keyed(std::function<QString(ScreenshotScene&)> drive,
                                               const QString& first, int tabs = 0);

// Each area's states, in a file of its own under states/.
std::vector<State> chartStates();
std::vector<State> nowStates();
std::vector<State> tradesStates();
std::vector<State> signalsStates();
std::vector<State> marketStates();
std::vector<State> journalStates();
std::vector<State> settingsStates();
std::vector<State> tutorialStates();

} // namespace ScreenshotStates

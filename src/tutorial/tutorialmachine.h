#pragma once

#include "tutorial/tutorialprogress.h"
#include "tutorial/tutorialsection.h"

#include <QString>

#include <optional>

// What the tour shows.
struct TutorialScreen {
    enum class Kind { hidden, intro, list, step };

    Kind kind = Kind::hidden;
    // intro: the card; step: the step's index.
    int index = 0;
    // step: its section.
    TutorialSectionID section = TutorialSectionID::intro;
    // list: it belongs to a visit from the Settings tab.
    bool fromSettings = false;

    static TutorialScreen hidden() { return {}; }
    static TutorialScreen intro(int i) { return {Kind::intro, i, TutorialSectionID::intro, false}; }
    static TutorialScreen list(bool fromSettings) {
        return {Kind::list, 0, TutorialSectionID::intro, fromSettings};
    }
    static TutorialScreen step(TutorialSectionID s, int i) { return {Kind::step, i, s, false}; }

    bool operator==(const TutorialScreen&) const = default;
};

// The state of a section's row in the section list.
enum class TutorialRowState { done, current, notDone };

// The tour's state machine: progress, screen and the two session flags. Transitions change it
// in place and leave it unchanged where they do not apply.
struct TutorialMachine {
    TutorialProgress progress;
    TutorialScreen screen;
    // Tour mode: a finished section goes on with the next unfinished one.
    bool chain = true;
    // The list was last opened from the Settings tab.
    bool fromSettings = false;

    // The current step of a screen, when it is a step within its section.
    struct Current {
        const TutorialSection* section;
        int index;
        const TutorialStep* step;
    };

    // The start value over loaded progress.
    static TutorialMachine start(const TutorialProgress& progress);

    // Transitions.
    void nextIntroCard();
    void next();
    void skipSection();
    void playSection(TutorialSectionID id);
    void continueAll();
    void afterSection(TutorialSectionID id);

    // Queries.
    static std::optional<Current> current(const TutorialScreen& screen);
    static std::optional<TutorialSectionID>
    nextIncompleteSection(TutorialSectionID after, const std::set<TutorialSectionID>& completed);
    static std::optional<QString> progressLabel(const TutorialScreen& screen);
    static QString nextButtonTitle(const TutorialScreen& screen,
                                   const std::set<TutorialSectionID>& completed, bool chain);
    QString listButtonTitle() const;
    QString progressText(TutorialSectionID id) const;
    TutorialRowState rowState(TutorialSectionID id) const;
    // The first section in the fixed order that is not completed.
    std::optional<TutorialSectionID> firstIncomplete() const;
    bool allDone() const { return !firstIncomplete(); }

    bool operator==(const TutorialMachine&) const = default;
};

// "1 шаг", "3 шага", "11 шагов".
QString stepCountText(int n);

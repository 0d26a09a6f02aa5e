#pragma once

#include "store/maintab.h"
#include "tutorial/tutorialsectionid.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a step can offer besides moving on.
enum class TutorialAction { openChart };

// One step of a section: the card's texts and the anchors it points at.
struct TutorialStep {
    QString title;
    QString text;
    QStringList anchors;
    // Used when none of `anchors` is on screen.
    QStringList alt;
    // Shown when neither an anchor nor a fallback is on screen; empty: no note.
    QString missing;
    std::optional<TutorialAction> action;

    bool operator==(const TutorialStep&) const = default;
};

// One section of the tour: the steps of one tab, or the introduction's cards.
struct TutorialSection {
    TutorialSectionID id;
    QString title;
    // The tab the section belongs to; none for the introduction.
    std::optional<MainTab::Tab> tab;
    std::vector<TutorialStep> steps;

    int count() const { return static_cast<int>(steps.size()); }

    bool operator==(const TutorialSection&) const = default;

    // The tour's fixed content, one section per id in the order of the ids; built once.
    static const std::vector<TutorialSection>& all();
    static const TutorialSection& byID(TutorialSectionID id);
};

#pragma once

#include "tutorial/tutorialsectionid.h"

#include <QByteArray>

#include <map>
#include <optional>
#include <set>

// What of the tour survives a restart.
struct TutorialProgress {
    // The tour has started by itself once and never does so again.
    bool autoShown = false;
    // Sections finished to their last step.
    std::set<TutorialSectionID> completed;
    // Where an unfinished section was left; an absent entry means 0.
    std::map<TutorialSectionID, int> position;

    int positionOf(TutorialSectionID id) const;

    // Every position that is negative or not below its section's count becomes 0 (the entry
    // stays).
    TutorialProgress sanitized() const;

    // The stored form: {"autoShown": bool, "completed": [ids], "position": [id, n, id, n, …]}.
    QByteArray toJson() const;
    // The stored form read strictly: a missing key, a wrong JSON type, an unknown id, an
    // odd-length position list or a position that is not an integer of 32 bits makes the
    // whole value unreadable (none). A position listed twice keeps the last.
    static std::optional<TutorialProgress> fromJson(const QByteArray& bytes);

    bool operator==(const TutorialProgress&) const = default;
};

/*
 * Converts section ids to the strings kept in saved progress and back. Renaming one makes progress
 * saved with the old string unreadable.
 */
#include "tutorial/tutorialsectionid.h"

QString raw(TutorialSectionID id) {
    switch (id) {
    case TutorialSectionID::intro:
        return QStringLiteral("intro");
    case TutorialSectionID::now:
        return QStringLiteral("now");
    case TutorialSectionID::trades:
        return QStringLiteral("trades");
    case TutorialSectionID::signals_:
        return QStringLiteral("signals");
    case TutorialSectionID::market:
        return QStringLiteral("market");
    case TutorialSectionID::journal:
        return QStringLiteral("journal");
    case TutorialSectionID::settings:
        return QStringLiteral("settings");
    }
    // Reached only by a value outside the enum.
    return {};
}

std::optional<TutorialSectionID> tutorialSectionIDFromRaw(QStringView text) {
    // Searching through raw() keeps both directions in step.
    for (TutorialSectionID id : allTutorialSectionIDs)
        if (text == raw(id))
            return id;
    return std::nullopt;
}

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The tour's sections; the order is the tour order and the order of the section list.
// `signals_` ("signals"): the bare word is a Qt macro.
enum class TutorialSectionID { intro, now, trades, signals_, market, journal, settings };

inline constexpr std::array allTutorialSectionIDs{
    TutorialSectionID::intro,    TutorialSectionID::now,    TutorialSectionID::trades,
    TutorialSectionID::signals_, TutorialSectionID::market, TutorialSectionID::journal,
    TutorialSectionID::settings};

QString raw(TutorialSectionID id);
// Exact, case-sensitive match of a raw value; anything else makes no id.
std::optional<TutorialSectionID> tutorialSectionIDFromRaw(QStringView text);

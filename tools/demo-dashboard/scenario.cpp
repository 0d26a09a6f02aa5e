/*
 * Translates scenarios to and from their text names through one table, which also supplies the
 * list for the help text.
 */
#include "scenario.h"

#include <QStringList>

#include <array>
#include <utility>

namespace ScenarioText {

namespace {

// A new scenario needs an entry here and a larger array size; without the entry fromRaw cannot
// yield it and raw returns an empty string.
constexpr std::array<std::pair<Scenario, const char*>, 10> kNames{{
    {Scenario::normal, "normal"},
    {Scenario::unauthorized, "unauthorized"},
    {Scenario::forbidden, "forbidden"},
    {Scenario::redirect, "redirect"},
    {Scenario::loginPage, "login-page"},
    {Scenario::noPosition, "no-position"},
    {Scenario::noLite, "no-lite"},
    {Scenario::slow, "slow"},
    {Scenario::brokenJson, "broken-json"},
    {Scenario::empty, "empty"},
}};

} // namespace

// The match is exact and case-sensitive; an unknown name gives nullopt, leaving the reaction to
// the caller.
std::optional<Scenario> fromRaw(const QString& raw) {
    for (const auto& [s, name] : kNames)
        if (raw == QLatin1String(name))
            return s;
    return std::nullopt;
}

QString raw(Scenario s) {
    for (const auto& [value, name] : kNames)
        if (value == s)
            return QString::fromLatin1(name);
    return {};
}

QString allRaw() {
    QStringList names;
    for (const auto& entry : kNames)
        names << QString::fromLatin1(entry.second);
    return names.join(QStringLiteral(", "));
}

} // namespace ScenarioText

#pragma once

#include <QString>

#include <optional>

// How the demo dashboard behaves, chosen at start.
enum class Scenario {
    normal,       // a working dashboard
    unauthorized, // every /api answer is 401
    forbidden,    // every /api answer is 403
    redirect,     // 302 to a Cloudflare Access login host
    loginPage,    // 200 with Cloudflare Access's HTML login page
    noPosition,   // /api/position answers 404
    noLite,       // lite=1 on /api/data answers 400
    slow,         // every answer is delayed
    brokenJson,   // JSON answers are cut in half
    empty,        // the bot has written no journal yet
};

namespace ScenarioText {

std::optional<Scenario> fromRaw(const QString& raw);
QString raw(Scenario s);
QString allRaw(); // "normal, unauthorized, …" for the help text

} // namespace ScenarioText

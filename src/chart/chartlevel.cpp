/*
 * Gives level and order kinds their fixed texts and reads a level kind back. The reverse lookup
 * compares against raw() for each kind, so a text changed there changes in both directions.
 */
#include "chart/chartlevel.h"

QString raw(ChartLevelKind kind) {
    switch (kind) {
    case ChartLevelKind::vah:
        return QStringLiteral("VAH");
    case ChartLevelKind::poc:
        return QStringLiteral("POC");
    case ChartLevelKind::val:
        return QStringLiteral("VAL");
    case ChartLevelKind::long_:
        return QStringLiteral("LONG");
    case ChartLevelKind::short_:
        return QStringLiteral("SHORT");
    }
    // Reached only by a value outside the enum. With no default in the switch, compiler warnings
    // can point out a new kind that has no text.
    return {};
}

std::optional<ChartLevelKind> chartLevelKindFromRaw(QStringView text) {
    for (const ChartLevelKind kind : allChartLevelKinds) {
        if (text == raw(kind))
            return kind;
    }
    return std::nullopt;
}

bool isTrend(ChartLevelKind kind) {
    return kind == ChartLevelKind::long_ || kind == ChartLevelKind::short_;
}

// The current and the initial stop have different keys, so their lines can be told apart.
QString lineKey(ChartOrderKind kind) {
    switch (kind) {
    case ChartOrderKind::entry:
        return QStringLiteral("en");
    case ChartOrderKind::stop:
        return QStringLiteral("sl");
    case ChartOrderKind::target:
        return QStringLiteral("tp");
    case ChartOrderKind::trail:
        return QStringLiteral("tr");
    case ChartOrderKind::stopInit:
        return QStringLiteral("sl0");
    }
    return {};
}

std::optional<QString> tagWord(ChartOrderKind kind) {
    switch (kind) {
    case ChartOrderKind::entry:
        return QStringLiteral("ВХОД");
    case ChartOrderKind::stop:
        return QStringLiteral("СТОП");
    case ChartOrderKind::target:
        return QStringLiteral("ЦЕЛЬ");
    case ChartOrderKind::trail:
        return QStringLiteral("ТРЕЙЛ");
    case ChartOrderKind::stopInit:
        // Without a word, accessibilityText leaves the initial stop out of its description.
        return std::nullopt;
    }
    return std::nullopt;
}

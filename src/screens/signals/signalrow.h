#pragma once

// One signal of the day as a row of the Signals tab: its outcome badge, the exit chip of the
// trade it became, the prices or the refusal reason below, and its result. The outcome
// vocabulary and the signal-to-trade rule live here because the signal sheet shares them.

#include "interpret/insightsday.h"
#include "model/dashboarddata.h"
#include "ui/exitchip.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace SignalRow {

struct Badge {
    QString label;
    Tone tone = Tone::mute;
    bool operator==(const Badge&) const = default;
};

// The outcome's badge by its exact raw key; another text is shown as sent, a missing one "—".
Badge outcomeBadge(const std::optional<QString>& outcome);

// "rejected" or "notraded" in any letter case.
bool inRefusalClass(const std::optional<QString>& outcome);

// The first closed trade of the trading day that the signal produced: entries within 0.051
// and nets within 0.01, or the same direction when either net is missing.
std::optional<Insights::DayTrade> matchingTrade(const Signal& signal,
                                                const std::optional<DashboardData>& data);
// The same over day trades already computed.
std::optional<Insights::DayTrade> matchingTrade(const Signal& signal,
                                                const std::vector<Insights::DayTrade>& dayTrades);

// "HH:mm" in Tashkent time; "—" without a time.
QString timeText(const Signal& signal);

// The level source, else the direction, else empty.
QString titleText(const Signal& signal);

// The refusal reason (redacted) and price of a refused signal, else its entry and stop; none
// when there is nothing to say.
std::optional<QString> subtitle(const Signal& signal, const std::optional<DashboardData>& data);

// "Открыта" for an open signal, the matching trade's exit chip for a traded one.
std::optional<ExitTag::Info> exitInfo(const Signal& signal,
                                      const std::vector<Insights::DayTrade>& dayTrades);
std::optional<ExitTag::Info> exitInfo(const Signal& signal,
                                      const std::optional<DashboardData>& data);

// What became of the signal, in one sentence.
QString statusText(const Signal& signal);

// The right-hand column: the result with its R below, or "в рынке" for an open signal.
struct Result {
    std::optional<QString> main;   // money, else R
    std::optional<Tone> mainTone;  // none: the primary text colour
    std::optional<QString> second; // the R below the money
    std::optional<QString> note;   // "в рынке"
    bool operator==(const Result&) const = default;
};
Result result(const Signal& signal);

// Everything the row shows.
struct View {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QVariant dir READ dirValue)
    Q_PROPERTY(QString inst READ instText)
    Q_PROPERTY(bool hasInst READ hasInst)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString badgeLabel READ badgeLabel)
    Q_PROPERTY(int badgeTone READ badgeTone)
    Q_PROPERTY(QVariant chip READ chipValue)
    Q_PROPERTY(bool hasSubtitle READ hasSubtitle)
    Q_PROPERTY(QString subtitle READ subtitleText)
    Q_PROPERTY(bool hasResult READ hasResult)
    Q_PROPERTY(QString resultText READ resultText)
    Q_PROPERTY(int resultTone READ resultTone)
    Q_PROPERTY(bool hasSecond READ hasSecond)
    Q_PROPERTY(QString secondText READ secondText)
    Q_PROPERTY(bool hasNote READ hasNote)
    Q_PROPERTY(QString noteText READ noteText)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)

public:
    QString id;       // the signal's list identity
    QString stableId; // the same without the outcome, which changes as the signal progresses
    std::optional<QString> dir;
    std::optional<QString> inst;
    QString time;
    QString title;
    Badge badge;
    std::optional<ExitChip> chip; // compact
    std::optional<QString> subtitle;
    Result result;
    QString accessibleName;
    bool operator==(const View&) const = default;

    // For QML, which reads no optionals.
    QVariant dirValue() const { return dir ? QVariant(*dir) : QVariant(); }
    QString instText() const { return inst.value_or(QString()); }
    bool hasInst() const { return inst.has_value(); }
    QString badgeLabel() const { return badge.label; }
    int badgeTone() const { return static_cast<int>(badge.tone); }
    QVariant chipValue() const { return chip ? QVariant::fromValue(*chip) : QVariant(); }
    bool hasSubtitle() const { return subtitle.has_value(); }
    QString subtitleText() const { return subtitle.value_or(QString()); }
    bool hasResult() const { return result.main.has_value(); }
    QString resultText() const { return result.main.value_or(QString()); }
    int resultTone() const { return toneIndex(result.mainTone); }
    bool hasSecond() const { return result.second.has_value(); }
    QString secondText() const { return result.second.value_or(QString()); }
    bool hasNote() const { return result.note.has_value(); }
    QString noteText() const { return result.note.value_or(QString()); }
};

View view(const Signal& signal, const std::optional<DashboardData>& data,
          const std::vector<Insights::DayTrade>& dayTrades);

} // namespace SignalRow

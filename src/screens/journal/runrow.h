#pragma once

// A day of the bot's runs and the row of one run: the day header's texts and each run's label,
// duration, statistics and running badge, at the store's current time.

#include "interpret/csvdays.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace RunRow {

struct View {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString duration READ durationText)
    Q_PROPERTY(QString stats READ statsText)
    Q_PROPERTY(bool hasDetail READ hasDetail)
    // The profit for the statistics' colour; undefined without one (then muted).
    Q_PROPERTY(QVariant pnl READ pnlValue)
    Q_PROPERTY(bool running MEMBER running)
    Q_PROPERTY(QString badge READ badge)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString name;
    QString label;
    std::optional<QString> duration;
    std::optional<QString> stats;
    std::optional<double> pnl;
    bool running = false;
    QString spoken;

    QString badge() const { return QStringLiteral("идёт"); }
    QString durationText() const { return duration.value_or(QString()); }
    QString statsText() const { return stats.value_or(QString()); }
    bool hasDetail() const { return duration || stats; }
    QVariant pnlValue() const { return pnl ? QVariant(*pnl) : QVariant(); }
    bool operator==(const View&) const = default;
};

View view(const Insights::CsvFile& file, const QDateTime& now);

// One listed day: its header and its runs.
struct Day {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString trades READ tradesText)
    Q_PROPERTY(bool hasResult READ hasResult)
    Q_PROPERTY(QString result READ resultText)
    Q_PROPERTY(QVariant pnl READ pnlValue)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString key;
    QString title; // "13 декабря · 2 запуска"
    std::optional<QString> trades;
    std::optional<QString> result; // only with trades on the day
    std::optional<double> pnl;
    // Shown through their own list model (JournalViewModel::runsOf), updated in place.
    std::vector<View> runs;
    // The header read as one element: "13 декабря, 2 запуска, 3 сделки, прибыль 12 долларов".
    QString spoken;

    QString tradesText() const { return trades.value_or(QString()); }
    bool hasResult() const { return result.has_value(); }
    QString resultText() const { return result.value_or(QString()); }
    QVariant pnlValue() const { return pnl ? QVariant(*pnl) : QVariant(); }
    bool operator==(const Day&) const = default;
};

Day day(const Insights::CsvDay& day, const QDateTime& now);

} // namespace RunRow

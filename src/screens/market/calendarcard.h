#pragma once

// The calendar card: the coming economic events (and those of the last two hours), earliest
// first, optionally only those that matter for gold, at most eight.

#include "model/infodata.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace CalendarCard {

inline constexpr std::int64_t lookBackMs = 7'200'000;
inline constexpr std::size_t maxRows = 8;

// The block's events to list at the dashboard's `nowMs`.
std::vector<CalendarItem> calendarItems(const CalendarBlock& block, std::int64_t nowMs,
                                        bool goldOnly);

// `imp` held to 0…3, missing counting 0.
int importanceLevel(const std::optional<qint64>& imp);

struct Row {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(QString month MEMBER month)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dotsOn MEMBER dotsOn)
    Q_PROPERTY(QString dotsOff MEMBER dotsOff)
    Q_PROPERTY(QString timeText MEMBER timeText)
    Q_PROPERTY(QString spoken MEMBER spoken)
    Q_PROPERTY(bool divider MEMBER divider)

public:
    QString id;
    QString day;   // "13"
    QString month; // "дек"
    QString title;
    QString dotsOn;   // one "●" per importance level, in the warning colour
    QString dotsOff;  // the rest of three, faint
    QString timeText; // "средне · 18:30 Ташкент · 08:30 ET"
    // The row as one sentence, the importance as its word: "13 дек. CPI m/m. Важность: средне.
    // 18:30 Ташкент, 08:30 ET".
    QString spoken;
    bool divider = false;
    bool operator==(const Row&) const = default;
};

Row row(const CalendarItem& item);

struct View {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString filterText MEMBER filterText)
    Q_PROPERTY(int filterTone MEMBER filterTone)
    Q_PROPERTY(bool showEmpty READ showEmpty)
    Q_PROPERTY(QString emptyText MEMBER emptyText)

public:
    bool shown = false;
    QString title = QStringLiteral("Календарь");
    QString filterText;
    int filterTone = int(Tone::mute);
    QString emptyText;
    // QML reads them through the view model's list, updated in place.
    std::vector<Row> rows;

    bool showEmpty() const { return shown && rows.empty(); }
    bool operator==(const View&) const = default;
};

// Shown only while the info answer has a calendar block.
View calendarCard(const std::optional<InfoData>& info, std::int64_t nowMs, bool goldOnly);

} // namespace CalendarCard

#pragma once

// The Signals tab's screen: the count caption, the outcome segments, the account-check
// refusals and which content shows; pure functions of the day data.

#include "model/dashboarddata.h"
#include "ui/keyvaluerow.h"
#include "ui/segmented.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace SignalsView {

// The segments in order: 0 "Все", 1 "Сделка", 2 "Отказ", 3 "Ждёт".
inline constexpr int segmentCount = 4;

// Signals whose time falls in the trading day's window (the same window the trade lists use);
// none when the trading day is unknown.
std::optional<int> signalsInTradingDay(const DashboardData& data);

// "7 за торговый день · что стало с каждым", or "12 всего · 9 за торговый день · …" when the
// trading day holds fewer than the whole list.
QString signalsCountCaption(const std::optional<DashboardData>& data);

// Newest first; signals without a time last; equal times keep the server's order.
std::vector<Signal> sortedSignals(const std::optional<DashboardData>& data);

// Whether the signal belongs to the segment; exact, case-sensitive keys.
bool inSegment(const Signal& signal, int segment);

// The segment's signals in the given order; none for a segment outside 0…3.
std::vector<Signal> segmentList(const std::vector<Signal>& sorted, int segment);

// The "Отказ" segment.
std::vector<Signal> refusals(const std::vector<Signal>& sorted);

// The control's items, each with its count over the whole day.
std::vector<Segmented::Item> segmentItems(const std::vector<Signal>& sorted);

// One account-check refusal.
// The key is the redacted message, the value "×3 · 14:05" in the warning tone.
struct RefusalRow : KeyValueRow {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)

public:
    QString id;
    bool operator==(const RefusalRow&) const = default;
};

// The bot's recent account-check refusals in the order sent; empty hides the section.
std::vector<RefusalRow> refusalRows(const std::optional<DashboardData>& data);

// What the screen shows under its title.
enum class Content { placeholder, noBotData, list, emptyList };
Content content(const std::optional<DashboardData>& data, int selectedCount);

struct EmptyTexts {
    QString title;
    QString text;
    bool operator==(const EmptyTexts&) const = default;
};
// The empty state: no signals at all, or none in the selected segment.
EmptyTexts emptyTexts(bool noSignals);

} // namespace SignalsView

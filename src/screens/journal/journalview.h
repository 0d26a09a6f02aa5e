#pragma once

// The Journal tab's page: its title, which content shows, the feed's order, segments, history
// rule and caption, and the runs section's title, days and toggle; pure functions of the day
// data, the run list and the tab's view state.

#include "client/instrumentchoice.h"
#include "interpret/csvdays.h"
#include "model/dashboarddata.h"
#include "ui/segmented.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace JournalView {

// The feed's category codes; segment i filters on the i-th.
inline const QStringList cats{QStringLiteral("all"), QStringLiteral("entries"),
                              QStringLiteral("refusals"), QStringLiteral("errors")};
// Days listed before "Показать все дни".
inline constexpr int collapsedDays = 3;

QString subtitle(InstrumentChoice instrument);

enum class Content { placeholder, noBotData, journal };
Content content(const std::optional<DashboardData>& data);

// The server's reason for having no bot data, as sent: the folder it names is what the user
// needs to find the journal; none when it sent none.
std::optional<QString> noDataReason(const std::optional<DashboardData>& data);

// Newest Tashkent stamp first (text order, missing last), then higher journal index (missing
// as 0); equal rows keep the server's order.
std::vector<FeedItem> sortedFeed(const std::optional<DashboardData>& data);

int historyCount(const std::vector<FeedItem>& sorted);
// The whole feed's history rows, also where only the newest rows of a long feed are held.
int historyCount(const std::optional<DashboardData>& data, const std::vector<FeedItem>& sorted);
QString historyLabel(int count);

// The server's "all" count when it sent one; else, where only the newest rows of a long feed
// are held, the whole feed's row count.
std::optional<int> totalCount(const std::optional<DashboardData>& data);

// The total under the feed: the server's "all" count when it sent one; else, where only the
// newest rows of a long feed are held, the rows of the whole feed that the view would list.
std::optional<int> captionTotal(const std::optional<DashboardData>& data,
                                const std::vector<FeedItem>& sorted, int segment, bool showHist);

// "Все" (always counted), "Входы", "Отказы", "Ошибки".
std::vector<Segmented::Item> segmentItems(const std::optional<DashboardData>& data,
                                          const std::vector<FeedItem>& sorted);

// The rows shown for the segment and the history switch, in feed order: history rows only with
// the switch on, or when the segment holds nothing else while the feed has history rows. Where
// only the newest rows of a long feed are held (`whole`), the list ends where a group it shows
// lost its older rows.
std::vector<FeedItem> visibleRows(const std::vector<FeedItem>& sorted, int segment, bool showHist,
                                  const std::optional<FeedBound::Whole>& whole = std::nullopt);

// "12 запусков" over every day; none without days.
std::optional<QString> runsTotalText(const std::vector<Insights::CsvDay>& days);

// How many days are listed.
int listedDays(int dayCount, bool allDays);
// The toggle's label; none when there are too few days for one.
std::optional<QString> daysToggleText(int dayCount, bool allDays);

// "Ещё 2 запуска с другого счёта скрыты"; none when no run is hidden.
std::optional<QString> hiddenRunsText(const std::optional<DashboardData>& data);

} // namespace JournalView

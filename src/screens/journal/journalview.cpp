/*
 * Turns the day data and the tab's view state into the texts, counts and rows to show, keeping
 * nothing between calls. The feed is sorted first, and that sorted list is what the counts, the
 * caption and the visible rows are worked out from. One rule, historyShown, decides on history
 * rows for both the list and the caption total, so the two agree. Counts sent by the server come
 * before those of the whole feed or of the held rows.
 */
#include "screens/journal/journalview.h"

#include "interpret/formatters.h"
#include "interpret/journalsource.h"
#include "model/feedbound.h"

#include <algorithm>

namespace JournalView {

// The gc case leaves the switch for the last return, which also serves a value that matches no
// case.
QString subtitle(InstrumentChoice instrument) {
    switch (instrument) {
    case InstrumentChoice::all:
        return QStringLiteral("Журнал GC · для MGC выберите MGC");
    case InstrumentChoice::mgc:
        return QStringLiteral("Записи бота MGC · пульс (heartbeat) скрыт");
    case InstrumentChoice::gc:
        break;
    }
    return QStringLiteral("Записи бота GC · пульс (heartbeat) скрыт");
}

// An unset `empty` flag counts as false, so data without it shows the journal.
Content content(const std::optional<DashboardData>& data) {
    if (!data)
        return Content::placeholder;
    if (data->empty.value_or(false))
        return Content::noBotData;
    return Content::journal;
}

std::optional<QString> noDataReason(const std::optional<DashboardData>& data) {
    if (!data)
        return std::nullopt;
    return data->emptyReason;
}

std::vector<FeedItem> sortedFeed(const std::optional<DashboardData>& data) {
    if (!data || !data->feed)
        return {};
    // Pointers sort cheaply; each row is copied once into its place.
    std::vector<const FeedItem*> order;
    order.reserve(data->feed->size());
    // Taken by reference: the address of a loop copy would dangle after its turn.
    for (const FeedItem& item : *data->feed)
        order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const FeedItem* a, const FeedItem* b) {
        return FeedBound::newerFirst(*a, *b);
    });
    std::vector<FeedItem> feed;
    feed.reserve(order.size());
    for (const FeedItem* item : order)
        feed.push_back(*item);
    return feed;
}

// A row with no history flag counts as current.
int historyCount(const std::vector<FeedItem>& sorted) {
    return int(std::count_if(sorted.begin(), sorted.end(),
                             [](const FeedItem& f) { return f.hist.value_or(false); }));
}

int historyCount(const std::optional<DashboardData>& data, const std::vector<FeedItem>& sorted) {
    if (data && data->feedWhole)
        return int(data->feedWhole->historyRows());
    return historyCount(sorted);
}

QString historyLabel(int count) {
    return QStringLiteral("Прогрев по истории (%1)").arg(count);
}

// The server's count for `key`, when it sent a non-empty map holding it.
static std::optional<int> serverCount(const std::optional<DashboardData>& data,
                                      const QString& key) {
    if (!data || !data->feedCounts || data->feedCounts->empty())
        return std::nullopt;
    const auto it = data->feedCounts->find(key);
    if (it == data->feedCounts->end())
        return std::nullopt;
    return int(it->second);
}

std::optional<int> totalCount(const std::optional<DashboardData>& data) {
    // Tests whether a count exists, not its value: a server count of 0 is returned and does not
    // fall through to the whole feed.
    if (const std::optional<int> count = serverCount(data, QStringLiteral("all")))
        return count;
    // Only the newest rows of a long feed are held: the whole feed's count stands for it.
    if (data && data->feedWhole)
        return int(data->feedWhole->rowsIn(FeedBound::viewGroups(std::nullopt, true)));
    return std::nullopt;
}

static bool inSegment(const FeedItem& f, int segment) {
    // Segment 0 takes each row whatever its category. The range is checked before `cats` is
    // indexed, so -1 or 4 matches no row.
    return segment == 0 || (segment > 0 && segment < cats.size() && f.cat == cats[segment]);
}

static bool isHistory(const FeedItem& f) {
    return f.hist.value_or(false);
}

// With the switch off, one current row in the segment keeps history hidden. If "refusals" holds
// two history rows and no current one, both are shown. The last test counts history over the whole
// feed, so a segment with no rows can answer true and still list nothing.
static bool historyShown(const std::vector<FeedItem>& sorted, int segment, bool showHist) {
    if (showHist)
        return true;
    const bool anyCurrent = std::any_of(sorted.begin(), sorted.end(), [&](const FeedItem& f) {
        return inSegment(f, segment) && !isHistory(f);
    });
    return !anyCurrent && historyCount(sorted) > 0;
}

// The feed's groups that the view lists.
static unsigned shownGroups(int segment, bool history) {
    // No groups for a segment out of range, in step with inSegment, which accepts no row there.
    if (segment < 0 || segment >= cats.size())
        return 0;
    // Segment 0 means no filter, so it passes no category rather than `cats[0]`.
    if (segment == 0)
        return FeedBound::viewGroups(std::nullopt, history);
    return FeedBound::viewGroups(cats[segment], history);
}

std::optional<int> captionTotal(const std::optional<DashboardData>& data,
                                const std::vector<FeedItem>& sorted, int segment, bool showHist) {
    // This count covers the whole feed whichever segment is selected.
    if (const std::optional<int> count = serverCount(data, QStringLiteral("all")))
        return count;
    if (data && data->feedWhole)
        return int(
            data->feedWhole->rowsIn(shownGroups(segment, historyShown(sorted, segment, showHist))));
    return std::nullopt;
}

std::vector<Segmented::Item> segmentItems(const std::optional<DashboardData>& data,
                                          const std::vector<FeedItem>& sorted) {
    // The order follows `cats`, since a segment's index is also its filter. Only the first item
    // falls back to the held rows; the others go without a number when the server sent none.
    return {
        {QStringLiteral("Все"), totalCount(data).value_or(int(sorted.size()))},
        {QStringLiteral("Входы"), serverCount(data, cats[1])},
        {QStringLiteral("Отказы"), serverCount(data, cats[2])},
        {QStringLiteral("Ошибки"), serverCount(data, cats[3])},
    };
}

std::vector<FeedItem> visibleRows(const std::vector<FeedItem>& sorted, int segment, bool showHist,
                                  const std::optional<FeedBound::Whole>& whole) {
    // Decided first, so each shown row is copied once: a feed can hold thousands.
    const bool history = historyShown(sorted, segment, showHist);
    // Past its exact rows the view would skip the dropped rows of a group it shows.
    const std::optional<qint64> exact =
        whole ? whole->exactRows(shownGroups(segment, history)) : std::nullopt;
    std::vector<FeedItem> shown;
    for (const FeedItem& f : sorted) {
        // The limit counts rows shown, not rows scanned: with 200 exact rows, skipped history rows
        // use up none of the 200. Without a limit the whole list is scanned.
        if (exact && qint64(shown.size()) >= *exact)
            break;
        if (inSegment(f, segment) && (history || !isHistory(f)))
            shown.push_back(f);
    }
    return shown;
}

static QString runs(qint64 count) {
    return Insights::plural(count, QStringLiteral("запуск"), QStringLiteral("запуска"),
                            QStringLiteral("запусков"));
}

std::optional<QString> runsTotalText(const std::vector<Insights::CsvDay>& days) {
    if (days.empty())
        return std::nullopt;
    // Days that hold no files still give a total of 0; only an empty day list gives none.
    qint64 total = 0;
    for (const Insights::CsvDay& day : days)
        total += qint64(day.files.size());
    return QString::number(total) + QLatin1Char(' ') + runs(total);
}

int listedDays(int dayCount, bool allDays) {
    // Collapsed, 2 days list 2 and 10 days list 3; expanded, 10 days list 10.
    return allDays ? dayCount : std::min(collapsedDays, dayCount);
}

std::optional<QString> daysToggleText(int dayCount, bool allDays) {
    // Up to three days look the same collapsed or expanded, so there is no toggle, even if
    // `allDays` is still on from a longer list. The label counts all the days, not just the hidden
    // ones.
    if (dayCount <= collapsedDays)
        return std::nullopt;
    if (allDays)
        return QStringLiteral("Свернуть");
    return QStringLiteral("Показать все дни (%1)").arg(dayCount);
}

std::optional<QString> hiddenRunsText(const std::optional<DashboardData>& data) {
    return JournalSource::hiddenRunsText(
        JournalSource::hiddenRunCount(data ? data->excludedFiles : std::nullopt));
}

} // namespace JournalView

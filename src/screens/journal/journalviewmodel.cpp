/*
 * Rebuilds the tab's published values from the store's data and the view state. A tap changes one
 * piece of state and then reruns only the part that depends on it: feed, runs or sheet. Runs are
 * refreshed before the sheet, because the sheet looks its run up in the list that refreshRuns has
 * just stored. Feed values travel together in one frame under one signal, and so do the runs'
 * values, so QML does not see half of an update. A summary load is tied to the sheet that asked
 * for it by a counter that moves on whenever a sheet opens or closes or the store is replaced.
 */
#include "screens/journal/journalviewmodel.h"

#include "store/dashboardstore.h"
#include "ui/afterevents.h"
#include "ui/theme.h"

#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>
#include <utility>

// Both lists are children of this object and are exposed as constant properties, so later updates
// change their rows and must not replace the lists themselves.
JournalViewModel::JournalViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::instrumentChanged,
                     &DashboardStore::journalDaysChanged, &DashboardStore::journalSizesChanged,
                     &DashboardStore::knownFilesChanged},
                    Clock::follow, parent),
      m_feed(new RowList<FeedWindow::Row>(this)), m_days(new RowList<RunRow::Day>(this)) {
    // The window's estimate follows the system text size.
    connect(Theme::instance(), &Theme::changed, this, [this] { refreshWindowHeight(); });
}

// None becomes an invalid QVariant, which QML reads as undefined; an empty reason would still
// arrive as a string.
QVariant JournalViewModel::noDataReason() const {
    return m_noDataReason ? QVariant(*m_noDataReason) : QVariant();
}

QVariantList JournalViewModel::segments() const {
    QVariantList list;
    for (const Segmented::Item& item : m_frame.segments) {
        QVariantMap entry{{QStringLiteral("title"), item.title}};
        // The key is left out when there is no count, so QML can tell "unknown" from 0.
        if (item.count)
            entry.insert(QStringLiteral("count"), *item.count);
        list.append(entry);
    }
    return list;
}

QVariant JournalViewModel::runsTotal() const {
    return m_runs.total ? QVariant(*m_runs.total) : QVariant();
}

QVariant JournalViewModel::daysToggle() const {
    return m_runs.toggle ? QVariant(*m_runs.toggle) : QVariant();
}

QVariant JournalViewModel::hiddenRuns() const {
    return m_runs.hidden ? QVariant(*m_runs.hidden) : QVariant();
}

void JournalViewModel::setShowHist(bool on) {
    if (on == m_showHist)
        return;
    m_showHist = on;
    // Sent before the feed is rebuilt: a handler that reads the rows now still sees the old list.
    // The same holds for select() and toggleDays().
    emit showHistChanged();
    refreshFeed();
}

void JournalViewModel::select(int segment) {
    if (segment < 0 || segment >= JournalView::cats.size() || segment == m_seg)
        return;
    m_seg = segment;
    emit segChanged();
    refreshFeed();
}

void JournalViewModel::toggleRow(int position) {
    const auto& rows = m_feed->rows();
    if (position < 0 || position >= int(rows.size()))
        return;
    // A reference into the model's own rows, so it must not be used after refreshFeed(), which may
    // replace them.
    const QString& id = rows[std::size_t(position)].id;
    // remove() answers whether the id was there, which makes this a toggle. Ids stay in the set
    // when their row leaves the list, so a row that returns under the same id is still expanded.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    refreshFeed();
}

void JournalViewModel::setRowHeight(int position, double height) {
    // Written as a negation so that NaN is refused along with zero and negative heights.
    if (position < 0 || position >= FeedWindow::windowRows || !(height > 0))
        return;
    // The default of -1 can't equal an accepted height, so a position's first report is stored.
    if (m_heights.value(position, -1) == height)
        return;
    m_heights.insert(position, height);
    refreshWindowHeight();
}

bool JournalViewModel::headArrived(bool atTop) {
    const QString head = m_frame.head;
    const bool jump = FeedWindow::jumpsToHead(atTop, head, m_lastHead);
    // Remembered whether or not the window jumps, so a head that arrived while the user was
    // scrolled away is not taken for new at the next call.
    m_lastHead = head;
    return jump;
}

void JournalViewModel::toggleDays() {
    m_allDays = !m_allDays;
    emit allDaysChanged();
    refreshRuns();
}

void JournalViewModel::openRun(const QString& name) {
    ++m_presentation;
    m_load = {};
    // Read before the name is set, since sheetShown() looks at the name. Going straight from one
    // run to another changes the sheet without announcing it as shown again.
    const bool wasShown = sheetShown();
    m_sheetName = name;
    refreshSheet();
    if (!wasShown)
        emit sheetShownChanged();
}

void JournalViewModel::sheetDismissed() {
    ++m_presentation;
    m_load = {};
    // A repeated dismissal ends here and sends no second signal.
    if (!m_sheetName)
        return;
    m_sheetName.reset();
    emit sheetShownChanged();
    refreshSheet();
}

void JournalViewModel::loadSummary() {
    // An earlier error does not block a new try; a running load or a summary already held does.
    if (!m_sheetName || m_load.loading || m_load.summary)
        return;
    // Set and published before the request goes out, so that an answer delivered at once is not
    // overwritten by the loading state.
    m_load.loading = true;
    m_load.error.reset();
    refreshSheet();
    if (!store()) {
        m_load.loading = false;
        m_load.error = QStringLiteral("Не задан адрес сервера. Откройте вкладку «Настройки».");
        refreshSheet();
        return;
    }
    QPointer<JournalViewModel> self(this);
    // Copied, because the member moves on. A load started at 4 is dropped once dismissal makes it
    // 5, even if the same run is reopened at 6.
    const quint64 presentation = m_presentation;
    store()->fetchFileData(*m_sheetName, [self, presentation](DashboardStore::FileData result) {
        // The sheet may have closed (or this model gone) while the request ran.
        if (!self || self->m_presentation != presentation)
            return;
        self->m_load.summary = std::move(result.data);
        self->m_load.error = std::move(result.error);
        self->m_load.loading = false;
        self->refreshSheet();
    });
}

// The open sheet keeps its name, but its load and the old store's runs are forgotten. Nothing is
// published here; the values change at the next refresh.
void JournalViewModel::storeReplaced() {
    ++m_presentation;
    m_load = {};
    m_allRuns.clear();
}

void JournalViewModel::refresh() {
    // Needs a store, unlike the three refresh steps below, which taps can also reach without one.
    publish(m_subtitle, JournalView::subtitle(store()->instrument()),
            &JournalViewModel::subtitleChanged);
    const std::optional<DashboardData>& data = store()->data();
    // The cast relies on both enums listing their values in the same order.
    const Content content = Content(JournalView::content(data));
    std::optional<QString> reason = JournalView::noDataReason(data);
    // Both values share one signal, so both are stored before it is sent.
    if (content != m_content || reason != m_noDataReason) {
        m_content = content;
        m_noDataReason = std::move(reason);
        emit contentChanged();
    }
    refreshFeed();
    refreshRuns();
    refreshSheet();
}

void JournalViewModel::tick() {
    // Only the runs' durations, the running run's end and the sheet's times follow the clock.
    refreshRuns();
    refreshSheet();
}

void JournalViewModel::refreshFeed() {
    // Without a store the feed is still rebuilt, from empty data, which clears the old rows.
    const std::optional<DashboardData> none;
    const std::optional<DashboardData>& data = store() ? store()->data() : none;
    const std::vector<FeedItem> sorted = JournalView::sortedFeed(data);
    const std::vector<FeedItem> visible =
        JournalView::visibleRows(sorted, m_seg, m_showHist, data ? data->feedWhole : std::nullopt);

    std::vector<FeedWindow::Row> rows;
    rows.reserve(visible.size());
    for (std::size_t i = 0; i < visible.size(); ++i) {
        // The id is needed first to look up whether the row is expanded; setRows() later matches
        // old and new rows by it.
        const QString id = FeedWindow::rowId(visible[i], int(i));
        rows.push_back(FeedWindow::row(visible[i], int(i), m_expanded.contains(id)));
    }
    const int n = int(rows.size());
    FeedFrame frame;
    frame.segments = JournalView::segmentItems(data, sorted);
    frame.historyLabel = JournalView::historyLabel(JournalView::historyCount(data, sorted));
    frame.caption =
        FeedWindow::caption(n, JournalView::captionTotal(data, sorted, m_seg, m_showHist));
    frame.count = n;
    frame.told = FeedWindow::told(n, m_shown.first, m_shown.last);
    frame.head = rows.empty() ? QString() : rows.front().id;
    frame.day = data ? data->tradingDay.value_or(QString()) : QString();

    // The rows are moved away here, so the frame takes its count and head id beforehand. The list
    // changes before the frame's signal, and the window height comes last because it reads the
    // published count.
    m_feed->setRows(std::move(rows), [](const FeedWindow::Row& row) { return row.id; });
    publish(m_frame, std::move(frame), &JournalViewModel::feedFrameChanged);
    refreshWindowHeight();
}

void JournalViewModel::setFeedShown(int first, int last) {
    const Shown shown{first, last};
    if (shown == m_shown)
        return;
    // Stored even while a tell is pending: several calls in a row end in one update that uses the
    // latest edges.
    m_shown = shown;
    // Told once the events at hand are done: what it changes (the count over the window's top)
    // moves the edges it was read from while they are still being read.
    if (std::exchange(m_tellPending, true))
        return;
    afterEvents(this, [](JournalViewModel* self) {
        // Cleared before publishing, so a change of edges caused by the publishing can queue
        // another update.
        self->m_tellPending = false;
        // Copied when the update runs, not when it was queued, so a feed refresh in between is
        // kept and only the told words change.
        FeedFrame frame = self->m_frame;
        frame.told = FeedWindow::told(frame.count, self->m_shown.first, self->m_shown.last);
        self->publish(self->m_frame, std::move(frame), &JournalViewModel::feedFrameChanged);
    });
}

void JournalViewModel::setWindowRoom(double room) {
    if (room == m_windowRoom)
        return;
    m_windowRoom = room;
    emit windowRoomChanged();
    refreshWindowHeight();
}

// Each input has a caller that leads here: row heights, row count, text size and room. A new input
// needs one too.
void JournalViewModel::refreshWindowHeight() {
    publish(m_windowHeight,
            FeedWindow::windowHeight(m_heights, m_frame.count, Theme::instance()->textRatio(),
                                     m_windowRoom),
            &JournalViewModel::windowHeightChanged);
}

void JournalViewModel::refreshRuns() {
    m_allRuns = store() ? store()->csvDays() : std::vector<Insights::CsvDay>{};
    const std::vector<Insights::CsvDay>& all = m_allRuns;
    const QDateTime now = store() ? store()->now() : QDateTime();
    const int count = int(all.size());
    std::vector<RunRow::Day> days;
    // With 10 days collapsed, 3 are listed, while the frame below still reports 10 and totals the
    // runs of them all.
    const int listed = JournalView::listedDays(count, m_allDays);
    for (int i = 0; i < listed; ++i)
        days.push_back(RunRow::day(all[std::size_t(i)], now));
    // A day's runs are in place before a new day's group asks for them.
    QHash<QString, RowList<RunRow::View>*> dayRuns;
    for (const RunRow::Day& day : days) {
        // Taking a list out of the old map reuses it and leaves behind only the days no longer
        // listed. Going from days A, B, C to D, A, B reuses A and B, creates D and leaves C to be
        // deleted below.
        RowList<RunRow::View>* runs = m_dayRuns.take(day.key);
        if (!runs) {
            runs = new RowList<RunRow::View>(this);
            // Handed to QML by a call, which would otherwise give it to the script's collector.
            QQmlEngine::setObjectOwnership(runs, QQmlEngine::CppOwnership);
        }
        runs->setRows(day.runs, [](const RunRow::View& run) { return run.name; });
        dayRuns.insert(day.key, runs);
    }
    const QHash<QString, RowList<RunRow::View>*> left = std::exchange(m_dayRuns, dayRuns);
    m_days->setRows(std::move(days), [](const RunRow::Day& day) { return day.key; });
    // After the groups of days that left have gone with their rows.
    for (RowList<RunRow::View>* gone : left)
        gone->deleteLater();

    const std::optional<DashboardData> none;
    RunsFrame frame{JournalView::runsTotalText(all), count,
                    JournalView::daysToggleText(count, m_allDays),
                    JournalView::hiddenRunsText(store() ? store()->data() : none)};
    publish(m_runs, std::move(frame), &JournalViewModel::runsFrameChanged);
}

QAbstractListModel* JournalViewModel::runsOf(const QString& key) const {
    return m_dayRuns.value(key);
}

// Without an open sheet an empty view is published. Without a store the view is still built, with
// an invalid time, which lets loadSummary() show its missing-address error.
void JournalViewModel::refreshSheet() {
    RunSheet::View view;
    if (m_sheetName)
        view =
            RunSheet::view(*m_sheetName, m_allRuns, m_load, store() ? store()->now() : QDateTime());
    publish(m_sheet, std::move(view), &JournalViewModel::sheetChanged);
}

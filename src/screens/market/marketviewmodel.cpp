/*
 * Turns the dashboard store's answers into the values and row lists the Market tab's QML binds to.
 * refresh() rebuilds everything taken from the store, tick() just the parts that depend on the
 * clock, and storeReplaced() puts back the values computed from no data. Card values pass through
 * publish() together with their change signal; levels, calendar and news fill their row list from
 * the same view first.
 */
#include "screens/market/marketviewmodel.h"

#include "platform/linkopener.h"
#include "screens/market/marketview.h"
#include "store/dashboardstore.h"

// Levels and calendar start from their card functions' no-data result, as in storeReplaced().
// m_goldOnly is declared before m_calendar, so its default is already set when the calendar reads
// it here.
MarketViewModel::MarketViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::marketsChanged,
                     &DashboardStore::infoChanged, &DashboardStore::stateChanged,
                     &DashboardStore::instrumentChanged},
                    Clock::follow, parent),
      m_levels(LevelsCard::levelsCard(std::nullopt)),
      m_calendar(CalendarCard::calendarCard(std::nullopt, 0, m_goldOnly)),
      m_levelRows(new RowList<LevelsCard::Row>(this)),
      m_calendarRows(new RowList<CalendarCard::Row>(this)),
      m_newsRows(new RowList<NewsCard::Row>(this)) {}

QString MarketViewModel::title() const {
    return MarketView::title;
}

void MarketViewModel::toggleGoldOnly() {
    m_goldOnly = !m_goldOnly;
    // The pill's signal goes out before the calendar is rebuilt. Without a store the flag alone
    // changes, because refreshTimed() dereferences store().
    emit goldOnlyChanged();
    // The list follows at once, not at the next tick.
    if (store())
        refreshTimed();
}

void MarketViewModel::openNews(int row) {
    // The index comes from QML, so it is checked against the current news before use.
    if (row < 0 || row >= int(m_news.rows.size()))
        return;
    // A row whose address safeLink() refused has no link, and its tap does nothing.
    if (const std::optional<QUrl>& link = m_news.rows[std::size_t(row)].link)
        LinkOpener::current().open(*link);
}

void MarketViewModel::refresh() {
    // store() must be non-null here and in refreshTimed().
    const DashboardStore& s = *store();
    publish(m_subtitle, MarketView::headerSubtitle(s.instrument(), s.data(), s.markets()),
            &MarketViewModel::subtitleChanged);
    publishLevels(LevelsCard::levelsCard(s.data()));
    publish(m_background, BackgroundCard::backgroundCard(s.info()),
            &MarketViewModel::backgroundChanged);
    publishNews(NewsCard::newsCard(s.info()));
    refreshTimed();
}

void MarketViewModel::tick() {
    refreshTimed();
}

void MarketViewModel::refreshTimed() {
    const DashboardStore& s = *store();
    // Both timed cards get this one moment, so they cannot disagree about the time.
    const std::int64_t nowMs =
        MarketView::marketNowMs(s.markets(), s.lastOk(APIEndpoint::markets), s.now());
    publish(m_sessions, SessionsCard::sessionsCard(s.markets(), s.state(), nowMs),
            &MarketViewModel::sessionsChanged);
    publishCalendar(CalendarCard::calendarCard(s.info(), nowMs, m_goldOnly));
}

void MarketViewModel::publishLevels(LevelsCard::View view) {
    // The rows must be read before the view is moved into publish() below. Levels are keyed by
    // label, calendar and news rows by id.
    m_levelRows->setRows(view.rows, [](const LevelsCard::Row& row) { return row.label; });
    publish(m_levels, std::move(view), &MarketViewModel::levelsChanged);
}

void MarketViewModel::publishCalendar(CalendarCard::View view) {
    m_calendarRows->setRows(view.rows, [](const CalendarCard::Row& row) { return row.id; });
    publish(m_calendar, std::move(view), &MarketViewModel::calendarChanged);
}

void MarketViewModel::publishNews(NewsCard::View view) {
    m_newsRows->setRows(view.rows, [](const NewsCard::Row& row) { return row.id; });
    publish(m_news, std::move(view), &MarketViewModel::newsChanged);
}

// Reads nothing from the store. The gold-only choice survives the change and shapes the empty
// calendar.
void MarketViewModel::storeReplaced() {
    publish(m_subtitle, std::optional<QString>(), &MarketViewModel::subtitleChanged);
    publishLevels(LevelsCard::levelsCard(std::nullopt));
    publish(m_sessions, SessionsCard::View{}, &MarketViewModel::sessionsChanged);
    publishCalendar(CalendarCard::calendarCard(std::nullopt, 0, m_goldOnly));
    publish(m_background, BackgroundCard::View{}, &MarketViewModel::backgroundChanged);
    publishNews(NewsCard::View{});
}

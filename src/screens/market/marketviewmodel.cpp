#include "screens/market/marketviewmodel.h"

#include "platform/linkopener.h"
#include "screens/market/marketview.h"
#include "store/dashboardstore.h"

MarketViewModel::MarketViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::marketsChanged,
                     &DashboardStore::infoChanged, &DashboardStore::stateChanged,
                     &DashboardStore::instrumentChanged},
                    Clock::follow, parent),
      m_levels(LevelsCard::levelsCard(std::nullopt)),
      m_calendar(CalendarCard::calendarCard(std::nullopt, 0, m_goldOnly)) {}

QString MarketViewModel::title() const {
    return MarketView::title;
}

void MarketViewModel::toggleGoldOnly() {
    m_goldOnly = !m_goldOnly;
    emit goldOnlyChanged();
    // The list follows at once, not at the next tick.
    if (store())
        refreshTimed();
}

void MarketViewModel::openNews(int row) {
    if (row < 0 || row >= int(m_news.rows.size()))
        return;
    if (const std::optional<QUrl>& link = m_news.rows[std::size_t(row)].link)
        LinkOpener::current().open(*link);
}

void MarketViewModel::refresh() {
    const DashboardStore& s = *store();
    publish(m_subtitle, MarketView::headerSubtitle(s.instrument(), s.data(), s.markets()),
            &MarketViewModel::subtitleChanged);
    publish(m_levels, LevelsCard::levelsCard(s.data()), &MarketViewModel::levelsChanged);
    publish(m_background, BackgroundCard::backgroundCard(s.info()),
            &MarketViewModel::backgroundChanged);
    publish(m_news, NewsCard::newsCard(s.info()), &MarketViewModel::newsChanged);
    refreshTimed();
}

void MarketViewModel::tick() {
    refreshTimed();
}

void MarketViewModel::refreshTimed() {
    const DashboardStore& s = *store();
    const std::int64_t nowMs =
        MarketView::marketNowMs(s.markets(), s.lastOk(APIEndpoint::markets), s.now());
    publish(m_sessions, SessionsCard::sessionsCard(s.markets(), s.state(), nowMs),
            &MarketViewModel::sessionsChanged);
    publish(m_calendar, CalendarCard::calendarCard(s.info(), nowMs, m_goldOnly),
            &MarketViewModel::calendarChanged);
}

void MarketViewModel::storeReplaced() {
    publish(m_subtitle, std::optional<QString>(), &MarketViewModel::subtitleChanged);
    publish(m_levels, LevelsCard::levelsCard(std::nullopt), &MarketViewModel::levelsChanged);
    publish(m_sessions, SessionsCard::View{}, &MarketViewModel::sessionsChanged);
    publish(m_calendar, CalendarCard::calendarCard(std::nullopt, 0, m_goldOnly),
            &MarketViewModel::calendarChanged);
    publish(m_background, BackgroundCard::View{}, &MarketViewModel::backgroundChanged);
    publish(m_news, NewsCard::View{}, &MarketViewModel::newsChanged);
}

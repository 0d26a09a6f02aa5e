/*
 * Turns a moment in time into the info answer, using two constant tables and the background items
 * it is given. The weekly event table is laid over the dates around the current trading day, the
 * news list gets times counted back from the current hour, and the background items pass through
 * unchanged. No state is kept, so two calls with the same arguments agree.
 */
#include "infojson.h"

#include "marketclock.h"
#include "simtime.h"

namespace InfoJson {

namespace {

// One weekly event. The weekday uses the numbering of QDate::dayOfWeek(), and hour and minute are
// New York local time, converted for each date so that daylight saving is taken into account.
struct EventDef {
    int weekday; // Monday = 1
    int hour, minute;
    const char* name;
    int imp;
    bool gold;
    const char* source;
    const char* url;
};

// The rows are ordered by weekday and then by time. build() appends them in this order without
// sorting, so a new row must go in its place for the calendar to stay chronological.
const EventDef kEvents[] = {
    {1, 10, 0, "ISM Services PMI", 2, true, "ISM", "https://www.ismworld.org/"},
    {2, 8, 30, "PPI m/m", 2, true, "BLS", "https://www.bls.gov/ppi/"},
    {2, 10, 0, "JOLTS Job Openings", 2, true, "BLS", "https://www.bls.gov/jlt/"},
    {3, 8, 30, "CPI m/m", 3, true, "BLS", "https://www.bls.gov/cpi/"},
    {3, 14, 0, "FOMC Statement", 3, true, "Federal Reserve",
     "https://www.federalreserve.gov/monetarypolicy.htm"},
    {3, 14, 30, "FOMC Press Conference", 3, true, "Federal Reserve",
     "https://www.federalreserve.gov/monetarypolicy.htm"},
    {4, 7, 45, "ECB Main Refinancing Rate", 2, false, "ECB", "https://www.ecb.europa.eu/"},
    {4, 8, 30, "Unemployment Claims", 2, true, "DOL", "https://www.dol.gov/ui/data.pdf"},
    {5, 8, 30, "Non-Farm Employment Change", 3, true, "BLS", "https://www.bls.gov/ces/"},
    {5, 10, 0, "UoM Consumer Sentiment", 1, false, "University of Michigan",
     "https://www.sca.isr.umich.edu/"},
};

struct NewsDef {
    const char* src;
    const char* title;
    const char* link;
};

const NewsDef kNews[] = {
    {"Fed", "Federal Reserve Board announces approval of application",
     "https://www.federalreserve.gov/newsevents/pressreleases.htm"},
    {"CFTC", "CFTC Releases Commitments of Traders Report",
     "https://www.cftc.gov/MarketReports/CommitmentsofTraders/index.htm"},
    {"SEC", "SEC Announces Agenda for Investor Advisory Committee Meeting",
     "https://www.sec.gov/newsroom/press-releases"},
    {"CME Group", "CME Group Reports Record Precious Metals Options Volume",
     "https://www.cmegroup.com/media-room/press-releases.html"},
    {"Fed", "Minutes of the Board's discount rate meetings",
     "https://www.federalreserve.gov/newsevents/pressreleases.htm"},
    {"CFTC", "CFTC Staff Issues No-Action Letter Regarding Reporting Obligations",
     "https://www.cftc.gov/PressRoom/PressReleases"},
};

} // namespace

// The window follows the trading day that MarketClock gives for nowMs, not the plain calendar
// date.
QJsonObject build(qint64 nowMs, const QJsonArray& backgroundItems) {
    const QDate today = MarketClock::tradingDay(nowMs);
    QJsonArray events;
    // Two days back to four days ahead is seven days, so each weekday occurs once and each table
    // row appears exactly once. For Tuesday 10 March the window runs from Sunday 8 to Saturday 14;
    // on a Friday, the Monday events are those of the following week.
    for (QDate d = today.addDays(-2); d <= today.addDays(4); d = d.addDays(1)) {
        for (const EventDef& e : kEvents) {
            if (e.weekday != d.dayOfWeek())
                continue;
            // The note key is present in every item: events below importance 3 carry a JSON null
            // there instead of text.
            events.append(QJsonObject{
                {QStringLiteral("ms"), SimTime::newYorkMs(d, e.hour, e.minute)},
                {QStringLiteral("eventName"), QString::fromLatin1(e.name)},
                {QStringLiteral("markets"),
                 e.gold ? QStringLiteral("USD, XAU") : QStringLiteral("EUR")},
                {QStringLiteral("source"), QString::fromLatin1(e.source)},
                {QStringLiteral("url"), QString::fromLatin1(e.url)},
                {QStringLiteral("note"),
                 e.imp >= 3 ? QJsonValue(QStringLiteral("высокая волатильность")) : QJsonValue()},
                {QStringLiteral("imp"), e.imp},
                {QStringLiteral("gold"), e.gold}});
        }
    }
    QJsonArray news;
    for (int i = 0; i < int(std::size(kNews)); ++i) {
        // Publication times keep their place on the clock between answers.
        const qint64 slot = (nowMs / 3600000 - i * 3) * 3600000 + 17 * 60 * 1000;
        news.append(QJsonObject{{QStringLiteral("ms"), slot},
                                {QStringLiteral("src"), QString::fromLatin1(kNews[i].src)},
                                {QStringLiteral("title"), QString::fromLatin1(kNews[i].title)},
                                {QStringLiteral("link"), QString::fromLatin1(kNews[i].link)}});
    }
    // Rounded down to a quarter of an hour, so the value holds still between polls: at 10:40 it is
    // 10:30.
    const qint64 refreshed = nowMs / (15 * 60000) * (15 * 60000);
    QJsonObject o;
    o.insert(QStringLiteral("nowMs"), nowMs);
    o.insert(
        QStringLiteral("calendar"),
        QJsonObject{
            {QStringLiteral("status"), QStringLiteral("ok")},
            {QStringLiteral("statusText"), QStringLiteral("календарь обновлён")},
            {QStringLiteral("note"), QStringLiteral("время событий — по их источнику")},
            {QStringLiteral("refreshedMs"), refreshed},
            {QStringLiteral("impRule"), QStringLiteral("важность 2 и выше, влияние на золото")},
            {QStringLiteral("items"), events}});
    // A null note and an empty errors list are written out rather than omitted, so the section
    // keeps the same keys.
    o.insert(QStringLiteral("news"),
             QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                         {QStringLiteral("statusText"), QStringLiteral("новости регуляторов")},
                         {QStringLiteral("note"), QJsonValue()},
                         {QStringLiteral("errors"), QJsonArray()},
                         {QStringLiteral("items"), news}});
    o.insert(QStringLiteral("background"),
             QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                         {QStringLiteral("statusText"), QStringLiteral("фон дня")},
                         {QStringLiteral("note"), QStringLiteral("ночь: 18:00–08:30 ET")},
                         {QStringLiteral("items"), backgroundItems}});
    return o;
}

} // namespace InfoJson

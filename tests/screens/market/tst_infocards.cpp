#include "screens/market/backgroundcard.h"
#include "screens/market/calendarcard.h"
#include "screens/market/newscard.h"

#include <QtTest>

namespace {

qint64 utcMs(const char* stamp) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t.toMSecsSinceEpoch();
}

const qint64 now = utcMs("2024-12-13T10:00:00");
constexpr qint64 minute = 60'000;

CalendarItem calendarEvent(std::optional<qint64> ms, const QString& name,
                           std::optional<bool> gold = true, std::optional<qint64> imp = 2) {
    CalendarItem e;
    e.ms = ms;
    e.eventName = name;
    e.gold = gold;
    e.imp = imp;
    return e;
}

QStringList names(const std::vector<CalendarItem>& items) {
    QStringList out;
    for (const CalendarItem& e : items)
        out << e.eventName.value_or(QString());
    return out;
}

CalendarBlock calendar(std::vector<CalendarItem> items) {
    CalendarBlock b;
    b.items = std::move(items);
    return b;
}

NewsItem news(std::optional<qint64> ms, const QString& title,
              std::optional<QString> link = std::nullopt) {
    NewsItem n;
    n.ms = ms;
    n.title = title;
    n.src = QStringLiteral("ФРС");
    n.link = std::move(link);
    return n;
}

BackgroundItem background(std::optional<QString> root) {
    BackgroundItem b;
    b.root = std::move(root);
    return b;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<CalendarItem>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestInfoCards : public QObject {
    Q_OBJECT
private slots:
    void calendarList_data();
    void calendarList();
    void calendarRow_data();
    void calendarRow();
    void calendarCard();
    void backgroundChoice();
    void backgroundTiles();
    void newsOrderAndLimit();
    void newsLink_data();
    void newsLink();
    void newsTexts();
};

void TestInfoCards::calendarList_data() {
    QTest::addColumn<std::vector<CalendarItem>>("items");
    QTest::addColumn<bool>("goldOnly");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("two-hour look-back; no time never passes")
        << std::vector<CalendarItem>{calendarEvent(now - 121 * minute, "old"),
                                     calendarEvent(now - 119 * minute, "recent"),
                                     calendarEvent(std::nullopt, "untimed"),
                                     calendarEvent(now + minute, "next")}
        << false << QStringList{"recent", "next"};
    QTest::newRow("earliest first, equal times in the server's order")
        << std::vector<CalendarItem>{calendarEvent(now + 2 * minute, "c"),
                                     calendarEvent(now + minute, "a"),
                                     calendarEvent(now + 2 * minute, "d"),
                                     calendarEvent(now + minute, "b")}
        << false << QStringList{"a", "b", "c", "d"};
    QTest::newRow("gold only drops false and missing")
        << std::vector<CalendarItem>{calendarEvent(now + minute, "gold"),
                                     calendarEvent(now + minute, "other", false),
                                     calendarEvent(now + minute, "unknown", std::nullopt)}
        << true << QStringList{"gold"};
    QTest::newRow("gold filter off lists them")
        << std::vector<CalendarItem>{calendarEvent(now + minute, "gold"),
                                     calendarEvent(now + minute, "other", false),
                                     calendarEvent(now + minute, "unknown", std::nullopt)}
        << false << QStringList{"gold", "other", "unknown"};

    // Twelve in the window, every third not for gold: the limit comes after the filter.
    std::vector<CalendarItem> twelve;
    QStringList gold, first;
    for (int i = 0; i < 12; ++i) {
        const bool forGold = i % 3 != 2;
        const QString name = QString::number(i);
        twelve.push_back(calendarEvent(now + i * minute, name, forGold));
        if (forGold)
            gold << name;
        if (i < 8)
            first << name;
    }
    QTest::newRow("eight gold of twelve") << twelve << true << gold;
    QTest::newRow("first eight of twelve") << twelve << false << first;
}

void TestInfoCards::calendarList() {
    QFETCH(std::vector<CalendarItem>, items);
    QFETCH(bool, goldOnly);
    QFETCH(QStringList, shown);
    QCOMPARE(names(CalendarCard::calendarItems(calendar(items), now, goldOnly)), shown);
}

void TestInfoCards::calendarRow_data() {
    QTest::addColumn<std::optional<qint64>>("imp");
    QTest::addColumn<QString>("dotsOn");
    QTest::addColumn<QString>("dotsOff");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("spoken");

    const QString at = QStringLiteral("18:30 Ташкент, 08:30 ET");
    QTest::newRow("2") << std::optional<qint64>(2) << "●●"
                       << "●"
                       << QStringLiteral("средне\u00a0· 18:30\u00a0Ташкент\u00a0· 08:30\u00a0ET")
                       << QStringLiteral("13 дек. CPI m/m. Важность: средне. ") + at;
    QTest::newRow("5 holds at 3") << std::optional<qint64>(5) << "●●●"
                                  << ""
                                  << QStringLiteral(
                                         "сильно\u00a0· 18:30\u00a0Ташкент\u00a0· 08:30\u00a0ET")
                                  << QStringLiteral("13 дек. CPI m/m. Важность: сильно. ") + at;
    QTest::newRow("1") << std::optional<qint64>(1) << "●"
                       << "●●"
                       << QStringLiteral("слабо\u00a0· 18:30\u00a0Ташкент\u00a0· 08:30\u00a0ET")
                       << QStringLiteral("13 дек. CPI m/m. Важность: слабо. ") + at;
    // No importance: no word, and no dots spelled out.
    QTest::newRow("-1 holds at 0")
        << std::optional<qint64>(-1) << ""
        << "●●●" << QStringLiteral("\u00a0\u00a0· 18:30\u00a0Ташкент\u00a0· 08:30\u00a0ET")
        << QStringLiteral("13 дек. CPI m/m. ") + at;
    QTest::newRow("missing") << std::optional<qint64>() << ""
                             << "●●●"
                             << QStringLiteral(
                                    "\u00a0\u00a0· 18:30\u00a0Ташкент\u00a0· 08:30\u00a0ET")
                             << QStringLiteral("13 дек. CPI m/m. ") + at;
}

void TestInfoCards::calendarRow() {
    QFETCH(std::optional<qint64>, imp);
    QFETCH(QString, dotsOn);
    QFETCH(QString, dotsOff);
    QFETCH(QString, timeText);
    QFETCH(QString, spoken);
    const CalendarCard::Row r =
        CalendarCard::row(calendarEvent(utcMs("2024-12-13T13:30:00"), "CPI m/m", true, imp));
    QCOMPARE(r.dotsOn, dotsOn);
    QCOMPARE(r.dotsOff, dotsOff);
    QCOMPARE(r.timeText, timeText);
    QCOMPARE(r.spoken, spoken);
    QCOMPARE(r.day, QStringLiteral("13"));
    QCOMPARE(r.month, QStringLiteral("дек"));
    QCOMPARE(r.id, QString::number(utcMs("2024-12-13T13:30:00")) + QStringLiteral("|CPI m/m"));
}

void TestInfoCards::calendarCard() {
    // No info or no calendar block: no card.
    QVERIFY(!CalendarCard::calendarCard(std::nullopt, now, true).shown);
    InfoData info;
    QVERIFY(!CalendarCard::calendarCard(info, now, true).shown);

    info.calendar = calendar({calendarEvent(now + minute, "gold"),
                              calendarEvent(now + 2 * minute, "eur", false),
                              calendarEvent(now + 3 * minute, "gold 2")});
    CalendarCard::View on = CalendarCard::calendarCard(info, now, true);
    QVERIFY(on.shown);
    QCOMPARE(on.filterText, QStringLiteral("Только для золота"));
    QCOMPARE(on.filterTone, int(Tone::gold));
    QCOMPARE(on.rows.size(), std::size_t(2));
    QCOMPARE(on.rows[0].divider, true);
    QCOMPARE(on.rows[1].divider, false);
    QVERIFY(!on.showEmpty());
    const CalendarCard::View off = CalendarCard::calendarCard(info, now, false);
    QCOMPARE(off.filterText, QStringLiteral("Все события"));
    QCOMPARE(off.filterTone, int(Tone::mute));
    QCOMPARE(off.rows.size(), std::size_t(3));
    QCOMPARE(off.rows[1].title, QStringLiteral("eur"));

    // Nothing left: the block's line, else the default; a missing name reads "Событие".
    info.calendar = calendar({calendarEvent(now + minute, "eur", false)});
    CalendarCard::View empty = CalendarCard::calendarCard(info, now, true);
    QVERIFY(empty.showEmpty());
    QCOMPARE(empty.emptyText, QStringLiteral("Ближайших событий нет"));
    info.calendar->statusText = QStringLiteral("календарь недоступен");
    QCOMPARE(CalendarCard::calendarCard(info, now, true).emptyText,
             QStringLiteral("календарь недоступен"));
    CalendarItem unnamed = calendarEvent(now, "");
    unnamed.eventName.reset();
    QCOMPARE(CalendarCard::row(unnamed).title, QStringLiteral("Событие"));
}

void TestInfoCards::backgroundChoice() {
    InfoData info;
    QVERIFY(!BackgroundCard::backgroundCard(info).shown);
    info.background = BackgroundBlock{};
    info.background->items = std::vector<BackgroundItem>{};
    QVERIFY(!BackgroundCard::backgroundCard(info).shown);

    BackgroundItem mgc = background(QStringLiteral("MGC"));
    mgc.day = QStringLiteral("2024-12-13T00:00:00");
    BackgroundItem gc = background(QStringLiteral("GC"));
    gc.day = QStringLiteral("2024-12-12");
    info.background->items = std::vector<BackgroundItem>{mgc, gc};
    BackgroundCard::View v = BackgroundCard::backgroundCard(info);
    QVERIFY(v.shown);
    QCOMPARE(v.title, QStringLiteral("Фон дня · GC"));
    QCOMPARE(v.dayText, QStringLiteral("за 12 декабря"));

    info.background->items = std::vector<BackgroundItem>{mgc};
    v = BackgroundCard::backgroundCard(info);
    QCOMPARE(v.title, QStringLiteral("Фон дня · MGC"));
    QCOMPARE(v.dayText, QStringLiteral("за 13 декабря"));

    info.background->items = std::vector<BackgroundItem>{background(std::nullopt)};
    v = BackgroundCard::backgroundCard(info);
    QCOMPARE(v.title, QStringLiteral("Фон дня · "));
    QCOMPARE(v.dayText, QStringLiteral("за —"));
}

void TestInfoCards::backgroundTiles() {
    BackgroundItem b = background(QStringLiteral("GC"));
    b.nightRange = 12.44;
    b.nightRatio = 1.2;
    b.gap = -3.45;
    b.gapPct = -0.153;
    b.volume = 12345.4;
    b.volumeRatio = 0.836;
    std::vector<BackgroundCard::Tile> tiles = BackgroundCard::backgroundRows(b);
    QCOMPARE(tiles.size(), std::size_t(3));
    QCOMPARE(tiles[0].label, QStringLiteral("Ночной диапазон"));
    QCOMPARE(tiles[0].value, QStringLiteral("12.4 пт"));
    QCOMPARE(tiles[0].sub, QStringLiteral("×1.20 к 20 дн"));
    QCOMPARE(tiles[0].pnl, std::optional<double>());
    QCOMPARE(tiles[1].label, QStringLiteral("Гэп"));
    QCOMPARE(tiles[1].value, QStringLiteral("−3.5"));
    QCOMPARE(tiles[1].sub, QStringLiteral("−0.15%"));
    QCOMPARE(tiles[1].pnl, std::optional<double>(-3.45));
    QCOMPARE(tiles[2].label, QStringLiteral("Объём"));
    QCOMPARE(tiles[2].value, QStringLiteral("12\u202F345"));
    QCOMPARE(tiles[2].sub, QStringLiteral("×0.84 к среднему"));

    // Zero gap: no sign, "+" on a zero percentage; missing figures read "—" with no line.
    b.gap = 0.0;
    b.gapPct = 0.0;
    b.daysInMean = 10;
    tiles = BackgroundCard::backgroundRows(b);
    QCOMPARE(tiles[1].value, QStringLiteral("0.0"));
    QCOMPARE(tiles[1].sub, QStringLiteral("+0.00%"));
    QCOMPARE(tiles[0].sub, QStringLiteral("×1.20 к 10 дн"));
    tiles = BackgroundCard::backgroundRows(background(QStringLiteral("GC")));
    for (const BackgroundCard::Tile& t : tiles) {
        QCOMPARE(t.value, QStringLiteral("—"));
        QVERIFY(!t.sub);
        QVERIFY(!t.pnl);
    }
}

void TestInfoCards::newsOrderAndLimit() {
    NewsBlock block;
    block.items = std::vector<NewsItem>{news(now - 5 * minute, "5"),   news(now - 1 * minute, "1"),
                                        news(std::nullopt, "untimed"), news(now - 3 * minute, "3a"),
                                        news(now - 3 * minute, "3b"),  news(now - 2 * minute, "2"),
                                        news(now - 4 * minute, "4")};
    QStringList titles;
    for (const NewsItem& n : NewsCard::newsItems(block))
        titles << n.title.value_or(QString());
    // Newest first, equal times in the server's order, six kept: no window drops old news.
    QCOMPARE(titles, (QStringList{"1", "2", "3a", "3b", "4", "5"}));

    InfoData info;
    QVERIFY(!NewsCard::newsCard(info).shown);
    info.news = NewsBlock{};
    NewsCard::View v = NewsCard::newsCard(info);
    QVERIFY(v.shown && v.showEmpty());
    QCOMPARE(v.emptyText, QStringLiteral("Новостей нет"));
    info.news = block;
    v = NewsCard::newsCard(info);
    QCOMPARE(v.rows.size(), std::size_t(6));
    QCOMPARE(v.rows.back().divider, false);
    QCOMPARE(v.rows.front().divider, true);
}

void TestInfoCards::newsLink_data() {
    QTest::addColumn<std::optional<QString>>("link");
    QTest::addColumn<bool>("linked");

    QTest::newRow("https") << std::optional<QString>("https://www.federalreserve.gov/news.htm")
                           << true;
    QTest::newRow("https with query")
        << std::optional<QString>("https://www.bea.gov/news?id=1&x=%20y") << true;
    QTest::newRow("http") << std::optional<QString>("http://www.federalreserve.gov/") << false;
    QTest::newRow("upper-case scheme") << std::optional<QString>("HTTPS://www.bea.gov/") << false;
    QTest::newRow("no host") << std::optional<QString>("https:///news") << false;
    QTest::newRow("script") << std::optional<QString>("javascript:alert(1)") << false;
    QTest::newRow("file") << std::optional<QString>("file:///etc/passwd") << false;
    QTest::newRow("not an address") << std::optional<QString>("see the site") << false;
    QTest::newRow("blank before") << std::optional<QString>(" https://www.bea.gov/") << false;
    QTest::newRow("empty") << std::optional<QString>("") << false;
    QTest::newRow("user before the host")
        << std::optional<QString>("https://bank.example@evil.example/") << false;
    QTest::newRow("user and password")
        << std::optional<QString>("https://user:pass@www.bea.gov/") << false;
    QTest::newRow("empty user part") << std::optional<QString>("https://@www.bea.gov/") << false;
    QTest::newRow("at sign in the path")
        << std::optional<QString>("https://www.bea.gov/people/@fed") << true;
    QTest::newRow("missing") << std::optional<QString>() << false;
}

void TestInfoCards::newsLink() {
    QFETCH(std::optional<QString>, link);
    QFETCH(bool, linked);
    const std::optional<QUrl> url = NewsCard::safeLink(link);
    QCOMPARE(url.has_value(), linked);
    QCOMPARE(NewsCard::row(news(now, "t", link)).linked(), linked);
    if (url)
        QCOMPARE(url->toString(QUrl::FullyEncoded), *link);
}

void TestInfoCards::newsTexts() {
    NewsItem n = news(utcMs("2024-12-13T09:05:00"), "Statement");
    QCOMPARE(NewsCard::newsTimeText(n), QStringLiteral("ФРС · 13 декабря, 14:05"));
    n.src.reset();
    QCOMPARE(NewsCard::newsTimeText(n), QStringLiteral(" · 13 декабря, 14:05"));
    n.src = QStringLiteral("BEA");
    n.ms.reset();
    QCOMPARE(NewsCard::newsTimeText(n), QStringLiteral("BEA"));
    n.title.reset();
    const NewsCard::Row r = NewsCard::row(n);
    QCOMPARE(r.title, QStringLiteral("—"));
    QCOMPARE(r.id, QStringLiteral("0|BEA|"));
}

QTEST_APPLESS_MAIN(TestInfoCards)
#include "tst_infocards.moc"

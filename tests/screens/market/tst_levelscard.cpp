#include "screens/market/levelscard.h"
#include "screens/market/marketview.h"

#include <QtTest>

namespace {

using OptD = std::optional<double>;

qint64 utcMs(const char* stamp) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t.toMSecsSinceEpoch();
}

LevelsInfo levels(OptD vah, OptD poc, OptD val, std::optional<bool> ok = true) {
    LevelsInfo l;
    l.ok = ok;
    l.vah = vah;
    l.poc = poc;
    l.val = val;
    return l;
}

DashboardData day(std::optional<LevelsInfo> lv, OptD price) {
    DashboardData d;
    d.levels = std::move(lv);
    if (price) {
        d.live = LiveInfo{};
        d.live->price = price;
    }
    return d;
}

MarketRow globex(std::optional<bool> open, std::optional<qint64> nextMs,
                 std::optional<QString> action, QString key = QStringLiteral("globex")) {
    MarketRow r;
    r.key = key;
    r.open = open;
    r.nextMs = nextMs;
    r.nextAction = std::move(action);
    return r;
}

MarketsData markets(std::vector<MarketRow> rows) {
    MarketsData m;
    m.rows = std::move(rows);
    return m;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<LevelsInfo>)
Q_DECLARE_METATYPE(OptD)
Q_DECLARE_METATYPE(std::optional<DashboardData>)
Q_DECLARE_METATYPE(std::optional<MarketsData>)
Q_DECLARE_METATYPE(InstrumentChoice)

class TestLevelsCard : public QObject {
    Q_OBJECT
private slots:
    void ladder_data();
    void ladder();
    void emptyCard_data();
    void emptyCard();
    void valueText();
    void subtitle_data();
    void subtitle();
    void headerNote();
    void valueArea_data();
    void valueArea();
    void dashboardClock();
};

void TestLevelsCard::ladder_data() {
    QTest::addColumn<LevelsInfo>("levels");
    QTest::addColumn<OptD>("price");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QList<double>>("gapHeights");
    QTest::addColumn<QStringList>("gapTexts");
    QTest::addColumn<QString>("valueArea"); // empty: no sentence

    const QString dash = QStringLiteral("—");
    QTest::newRow("price above, gap not wide")
        << levels(60.0, 50.0, 40.0) << OptD(75.5) << QStringList{"Цена", "VAH", "POC", "VAL"}
        << QStringList{"сейчас", "−15.5 пт", "−25.5 пт", "−35.5 пт"} << QList<double>{12, 12, 12}
        << QStringList{"", "", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 20.0 пт · цена выше неё на 15.5 пт");
    QTest::newRow("price far above: long bar with its size")
        << levels(60.0, 50.0, 40.0) << OptD(95.0) << QStringList{"Цена", "VAH", "POC", "VAL"}
        << QStringList{"сейчас", "−35.0 пт", "−45.0 пт", "−55.0 пт"} << QList<double>{26, 12, 12}
        << QStringList{"разрыв 35.0 пт", "", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 20.0 пт · цена выше неё на 35.0 пт");
    QTest::newRow("wide gap between levels carries no text")
        << levels(80.0, 50.0, 40.0) << OptD(45.0) << QStringList{"VAH", "POC", "Цена", "VAL"}
        << QStringList{"+35.0 пт", "+5.0 пт", "сейчас", "−5.0 пт"} << QList<double>{26, 12, 12}
        << QStringList{"", "", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 40.0 пт · цена внутри");
    QTest::newRow("exactly 20 is not wide")
        << levels(60.0, 50.0, 40.0) << OptD(80.0) << QStringList{"Цена", "VAH", "POC", "VAL"}
        << QStringList{"сейчас", "−20.0 пт", "−30.0 пт", "−40.0 пт"} << QList<double>{12, 12, 12}
        << QStringList{"", "", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 20.0 пт · цена выше неё на 20.0 пт");
    QTest::newRow("price equal to POC comes first")
        << levels(60.0, 50.0, 40.0) << OptD(50.0) << QStringList{"VAH", "Цена", "POC", "VAL"}
        << QStringList{"+10.0 пт", "сейчас", "0.0 пт", "−10.0 пт"} << QList<double>{12, 12, 12}
        << QStringList{"", "", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 20.0 пт · цена внутри");
    QTest::newRow("equal levels keep VAH, POC, VAL")
        << levels(50.0, 50.0, 20.0) << OptD(50.0) << QStringList{"Цена", "VAH", "POC", "VAL"}
        << QStringList{"сейчас", "0.0 пт", "0.0 пт", "−30.0 пт"} << QList<double>{12, 12, 26}
        << QStringList{"", "", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 30.0 пт · цена внутри");
    QTest::newRow("far below: the gap under the last level is written")
        << levels(60.0, 50.0, 40.0) << OptD(12.5) << QStringList{"VAH", "POC", "VAL", "Цена"}
        << QStringList{"+47.5 пт", "+37.5 пт", "+27.5 пт", "сейчас"} << QList<double>{12, 12, 26}
        << QStringList{"", "", "разрыв 27.5 пт"}
        << QStringLiteral("Зона стоимости VAL–VAH: 20.0 пт · цена ниже неё на 27.5 пт");
    QTest::newRow("price missing: no price row, no distances")
        << levels(60.0, 50.0, 40.0) << OptD() << QStringList{"VAH", "POC", "VAL"}
        << QStringList{dash, dash, dash} << QList<double>{12, 12} << QStringList{"", ""}
        << QStringLiteral("Зона стоимости VAL–VAH: 20.0 пт");
    QTest::newRow("no level values: the price alone")
        << levels(OptD(), OptD(), OptD()) << OptD(2345.0) << QStringList{"Цена"}
        << QStringList{"сейчас"} << QList<double>{} << QStringList{} << QString();
    QTest::newRow("VAH missing: no sentence")
        << levels(OptD(), 50.0, 40.0) << OptD(45.0) << QStringList{"POC", "Цена", "VAL"}
        << QStringList{"+5.0 пт", "сейчас", "−5.0 пт"} << QList<double>{12, 12}
        << QStringList{"", ""} << QString();
}

void TestLevelsCard::ladder() {
    QFETCH(LevelsInfo, levels);
    QFETCH(OptD, price);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, details);
    QFETCH(QList<double>, gapHeights);
    QFETCH(QStringList, gapTexts);
    QFETCH(QString, valueArea);

    const LevelsCard::View v = LevelsCard::levelsCard(day(levels, price));
    QVERIFY(v.hasLadder());
    QStringList gotLabels, gotDetails, gotGapTexts;
    QList<double> gotHeights;
    for (const LevelsCard::Row& r : v.rows) {
        gotLabels << r.label;
        gotDetails << r.detail;
        if (r.gapBelow) {
            gotHeights << r.gapHeight;
            gotGapTexts << r.gapText;
        }
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotDetails, details);
    QCOMPARE(gotHeights, gapHeights);
    QCOMPARE(gotGapTexts, gapTexts);
    QCOMPARE(v.rows.back().gapBelow, false);
    QCOMPARE(v.valueArea.value_or(QString()), valueArea);

    // Colours follow the row: the price, the POC, the rest.
    for (const LevelsCard::Row& r : v.rows) {
        const LevelsCard::Kind kind = r.label == QStringLiteral("Цена")  ? LevelsCard::Kind::price
                                      : r.label == QStringLiteral("POC") ? LevelsCard::Kind::poc
                                                                         : LevelsCard::Kind::level;
        QCOMPARE(r.kind, int(kind));
    }
}

void TestLevelsCard::emptyCard_data() {
    QTest::addColumn<std::optional<DashboardData>>("data");
    QTest::addColumn<QString>("text");

    const QString fallback = QStringLiteral("Бот ещё не построил VAL / POC / VAH прошлой сессии.");
    QTest::newRow("no day data") << std::optional<DashboardData>() << fallback;
    QTest::newRow("no levels") << std::optional(day(std::nullopt, 2345.0)) << fallback;
    QTest::newRow("not valid, no note")
        << std::optional(day(levels(60.0, 50.0, 40.0, false), 45.0)) << fallback;
    QTest::newRow("ok missing") << std::optional(day(levels(60.0, 50.0, 40.0, std::nullopt), 45.0))
                                << fallback;
    LevelsInfo noted = levels(std::nullopt, std::nullopt, std::nullopt, false);
    noted.note = QStringLiteral("account 1234567890: no RTH bars in C:\\bot\\data.csv");
    QTest::newRow("note is redacted")
        << std::optional(day(noted, 45.0)) << QStringLiteral("account ••7890: no RTH bars in …");
    noted.note = QString();
    QTest::newRow("empty note gives an empty line") << std::optional(day(noted, 45.0)) << QString();
    QTest::newRow("valid, no values, no price")
        << std::optional(day(levels(OptD(), OptD(), OptD()), OptD())) << fallback;
}

void TestLevelsCard::emptyCard() {
    QFETCH(std::optional<DashboardData>, data);
    QFETCH(QString, text);
    const LevelsCard::View v = LevelsCard::levelsCard(data);
    QVERIFY(!v.hasLadder());
    QCOMPARE(v.emptyTitle, QStringLiteral("Уровней пока нет"));
    QCOMPARE(v.emptyText, text);
}

void TestLevelsCard::valueText() {
    Calc::LadderRow price{QStringLiteral("Цена"), 2345.65, true, std::nullopt};
    QCOMPARE(LevelsCard::row(price).value, QStringLiteral("2\u202F345.7"));
    Calc::LadderRow negative{QStringLiteral("VAL"), -12.0, false, 3.26};
    QCOMPARE(LevelsCard::row(negative).value, QStringLiteral("−12.0"));
    QCOMPARE(LevelsCard::row(negative).detail, QStringLiteral("+3.3 пт"));
    Calc::LadderRow nan{QStringLiteral("VAH"), std::nan(""), false, std::nan("")};
    QCOMPARE(LevelsCard::row(nan).value, QStringLiteral("—"));
    QCOMPARE(LevelsCard::row(nan).detail, QStringLiteral("—"));
}

void TestLevelsCard::subtitle_data() {
    QTest::addColumn<InstrumentChoice>("instrument");
    QTest::addColumn<std::optional<DashboardData>>("data");
    QTest::addColumn<std::optional<MarketsData>>("markets");
    QTest::addColumn<QVariant>("subtitle"); // invalid: none

    DashboardData mgc;
    mgc.live = LiveInfo{};
    mgc.live->instrument = QStringLiteral("MGC");
    const qint64 next = utcMs("2024-05-01T21:00:00"); // 02:00 Tashkent
    const auto none = std::optional<DashboardData>();

    QTest::newRow("combined view with globex open")
        << InstrumentChoice::all << none
        << std::optional(markets({globex(true, next, QStringLiteral("закроется"))}))
        << QVariant(QStringLiteral("GC + MGC · Globex открыт · закроется в 02:00"));
    QTest::newRow("instrument from the day data, closed without next")
        << InstrumentChoice::gc << std::optional(mgc)
        << std::optional(markets({globex(std::nullopt, std::nullopt, std::nullopt)}))
        << QVariant(QStringLiteral("MGC · Globex закрыт"));
    QTest::newRow("next time without an action keeps both separators")
        << InstrumentChoice::gc << std::optional(mgc)
        << std::optional(markets({globex(false, next, std::nullopt)}))
        << QVariant(QStringLiteral("MGC · Globex закрыт ·  в 02:00"));
    QTest::newRow("no day data: the Globex state alone")
        << InstrumentChoice::gc << none
        << std::optional(markets({globex(true, std::nullopt, std::nullopt)}))
        << QVariant(QStringLiteral("Globex открыт"));
    QTest::newRow("first globex row wins")
        << InstrumentChoice::gc << std::optional(mgc)
        << std::optional(markets({globex(false, std::nullopt, std::nullopt, QStringLiteral("asia")),
                                  globex(true, std::nullopt, std::nullopt),
                                  globex(false, std::nullopt, std::nullopt)}))
        << QVariant(QStringLiteral("MGC · Globex открыт"));
    QTest::newRow("no globex row: the label alone")
        << InstrumentChoice::gc << std::optional(mgc)
        << std::optional(
               markets({globex(true, next, QStringLiteral("x"), QStringLiteral("Globex"))}))
        << QVariant(QStringLiteral("MGC"));
    QTest::newRow("nothing at all")
        << InstrumentChoice::mgc << none << std::optional<MarketsData>() << QVariant();
}

void TestLevelsCard::subtitle() {
    QFETCH(InstrumentChoice, instrument);
    QFETCH(std::optional<DashboardData>, data);
    QFETCH(std::optional<MarketsData>, markets);
    QFETCH(QVariant, subtitle);
    const std::optional<QString> got = MarketView::headerSubtitle(instrument, data, markets);
    QCOMPARE(got.has_value(), subtitle.isValid());
    if (got)
        QCOMPARE(*got, subtitle.toString());
}

void TestLevelsCard::headerNote() {
    QCOMPARE(MarketView::rthBarsText(std::nullopt), QStringLiteral("RTH"));
    LevelsInfo l;
    QCOMPARE(MarketView::rthBarsText(l), QStringLiteral("RTH"));
    l.bars = 390;
    QCOMPARE(MarketView::rthBarsText(l), QStringLiteral("RTH · 390 баров"));
    l.bars = 1;
    l.source = QStringLiteral("ETH");
    QCOMPARE(MarketView::rthBarsText(l), QStringLiteral("ETH · 1 баров"));
}

void TestLevelsCard::valueArea_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("tail");

    QTest::newRow("above") << 2364.2 << false << QStringLiteral(" · цена выше неё на 4.2 пт");
    QTest::newRow("at the high") << 2360.0 << false << QStringLiteral(" · цена внутри");
    QTest::newRow("at the low") << 2341.5 << false << QStringLiteral(" · цена внутри");
    QTest::newRow("below") << 2340.0 << false << QStringLiteral(" · цена ниже неё на 1.5 пт");
    QTest::newRow("missing") << 0.0 << true << QString();
}

void TestLevelsCard::valueArea() {
    QFETCH(double, price);
    QFETCH(bool, missing);
    QFETCH(QString, tail);
    QCOMPARE(MarketView::valueAreaText(price, missing, 2341.5, 2360.0),
             QStringLiteral("Зона стоимости VAL–VAH: 18.5 пт") + tail);
}

void TestLevelsCard::dashboardClock() {
    const QDateTime ok =
        QDateTime::fromMSecsSinceEpoch(utcMs("2024-05-01T10:00:00"), QTimeZone::utc());
    MarketsData m;
    m.nowMs = 1'000'000;
    // The server's clock moves on by the time since its answer arrived.
    QCOMPARE(MarketView::marketNowMs(m, ok, ok.addMSecs(3500)), qint64(1'003'500));
    // Without a recorded success, or without the server's clock, the device's clock.
    QCOMPARE(MarketView::marketNowMs(m, std::nullopt, ok), ok.toMSecsSinceEpoch());
    m.nowMs.reset();
    QCOMPARE(MarketView::marketNowMs(m, ok, ok.addSecs(5)), ok.toMSecsSinceEpoch() + 5000);
    QCOMPARE(MarketView::marketNowMs(std::nullopt, ok, ok), ok.toMSecsSinceEpoch());
}

QTEST_APPLESS_MAIN(TestLevelsCard)
#include "tst_levelscard.moc"

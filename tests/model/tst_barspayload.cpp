/*
 * Checks how bar data from JSON becomes a clean, ascending list of one-minute bars, together with
 * the settings sent beside it. Single elements go through payloadJson() and Bar::parse(), while
 * whole answers go to BarsPayload::parse() or through JsonRead::decode(). Reading is lenient:
 * unusable elements are dropped, and only text that is not JSON makes decoding fail. Afterwards
 * bars of the same minute are merged, the list is sorted and cut to its newest entries, and the
 * payload's source is given to bars that have none.
 */
#include "payloadjson.h"

#include "model/barspayload.h"
#include "model/jsonread.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

constexpr double minute = 1714555800; // 2024-05-01 09:30:00 UTC

// Fixed notation without decimals is needed for the time: the default format keeps six significant
// digits and would write 1.71456e+09, a different minute.
QByteArray barAt(double t, double close = 11) {
    return QByteArray(R"({"t": )") + QByteArray::number(t, 'f', 0) +
           R"(, "o": 10, "h": 12, "l": 9, "c": )" + QByteArray::number(close) + "}";
}

} // namespace

class TestBarsPayload : public QObject {
    Q_OBJECT

private slots:
    void readsOneBar_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("l");
        QTest::addColumn<double>("v");
        QTest::addColumn<bool>("vKnown");
        // A row that must yield a bar. Only the values that vary have columns; the open is 10 in
        // each of these rows and is checked directly.
        auto bar = [](const char* name, const char* element, double t, double h, double l, double v,
                      bool vKnown) {
            QTest::newRow(name) << QByteArray(element) << true << t << h << l << v << vKnown;
        };
        // A row that must be rejected. The zeros just fill the columns, as readsOneBar() returns
        // before it compares them.
        auto none = [](const char* name, const char* element) {
            QTest::newRow(name) << QByteArray(element) << false << 0.0 << 0.0 << 0.0 << 0.0
                                << false;
        };
        bar("short keys", R"({"t": 1714555800, "o": 10, "h": 12, "l": 9, "c": 11, "v": 250})",
            minute, 12, 9, 250, true);
        // A time too large to be seconds is taken as milliseconds: 1714555800000 becomes
        // 1714555800.
        bar("long keys, milliseconds",
            R"({"time": 1714555800000, "open": 10, "high": 12, "low": 9, "close": 11,
                "volume": 3})",
            minute, 12, 9, 3, true);
        bar("milliseconds under ms", R"({"ms": 1714555812345, "o": 10, "h": 12, "l": 9, "c": 11})",
            minute, 12, 9, 0, false);
        // Times are cut down to the start of their minute, not rounded: 1714555859.9 still belongs
        // to 1714555800.
        bar("59.9 s into the minute", R"({"t": 1714555859.9, "o": 10, "h": 12, "l": 9, "c": 11})",
            minute, 12, 9, 0, false);
        bar("date text", R"({"start": "2024-05-01T09:30:42Z", "o": 10, "h": 12, "l": 9, "c": 11})",
            minute, 12, 9, 0, false);
        bar("numbers as texts",
            R"({"ts": "1714555800", "o": " 10 ", "h": "12", "l": "9", "c": "11", "vol": "7"})",
            minute, 12, 9, 7, true);
        // The high is raised to cover open and close: 9.5 becomes 10, the open. The next row
        // lowers the low from 11 to 10 in the same way.
        bar("high below open and close",
            R"({"t": 1714555800, "o": 10, "h": 9.5, "l": 9, "c": 9.8})", minute, 10, 9, 0, false);
        bar("low above open and close",
            R"({"t": 1714555800, "o": 10, "h": 12, "l": 11, "c": 10.5})", minute, 12, 10, 0, false);
        // A negative volume becomes 0 but still counts as known. An unreadable one, in the row
        // after, is 0 and unknown, so vKnown is what tells a sent zero from a missing value.
        bar("negative volume", R"({"t": 1714555800, "o": 10, "h": 12, "l": 9, "c": 11, "v": -4})",
            minute, 12, 9, 0, true);
        bar("unreadable volume",
            R"({"t": 1714555800, "o": 10, "h": 12, "l": 9, "c": 11, "v": "many"})", minute, 12, 9,
            0, false);
        // Array elements are read in the order time, open, high, low, close, then optionally
        // volume; a seventh is ignored. Fewer than five cannot make a bar.
        bar("positional without volume", "[1714555800, 10, 12, 9, 11]", minute, 12, 9, 0, false);
        bar("positional with volume", "[1714555800, 10, 12, 9, 11, 250, 99]", minute, 12, 9, 250,
            true);
        none("positional with four elements", "[1714555800, 10, 12, 9]");
        // The first time key present decides. "soon" is unreadable, and the bar is dropped
        // although ts holds a good time. The same holds for the open in the next row.
        none("first present time key unreadable",
             R"({"time": "soon", "ts": 1714555800, "o": 10, "h": 12, "l": 9, "c": 11})");
        none("first present open key unreadable",
             R"({"t": 1714555800, "o": "x", "open": 10, "h": 12, "l": 9, "c": 11})");
        // Prices must be above zero; a missing one rejects the bar as well.
        none("zero open", R"({"t": 1714555800, "o": 0, "h": 12, "l": 9, "c": 11})");
        none("missing close", R"({"t": 1714555800, "o": 10, "h": 12, "l": 9})");
        none("negative low", R"({"t": 1714555800, "o": 10, "h": 12, "l": -1, "c": 11})");
        none("no time", R"({"o": 10, "h": 12, "l": 9, "c": 11})");
        none("empty object", "{}");
        none("number", "5");
    }
    void readsOneBar() {
        QFETCH(QByteArray, element);
        QFETCH(bool, valid);
        const auto bar = Bar::parse(payloadJson(element));
        QCOMPARE(bar.has_value(), valid);
        if (!valid)
            return;
        QTEST(bar->t, "t");
        QCOMPARE(bar->o, 10.0);
        QTEST(bar->h, "h");
        QTEST(bar->l, "l");
        QTEST(bar->v, "v");
        QTEST(bar->vKnown, "vKnown");
    }

    void findsTheBarList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        const QByteArray two = "[" + barAt(minute) + "," + barAt(minute + 60) + "]";
        QTest::newRow("bare array") << two << 2;
        QTest::newRow("candles") << "{\"candles\": " + two + "}" << 2;
        // A key counts only if it holds an array, so the object under "bars" is passed over in
        // favour of "data".
        QTest::newRow("bars not an array, data is") << "{\"bars\": {}, \"data\": " + two + "}" << 2;
        // Precedence among the keys is fixed and does not follow their order in the text: "items"
        // is written first, but "bars" wins.
        QTest::newRow("bars before items")
            << "{\"items\": " + two + ", \"bars\": [" + barAt(minute) + "]}" << 1;
        // Five elements, one usable bar. The others are dropped one by one without failing the
        // answer.
        QTest::newRow("unusable elements dropped")
            << "[" + barAt(minute) + ", 5, null, [1, 2], {}]" << 1;
        // JSON without a bar list is a valid answer with no bars, not an error; this holds for
        // plain scalars and null too.
        QTest::newRow("no list key") << QByteArray(R"({"atr": 4})") << 0;
        QTest::newRow("scalar answer") << QByteArray("\"bars\"") << 0;
        QTest::newRow("null answer") << QByteArray("null") << 0;
    }
    void findsTheBarList() {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        const auto decoded = JsonRead::decode<BarsPayload>(body);
        QVERIFY(decoded.value);
        QCOMPARE(int(decoded.value->bars.size()), count);
    }

    void onlyNonJsonFails() { QVERIFY(!JsonRead::decode<BarsPayload>("[{\"t\": ").value); }

    void settingsBesideTheBars_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasTrendAway");
        // A real column cannot be left empty, so -1 marks "no ATR" and is turned into nullopt
        // before the comparison.
        QTest::addColumn<double>("atr"); // -1: none
        QTest::newRow("array answer") << QByteArray("[]") << false << -1.0;
        QTest::newRow("atr number") << QByteArray(R"({"atr": 7, "atr14": 5})") << false << 7.0;
        // Unlike the time and price keys of a bar, an unreadable atr does not end the search:
        // atr14 is tried next. A null atr behaves the same way.
        QTest::newRow("atr unreadable, atr14 text")
            << QByteArray(R"({"atr": "abc", "atr14": "5"})") << false << 5.0;
        QTest::newRow("atr null, atr14 number")
            << QByteArray(R"({"atr": null, "atr14": 2.5})") << false << 2.5;
        // An empty object still counts as sent. Null and a bare number do not, so trendAway stays
        // unset.
        QTest::newRow("trend-away object, nothing set")
            << QByteArray(R"({"trendAway": {}})") << true << -1.0;
        QTest::newRow("trend-away null") << QByteArray(R"({"trendAway": null})") << false << -1.0;
        QTest::newRow("trend-away number") << QByteArray(R"({"trendAway": 1})") << false << -1.0;
    }
    void settingsBesideTheBars() {
        QFETCH(QByteArray, body);
        QFETCH(double, atr);
        const BarsPayload p = BarsPayload::parse(payloadJson(body));
        QTEST(p.trendAway.has_value(), "hasTrendAway");
        QCOMPARE(p.atr, atr < 0 ? std::nullopt : std::optional<double>(atr));
    }

    void trendAwayIsRead() {
        const BarsPayload p = BarsPayload::parse(
            payloadJson(R"({"bars": [], "trendAway": {"on": "TRUE", "up": "abc", "long": 2650}})"));
        // The text "TRUE" is read as a boolean without regard to case. "abc" under up is no
        // number, so the value of long, 2650, is taken for up.
        QVERIFY(p.trendAway);
        QCOMPARE(p.trendAway->on, true);
        QCOMPARE(p.trendAway->up, 2650.0);
    }

    void payloadSourceFillsBarsWithoutOwn() {
        const QByteArray own =
            R"({"t": 1714555800, "o": 10, "h": 12, "l": 9, "c": 11, "src": "hb"})";
        const QByteArray body = "{\"src\": \"srv\", \"bars\": [" + own + "," + barAt(minute + 60) +
                                "," + barAt(minute + 120) + "]}";
        const BarsPayload p = BarsPayload::parse(payloadJson(body));
        QCOMPARE(p.bars.size(), 3u);
        // A bar's own source is kept; the payload's "srv" goes only to bars that came without one.
        QCOMPARE(p.bars[0].src, QStringLiteral("hb"));
        QCOMPARE(p.bars[1].src, QStringLiteral("srv"));

        const QByteArray emptySource = "{\"src\": \"\", \"bars\": [" + barAt(minute) + "]}";
        QVERIFY(!BarsPayload::parse(payloadJson(emptySource)).bars[0].src);
    }

    void lastBarOfAMinuteWins() {
        // The second and third bars fall into the same minute, since minute + 5 is cut down to
        // minute. The one later in the list, with close 11.5, replaces the other, and the bar
        // listed first ends up last once sorted.
        const QByteArray body = "[" + barAt(minute + 60, 11) + "," + barAt(minute + 5, 10.5) + "," +
                                barAt(minute, 11.5) + "]";
        const BarsPayload p = BarsPayload::parse(payloadJson(body));
        QCOMPARE(p.bars.size(), 2u);
        QCOMPARE(p.bars[0].t, minute);
        QCOMPARE(p.bars[0].c, 11.5); // the later of the two in list order
        QCOMPARE(p.bars[1].t, minute + 60);
    }

    void keepsTheNewest1440Ascending() {
        std::vector<Bar> bars;
        for (int i = 0; i < 1500; ++i)
            bars.push_back(*Bar::parse(payloadJson(barAt(minute + 60.0 * i))));
        // The fixed seed keeps the shuffled order the same from run to run, so a failure can be
        // repeated.
        std::shuffle(bars.begin(), bars.end(), std::mt19937(42));
        const std::vector<Bar> kept = BarsPayload::normalize(bars);
        QCOMPARE(kept.size(), BarsPayload::maxBars);
        // Of 1500 bars the newest 1440 stay, so the 60 oldest go: the first one kept is number 60
        // and the last is number 1499.
        QCOMPARE(kept.front().t, minute + 60.0 * 60);
        QCOMPARE(kept.back().t, minute + 60.0 * 1499);
        // Using <= makes two equal neighbouring times count as out of order, so the check asks for
        // strictly rising minutes.
        QVERIFY(std::is_sorted(kept.begin(), kept.end(),
                               [](const Bar& a, const Bar& b) { return a.t <= b.t; }));
    }

    void delta_data() {
        QTest::addColumn<QByteArray>("fields");
        // NaN can mark "no delta" because 0 and negative numbers are real results here.
        QTest::addColumn<double>("delta"); // NaN: none
        const double none = qQNaN();
        // A heartbeat bar has no delta, not even when it carries d or both volumes. The source is
        // compared without regard to case, and the full word counts too.
        QTest::newRow("heartbeat upper case") << QByteArray(R"("src": "HB", "d": 12)") << none;
        QTest::newRow("heartbeat word")
            << QByteArray(R"("src": "Heartbeat", "av": 3, "bv": 1)") << none;
        // The sent delta of 12 is preferred to the one worked out from the volumes, 30 - 50 = -20.
        QTest::newRow("server delta first")
            << QByteArray(R"("src": "srv", "d": 12, "av": 30, "bv": 50)") << 12.0;
        QTest::newRow("ask minus bid") << QByteArray(R"("av": 30, "bv": 50)") << -20.0;
        QTest::newRow("texts read as numbers") << QByteArray(R"("av": "30", "bv": "5")") << 25.0;
        // Both volumes are needed; a missing one is not taken as 0.
        QTest::newRow("bid volume missing") << QByteArray(R"("av": 30)") << none;
        QTest::newRow("nothing sent") << QByteArray(R"("v": 30)") << none;
    }
    void delta() {
        QFETCH(QByteArray, fields);
        QFETCH(double, delta);
        const auto bar = Bar::parse(
            payloadJson(R"({"t": 1714555800, "o": 10, "h": 12, "l": 9, "c": 11, )" + fields + "}"));
        QVERIFY(bar);
        // NaN does not equal itself, so it is tested with qIsNaN and replaced by nullopt before
        // the comparison.
        QCOMPARE(bar->delta(), qIsNaN(delta) ? std::nullopt : std::optional<double>(delta));
    }
};

QTEST_GUILESS_MAIN(TestBarsPayload)
#include "tst_barspayload.moc"

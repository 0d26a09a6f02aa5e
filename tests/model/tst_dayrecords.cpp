/*
 * Checks the decoders of the single records in a day's answer, and the identities built from their
 * fields. The json helper parses a text, and the value goes to a record's fromJson or parse, which
 * returns an optional. Strict records, refused whole for one wrong value, share one table of
 * decoders; LevelsInfo and TrendAwayInfo drop only the field they cannot read and have tests of
 * their own. The wording of refusals is checked through JsonRead::decode. A Russian locale is
 * asked for first, as it must not show in the identities.
 */
#include "model/dashboarddata.h"
#include "model/jsonread.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <functional>
#include <map>

namespace {

// Stands for "no value" in the bars table. The -1 used in the other tables would not do as well
// here, because negative bar counts are read too, as -3.9 shows.
constexpr qint64 noValue = std::numeric_limits<qint64>::min();

// Parses a text that has to be valid JSON and ends the program if it is not, so a typing error in
// a row cannot pass for a refused record. Scalars such as 3 and null are fine here; refusing them
// is up to the record.
QJsonValue json(const char* text) {
    const auto parsed = JsonRead::parse(QByteArray(text));
    if (!parsed.value)
        qFatal("bad fixture %s", text);
    return *parsed.value;
}

// Reduces fromJson to yes or no, which gives decoders with different result types one signature
// and lets them sit in one map.
template <class R> bool accepts(const QJsonValue& v) {
    return R::fromJson(v).has_value();
}

// The map is built on the first call and then shared. Its keys are the names used in the record
// column, and at() throws for a name that is not in it. A new strict record added here gets the
// three shape checks below without further rows.
const std::map<QString, std::function<bool(const QJsonValue&)>>& strictDecoders() {
    static const std::map<QString, std::function<bool(const QJsonValue&)>> decoders{
        {"trade", accepts<Trade>},       {"openTrade", accepts<OpenTrade>},
        {"signal", accepts<Signal>},     {"alarm", accepts<Alarm>},
        {"refusal", accepts<Refusal>},   {"stats", accepts<Stats>},
        {"limits", accepts<Limits>},     {"live", accepts<LiveInfo>},
        {"cards", accepts<Cards>},       {"account", accepts<AccountInfo>},
        {"recon", accepts<ReconInfo>},   {"guard", accepts<GuardInfo>},
        {"feedItem", accepts<FeedItem>}, {"logFile", accepts<LogFile>},
    };
    return decoders;
}

} // namespace

class TestDayRecords : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the locale is chosen before any identity
    // is made. Formatting that followed it would write 2650,5 where the tests expect 2650.5.
    void initTestCase() {
        // Identities must not pick up a decimal comma from the process or Qt locale.
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    // One wrong value rejects a strict record whole; missing and null never do.
    void strictRecords_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        auto row = [](const char* name, const char* record, const char* text, bool accepted) {
            QTest::newRow(name) << QString::fromLatin1(record) << QByteArray(text) << accepted;
        };
        // Three rows for each of the 14 records, 42 in all: an empty object is accepted, since no
        // field is required, while an array and a bare null are refused as records.
        for (const auto& [record, decode] : strictDecoders()) {
            const QByteArray name = record.toLatin1();
            QTest::newRow((name + ": empty object").constData())
                << record << QByteArray("{}") << true;
            QTest::newRow((name + ": array").constData()) << record << QByteArray("[]") << false;
            QTest::newRow((name + ": null").constData()) << record << QByteArray("null") << false;
        }
        row("null entry counts as missing", "trade", R"({"entry": null})", true);
        row("unknown key ignored", "trade", R"({"whatever": [1, 2]})", true);
        // Whether a number is an integer depends on its value, not its spelling: 2.0 passes as 2,
        // and 2.5 below is refused, not rounded.
        row("whole number written 2.0", "trade", R"({"qty": 2.0})", true);
        row("quantity as text", "trade", R"({"qty": "2"})", false);
        row("fractional quantity", "trade", R"({"qty": 2.5})", false);
        // This is 2^63, one more than the largest qint64. The next row, -2^63, is the smallest
        // qint64 and must still pass, so the range is not symmetric.
        row("quantity beyond 64 bits", "trade", R"({"qty": 9223372036854775808})", false);
        row("smallest 64-bit quantity", "trade", R"({"qty": -9223372036854775808})", true);
        row("number where text", "trade", R"({"dir": 1})", false);
        row("price as text", "trade", R"({"entry": "2650.5"})", false);
        // The sound idx must not save the record: a wrong pointVal refuses it just as a wrong
        // first field would.
        row("wrong value in the last field", "trade", R"({"pointVal": "x", "idx": 1})", false);
        row("flag as number", "trade", R"({"est": 1})", false);
        row("filled as number", "openTrade", R"({"filled": 1})", false);
        row("fractional ms", "signal", R"({"ms": 1735826700000.5})", false);
        row("alarm fractional ms", "alarm", R"({"ms": 1.5})", false);
        row("refusal count as text", "refusal", R"({"count": "3"})", false);
        row("win rate as text", "stats", R"({"winRate": "55.5"})", false);
        // The member is called signals_, the key signals. A decoder looking for signals_ would
        // skip this key as unknown and accept the record, so the refusal shows that the right key
        // is read.
        row("signals read under its wire key", "stats", R"({"signals": "3"})", false);
        row("price as text in live", "live", R"({"price": "2650"})", false);
        row("cPos 1.5", "live", R"({"cPos": 1.5})", false);
        row("maxLosses null", "limits", R"({"maxLosses": null, "dailyLoss": 500})", true);
        row("cards signals as text", "cards", R"({"signals": "3"})", false);
        row("balance as text", "account", R"({"balance": "50000"})", false);
        row("ok as number", "recon", R"({"ok": 1})", false);
        // One bad refusal refuses the list, and the list refuses the guard, although state and the
        // first refusal are sound.
        row("bad refusal inside", "guard",
            R"({"state": "ok", "recentRefusals": [{"msg": "a"}, {"count": "2"}]})", false);
        // Null is taken as missing only for a field. As an element of a list it is a wrong value,
        // so this is refused while the null list in the next row passes.
        row("null refusal element", "guard", R"({"recentRefusals": [null]})", false);
        row("refusals null", "guard", R"({"state": "ok", "recentRefusals": null})", true);
        row("refusals not a list", "guard", R"({"recentRefusals": {}})", false);
        row("idx as text", "feedItem", R"({"idx": "3"})", false);
        row("size as text", "logFile", R"({"size": "10"})", false);
    }

    void strictRecords() {
        QFETCH(QString, record);
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QCOMPARE(strictDecoders().at(record)(json(text.constData())), accepted);
    }

    void strictValues() {
        const auto live = LiveInfo::fromJson(json(R"({"cPos": 1.0, "price": 2650})"));
        // Checked before the fields are read, because dereferencing an empty optional is
        // undefined. The comparisons then show that 1.0 fills an integer field and 2650 a
        // floating-point one.
        QVERIFY(live);
        QCOMPARE(live->cPos, qint64(1));
        QCOMPARE(live->price, 2650.0);

        const auto account = AccountInfo::fromJson(json(R"({"balance": 50000, "volume": 2.0})"));
        QVERIFY(account);
        QCOMPARE(account->balance, 50000.0);
        QCOMPARE(account->volume, qint64(2));

        const auto cards = Cards::fromJson(json(R"({"signals": 4, "lastTradeMs": 1735826700123})"));
        QVERIFY(cards);
        QCOMPARE(cards->signals_, qint64(4));
        QCOMPARE(cards->lastTradeMs, qint64(1735826700123));

        const auto stats = Stats::fromJson(json(R"({"net": 12.5, "winRate": 55})"));
        QVERIFY(stats);
        QCOMPARE(stats->winRate, 55.0);
        QCOMPARE(stats->net, 12.5);
        // Fields not in the text stay empty and do not turn into 0 or false.
        QVERIFY(!stats->signals_ && !stats->trades && !stats->locked);

        const auto guard = GuardInfo::fromJson(json(R"({"state": "ok", "recentRefusals": []})"));
        QVERIFY(guard);
        QCOMPARE(guard->state, QStringLiteral("ok"));
        QCOMPARE(guard->recentRefusals, std::vector<Refusal>());
        // An empty list, as above, gives a vector with no elements, but null gives no list at all,
        // and state is read all the same.
        const auto noList = GuardInfo::fromJson(json(R"({"state": "x", "recentRefusals": null})"));
        QVERIFY(noList && !noList->recentRefusals && noList->state);
    }

    // Equal records must have equal hashes, or a hash container would not find them again.
    void logFileEqualityAndHash() {
        LogFile a;
        a.name = QStringLiteral("a.csv");
        a.size = 10;
        LogFile b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // An empty label is not the same as none.
        b.label = QString();
        QVERIFY(!(a == b));
        // Different records may share a hash in general. Asking for different ones here checks
        // that label and, further down, size both go into it.
        QVERIFY(qHash(a) != qHash(b));
        LogFile c = a;
        c.size = 11;
        QVERIFY(qHash(a) != qHash(c));
    }

    void rejectionIsDescribed() {
        // The message gives the path to the fault, then what was expected. The first file is
        // sound, so the path starts at index 1 and goes on to size; in the guard below it runs
        // through the key recentRefusals and its element 0.
        const auto files = JsonRead::decode<std::vector<LogFile>>(
            R"([{"name": "a.csv", "size": 10}, {"name": "b.csv", "size": "12"}])");
        QVERIFY(!files.value);
        QCOMPARE(files.error, QStringLiteral("[1].size: expected an integer"));
        const auto guard = JsonRead::decode<GuardInfo>(R"({"recentRefusals": [{"count": 1.5}]})");
        QCOMPARE(guard.error, QStringLiteral("recentRefusals[0].count: expected an integer"));
        // A fault in the outermost value has no path, so the message stands alone.
        const auto notObject = JsonRead::decode<LogFile>("[]");
        QCOMPARE(notObject.error, QStringLiteral("expected an object"));
        const auto ok = JsonRead::decode<std::vector<LogFile>>(R"([{"name": "a.csv"}])");
        QVERIFY(ok.value);
        QCOMPARE(ok.value->at(0).name, QStringLiteral("a.csv"));
    }

    void identities_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("id");
        // A trade's identity is tag, idx, close time, direction, entry and net joined by bars. Net
        // -12 is written -12.0, so a whole number looks the same whether it was sent as -12 or
        // -12.0.
        QTest::newRow("trade")
            << "trade"
            << QByteArray(
                   R"({"instTag": "MGC", "idx": 3, "closeUtc": "2025-01-02 14:05:00", "dir": "LONG", "entry": 2650.5, "net": -12})")
            << "MGC|3|2025-01-02 14:05:00|LONG|2650.5|-12.0";
        QTest::newRow("trade without tag")
            << "trade"
            << QByteArray(
                   R"({"idx": 3, "closeUtc": "2025-01-02 14:05:00", "dir": "LONG", "entry": 2650.5, "net": -12})")
            << "3|2025-01-02 14:05:00|LONG|2650.5|-12.0";
        // An empty tag still brings its separator, so the identity begins with a bar; in the next
        // row, with no tag, it begins with idx. Missing parts appear as -1 for idx, 0.0 for prices
        // and nothing for text.
        QTest::newRow("trade, empty tag, whole entry")
            << "trade" << QByteArray(R"({"instTag": "", "entry": 2650})") << "|-1|||2650.0|0.0";
        QTest::newRow("empty trade") << "trade" << QByteArray("{}") << "-1|||0.0|0.0";
        // Numbers take the fewest digits that give the same double back: 0.1 has no long tail, and
        // 1234567.25 is neither rounded nor written with an exponent.
        QTest::newRow("trade, shortest digits")
            << "trade" << QByteArray(R"({"entry": 0.1, "net": 1234567.25})")
            << "-1|||0.1|1234567.25";
        // Here the parts are idx, ms, outcome, direction and entry, with the tag in front when
        // there is one. A missing ms counts as 0.
        QTest::newRow("signal")
            << "signal"
            << QByteArray(
                   R"({"idx": 7, "ms": 1735826700000, "outcome": "rejected", "dir": "SHORT"})")
            << "7|1735826700000|rejected|SHORT|0.0";
        QTest::newRow("signal with tag")
            << "signal" << QByteArray(R"({"instTag": "GC", "idx": 1, "entry": 2650.25})")
            << "GC|1|0|||2650.25";
        QTest::newRow("empty signal") << "signal" << QByteArray("{}") << "-1|0|||0.0";
        QTest::newRow("alarm")
            << "alarm"
            << QByteArray(R"({"kind": "lock", "level": "red", "ms": 1735826700000, "text": "abc"})")
            << "lock|1735826700000|abc";
        // Only the level differs from the row above and the identity is the same, so an alarm that
        // changes its level is still the same alarm.
        QTest::newRow("alarm, other level")
            << "alarm"
            << QByteArray(
                   R"({"kind": "lock", "level": "yellow", "ms": 1735826700000, "text": "abc"})")
            << "lock|1735826700000|abc";
        QTest::newRow("empty alarm") << "alarm" << QByteArray("{}") << "|0|";
        QTest::newRow("refusal") << "refusal"
                                 << QByteArray(
                                        R"({"msg": "no", "count": 3, "lastTk": "03-14 09:30"})")
                                 << "no|03-14 09:30";
        // The count is left out of the identity: a refusal that goes from 3 to 9 stays the same
        // one as long as msg and lastTk do.
        QTest::newRow("refusal, count grown")
            << "refusal" << QByteArray(R"({"msg": "no", "count": 9, "lastTk": "03-14 09:30"})")
            << "no|03-14 09:30";
        QTest::newRow("empty refusal") << "refusal" << QByteArray("{}") << "|";
    }

    void identities() {
        QFETCH(QString, record);
        QFETCH(QByteArray, text);
        QFETCH(QString, id);
        const QJsonValue v = json(text.constData());
        QString actual;
        // Any name other than trade, signal or alarm is read as a refusal, so a new kind of record
        // needs its own branch. The results are dereferenced unchecked, so each row must hold a
        // record that decodes.
        if (record == u"trade")
            actual = Trade::fromJson(v)->id();
        else if (record == u"signal")
            actual = Signal::fromJson(v)->id();
        else if (record == u"alarm")
            actual = Alarm::fromJson(v)->id();
        else
            actual = Refusal::fromJson(v)->id();
        QCOMPARE(actual, id);
    }

    void levels() {
        // Mixes readable and unreadable fields in one record. Numbers sent as text count, even
        // with spaces around them, as " 2660.5 " does; "n/a" and true give no number, 5 gives no
        // note, and "yes" gives no flag here. None of them costs the record its other fields.
        const auto l = LevelsInfo::fromJson(json(R"({
            "ok": "yes", "source": "prev", "val": "31.4", "poc": 40, "vah": "n/a",
            "bars": "240", "note": 5, "long": " 2660.5 ", "short": true,
            "atr": null, "atr14": 12.3, "trendAway": 3})"));
        QVERIFY(l);
        QVERIFY(!l->ok);
        QCOMPARE(l->source, QStringLiteral("prev"));
        QCOMPARE(l->val, 31.4);
        QCOMPARE(l->poc, 40.0);
        QVERIFY(!l->vah);
        QCOMPARE(l->bars, qint64(240));
        QVERIFY(!l->note);
        QCOMPARE(l->long_, 2660.5);
        QVERIFY(!l->short_);
        QCOMPARE(l->atr, 12.3);
        QVERIFY(!l->trendAway);
        QVERIFY(!LevelsInfo::fromJson(json("[]")));
    }

    void levelBars_data() {
        QTest::addColumn<QByteArray>("bars");
        QTest::addColumn<qint64>("expected");
        // Fractions are cut towards zero, so 239.7 gives 239 and -3.9 gives -3, not -4. The limit
        // itself is already out: 999999999.9 still reads as 999999999, but 1000000000 gives no
        // value.
        QTest::newRow("text") << QByteArray(R"("240")") << qint64(240);
        QTest::newRow("fraction") << QByteArray("239.7") << qint64(239);
        QTest::newRow("negative fraction") << QByteArray("-3.9") << qint64(-3);
        QTest::newRow("just below the limit") << QByteArray("999999999.9") << qint64(999999999);
        QTest::newRow("the limit") << QByteArray("1000000000") << noValue;
        QTest::newRow("far beyond") << QByteArray("1e12") << noValue;
        QTest::newRow("Boolean") << QByteArray("true") << noValue;
    }

    void levelBars() {
        QFETCH(QByteArray, bars);
        QFETCH(qint64, expected);
        // Puts the bare value into an object, for example {"bars": 239.7}. The pointer is into a
        // temporary that lives to the end of this statement, and json copies the text before that.
        const auto l = LevelsInfo::fromJson(json(("{\"bars\": " + bars + "}").constData()));
        QCOMPARE(l->bars, expected == noValue ? std::nullopt : std::optional<qint64>(expected));
    }

    void levelAtr_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("expected"); // -1: no value
        // atr14 is the fallback for atr, used when atr is null or unreadable. A readable atr wins,
        // so 7 beats 5.
        QTest::newRow("atr null, atr14") << QByteArray(R"({"atr": null, "atr14": 12.3})") << 12.3;
        QTest::newRow("atr unreadable, atr14 text")
            << QByteArray(R"({"atr": "x", "atr14": "5"})") << 5.0;
        QTest::newRow("atr wins") << QByteArray(R"({"atr": 7, "atr14": 5})") << 7.0;
        QTest::newRow("neither") << QByteArray(R"({"atr": "x"})") << -1.0;
    }

    void levelAtr() {
        QFETCH(QByteArray, text);
        QFETCH(double, expected);
        const auto l = LevelsInfo::fromJson(json(text.constData()));
        QCOMPARE(l->atr, expected < 0 ? std::nullopt : std::optional<double>(expected));
    }

    void trendAway_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("on");    // -1: no value
        QTest::addColumn<double>("up"); // -1: no value
        // Unlike the ok flag of LevelsInfo, on understands words such as yes and off, and TRUE in
        // capitals.
        QTest::newRow("on TRUE") << QByteArray(R"({"on": "TRUE"})") << 1 << -1.0;
        QTest::newRow("on yes") << QByteArray(R"({"on": "yes"})") << 1 << -1.0;
        QTest::newRow("on off") << QByteArray(R"({"on": "off"})") << 0 << -1.0;
        QTest::newRow("on null, enabled 1")
            << QByteArray(R"({"on": null, "enabled": 1})") << 1 << -1.0;
        // An object is no flag, so the search goes on to enabled, just as it does after null.
        QTest::newRow("on object, enabled 0")
            << QByteArray(R"({"on": {}, "enabled": 0})") << 0 << -1.0;
        // False is an answer and ends the search. Taking it for "nothing found" would let enabled
        // turn it into true.
        QTest::newRow("on false before enabled")
            << QByteArray(R"({"on": false, "enabled": true})") << 0 << -1.0;
        // up is tried first, and long is used when up cannot be read; with both readable, up wins.
        // The key longLine fills the same field.
        QTest::newRow("up unreadable, long used")
            << QByteArray(R"({"up": "abc", "long": 2660})") << -1 << 2660.0;
        QTest::newRow("up first") << QByteArray(R"({"up": 2661, "long": 2660})") << -1 << 2661.0;
        QTest::newRow("longLine as text")
            << QByteArray(R"({"longLine": "2662.5"})") << -1 << 2662.5;
    }

    void trendAway() {
        QFETCH(QByteArray, text);
        QFETCH(int, on);
        QFETCH(double, up);
        const auto t = TrendAwayInfo::parse(json(text.constData()));
        QVERIFY(t);
        // The column has three states: -1 for no value, 0 for false and 1 for true.
        QCOMPARE(t->on, on < 0 ? std::nullopt : std::optional<bool>(on == 1));
        QCOMPARE(t->up, up < 0 ? std::nullopt : std::optional<double>(up));
    }

    void trendAwayFieldsAndShapes() {
        const auto t = TrendAwayInfo::parse(
            json(R"({"short": 2640, "threshold": "3", "atr14": 11, "floor": 2, "atrMult": 0.5})"));
        // The expected record is filled by position: two empty members, then short, threshold,
        // atr14, floor and atrMult in that order, so reordering the struct's members breaks this
        // line. The parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(*t, (TrendAwayInfo{std::nullopt, std::nullopt, 2640.0, 3.0, 11.0, 2.0, 0.5}));
        // An empty object gives a record with nothing set, while a number or null gives no record.
        QCOMPARE(TrendAwayInfo::parse(json("{}")), TrendAwayInfo{});
        QVERIFY(!TrendAwayInfo::parse(json("3")));
        QVERIFY(!TrendAwayInfo::parse(json("null")));
    }
};

// The generated moc file follows because the test class is defined in this .cpp; without it the
// slots would have no meta-object to be found through.
QTEST_GUILESS_MAIN(TestDayRecords)
#include "tst_dayrecords.moc"

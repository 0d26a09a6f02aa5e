/*
 * Checks how the text of a dashboard answer becomes a DashboardData, using short inline texts and
 * two fixture files. JsonRead::parse gives the JSON value, with anything nested too deep replaced
 * by null, or an error with an offset; JsonRead::decode gives the record, and the tests look at
 * which fields survived. Two tests start from built values instead: FeedBound::cut shortens a feed
 * in place, and DashboardData::fillingShared takes lists from an earlier answer. Expected syntax
 * errors are not written out but asked of Qt's own parser. The tests share no state, so they can
 * run in any order.
 */
#include "model/dashboarddata.h"
#include "model/feedbound.h"
#include "model/jsonread.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

namespace {

// Reads a file from the model test data and decodes it. A missing or refused file ends the program
// through qFatal, because QVERIFY leaves its function with a bare return and so cannot be used
// where a DashboardData has to be returned.
DashboardData fixture(const char* name) {
    QFile file(QStringLiteral(QM_TEST_DATA_DIR "/model/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    const auto d = JsonRead::decode<DashboardData>(file.readAll());
    if (!d.value)
        qFatal("fixture %s: %s", name, qPrintable(d.error));
    return *d.value;
}

// Dereferences the result unchecked, so the text must be one that decodes, which means a JSON
// object. Text that may be refused goes to JsonRead::decode directly.
DashboardData decoded(const QByteArray& text) {
    return *JsonRead::decode<DashboardData>(text).value;
}

// Sets the name alone; the other fields keep their defaults, which is enough where only the number
// of files is compared.
LogFile logFile(const char* name) {
    LogFile f;
    f.name = QString::fromLatin1(name);
    return f;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name. That test then runs once per row, and QFETCH finds a column by its name
// and exact type, so a renamed slot or column has to change on both sides.
class TestDashboardData : public QObject {
    Q_OBJECT

private slots:
    // A long feed keeps the newest rows of each group, in the server's order, whichever order
    // the server wrote them in; rows equal in time and index keep the server's order.
    void feedCutKeepsTheNewest_data() {
        QTest::addColumn<QStringList>("rows"); // "tk idx cat" per row, messages m0, m1, ...
        QTest::addColumn<QStringList>("kept");
        // Makes n rows one minute apart, all with index 0. The minute fills the single digit after
        // 10:0, so n must stay at 10 or below for the times to be well formed. With n = 6 and
        // oldestFirst false they run from 10:05 down to 10:00.
        const auto times = [](int n, bool oldestFirst, const QString& tail) {
            QStringList rows;
            for (int i = 0; i < n; ++i)
                rows << QStringLiteral("10:0%1 0 %2").arg(oldestFirst ? i : n - 1 - i).arg(tail);
            return rows;
        };
        // The test keeps three rows per group, so of 10:00 to 10:05 the last three stay. The next
        // row sends the same times reversed, where the newest three are the first ones sent.
        QTest::newRow("oldest first") << times(6, true, "entries") << QStringList{"m3", "m4", "m5"};
        QTest::newRow("newest first")
            << times(6, false, "entries") << QStringList{"m0", "m1", "m2"};
        // With equal times the higher index counts as newer, so the rows with 3, 4 and 5 stay.
        QTest::newRow("one time, index rising")
            << QStringList{"10:00 1 entries", "10:00 2 entries", "10:00 3 entries",
                           "10:00 4 entries", "10:00 5 entries"}
            << QStringList{"m2", "m3", "m4"};
        // Nothing tells these rows apart, and then the ones sent first win: m0 to m2 stay, not the
        // last three.
        QTest::newRow("one time and index: the server's order")
            << QStringList{"10:00 1 entries", "10:00 1 entries", "10:00 1 entries",
                           "10:00 1 entries", "10:00 1 entries"}
            << QStringList{"m0", "m1", "m2"};
        // The limit applies to each group by itself: entries are m0, m2, m4, m6 and lose m0,
        // refusals are m1, m3, m5, m7 and lose m1. The six that stay are still interleaved as
        // sent.
        QTest::newRow("two groups interleaved, oldest first")
            << QStringList{"10:00 0 entries",  "10:01 0 refusals", "10:02 0 entries",
                           "10:03 0 refusals", "10:04 0 entries",  "10:05 0 refusals",
                           "10:06 0 entries",  "10:07 0 refusals"}
            << QStringList{"m2", "m3", "m4", "m5", "m6", "m7"};
        // The newest times are 10:05, 10:03 and 10:02, which are m1, m4 and m3. Choosing by time
        // must not reorder them, so m1 still comes first although it is the newest.
        QTest::newRow("one row out of order")
            << QStringList{"10:00 0 entries", "10:05 0 entries", "10:01 0 entries",
                           "10:02 0 entries", "10:03 0 entries"}
            << QStringList{"m1", "m3", "m4"};
    }
    void feedCutKeepsTheNewest() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, kept);
        std::vector<FeedItem> feed;
        for (const QString& row : rows) {
            const QStringList parts = row.split(u' ');
            FeedItem item;
            item.tk = parts[0];
            item.idx = parts[1].toLongLong();
            item.cat = parts[2];
            // The size before the push is the row's position, which gives the m0, m1, ... that the
            // kept column refers to.
            item.msg = QStringLiteral("m%1").arg(feed.size());
            feed.push_back(item);
        }
        // The cut changes feed itself and returns the counts taken before it. rowsIn over the
        // groups must therefore give the full number of rows, for example 8 for the interleaved
        // case, while the loop below sees only the 6 that were kept.
        const auto whole = FeedBound::cut(feed, 3);
        QVERIFY(whole);
        QCOMPARE(whole->rowsIn(FeedBound::viewGroups(std::nullopt, true)), qint64(rows.size()));
        QStringList msgs;
        for (const FeedItem& item : feed)
            msgs << *item.msg;
        QCOMPARE(msgs, kept);
    }

    // Many of these fields are optionals, and comparing an empty one with a plain value fails, so
    // one line checks both presence and value. Where a member is reached through ->, the outer
    // field must be there already.
    void fullAnswer() {
        const DashboardData d = fixture("daydata_full.json");
        QCOMPARE(d.empty, false);
        QCOMPARE(d.nowUtc, QStringLiteral("2025-03-14 09:30:05"));
        QCOMPARE(d.files->size(), std::size_t(2));
        QCOMPARE(d.files->at(0).label, QStringLiteral("сегодня"));
        QVERIFY(!d.files->at(1).label);
        QCOMPARE(d.limits->dayBalance, 50123.5);
        QCOMPARE(d.rows, qint64(812));
        QCOMPARE(d.live->cPos, qint64(1));
        QCOMPARE(d.levels->val, 2970.5);
        QCOMPARE(d.levels->atr, 6.2);
        QCOMPARE(d.levels->trendAway->up, 2996.0);
        QCOMPARE(d.trades->size(), std::size_t(2));
        // The identity joins idx, close time, direction, entry and net with bars. It begins with
        // idx because this trade has no instrument tag, and a whole price still gets its .0.
        QCOMPARE(d.trades->at(1).id(), QStringLiteral("2|2025-03-14 07:45:00|SHORT|2984.0|-22.5"));
        QCOMPARE(d.openTrade->filled, true);
        QCOMPARE(d.tickCost, 1.0);
        QCOMPARE(d.signals_->at(1).reason, QStringLiteral("spread too wide"));
        QCOMPARE(d.cards->signals_, qint64(2));
        QCOMPARE(d.alarms->size(), std::size_t(1));
        // An empty list is a value: locks must be present with no elements, which is not equal to
        // std::nullopt.
        QCOMPARE(d.locks, std::vector<Alarm>());
        QCOMPARE(d.concurrentWriters, std::vector<QString>{QStringLiteral("bot-1")});
        QCOMPARE(d.account->volume, qint64(1));
        QCOMPARE(d.recon->ok, true);
        QCOMPARE(d.stats->allTimeNet, 1840.25);
        // "guard" is read, "guard_" is not.
        QCOMPARE(d.guard_->state, QStringLiteral("ok"));
        QCOMPARE(d.guard_->recentRefusals->at(0).id(),
                 QStringLiteral("account mismatch|03-14 11:02"));
        QCOMPARE(d.feed->at(1).slNew, 2980.0);
        QCOMPARE(d.feedCounts->at(QStringLiteral("trade")), qint64(40));
        QCOMPARE(d.sessions->member(u"asia")->member(u"start")->string(), QStringLiteral("18:00"));
        QCOMPARE(d.longLevel, 2996.0);
        QCOMPARE(d.shortLevel, 2961.0);
        QCOMPARE(d.trendAwayThr, 3.0);
        QVERIFY(d.hasTrendLevels);
        QCOMPARE(d.instrument, QStringLiteral("MGC"));
        // Only the combined view sets this, never the wire.
        QVERIFY(!d.mergedInstruments);
    }

    // Each defect loses its own field and nothing else.
    void defectsStayLocal() {
        const DashboardData d = fixture("daydata_defects.json");
        QCOMPARE(d.nowUtc, QStringLiteral("2025-03-14 09:30:05"));
        QVERIFY(!d.atasRunning);
        QVERIFY(!d.rows);
        QVERIFY(!d.badRows);
        QVERIFY(!d.tick);
        QCOMPARE(d.tickCost, 1.0);
        QVERIFY(!d.files);
        QVERIFY(!d.live);
        // Limits is refused whole for one wrong value, so it can be here without maxLosses only if
        // that was null or missing. LevelsInfo, checked further down, reads field by field and
        // keeps val even when ok is unreadable.
        QVERIFY(d.limits && !d.limits->maxLosses);
        QCOMPARE(d.limits->dailyLoss, 500.0);
        QVERIFY(!d.trades);
        QCOMPARE(d.signals_->size(), std::size_t(1));
        QVERIFY(!d.alarms);
        QCOMPARE(d.warns->size(), std::size_t(1));
        QVERIFY(!d.stats);
        QVERIFY(!d.guard_);
        QVERIFY(!d.recon);
        QCOMPARE(d.account->balance, 50000.0);
        QCOMPARE(d.account->volume, qint64(2));
        QVERIFY(!d.feed);
        QVERIFY(!d.feedCounts);
        QVERIFY(!d.concurrentWriters);
        QVERIFY(d.levels && !d.levels->ok);
        QCOMPARE(d.levels->val, 2970.5);
        QVERIFY(!d.openTrade);
        QCOMPARE(d.cards->signals_, qint64(2));
        QVERIFY(!d.atr14);
        QCOMPARE(d.trendAwayThr, 3.5);
        QVERIFY(!d.longLevel);
        QVERIFY(d.hasTrendLevels);
        QVERIFY(!d.sessions);
        QCOMPARE(d.instrument, QStringLiteral("GC"));
    }

    void emptyObjectHasNothing() {
        // Comparing with a default-built record catches a decoder that fills in something the text
        // never held.
        QCOMPARE(decoded("{}"), DashboardData{});
        QVERIFY(!decoded("{}").hasTrendLevels);
    }

    void trendLevels_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("hasTrendLevels");
        QTest::addColumn<double>("shortLevel"); // -1: no value
        // The flag follows the presence of the longLevel or shortLevel key, not a readable value:
        // null and [1] both give true with no level. The threshold and the ATR alone leave it
        // false. A level sent as text is read as a number.
        QTest::newRow("longLevel null") << QByteArray(R"({"longLevel": null})") << true << -1.0;
        QTest::newRow("shortLevel as text")
            << QByteArray(R"({"shortLevel": "7.5"})") << true << 7.5;
        QTest::newRow("shortLevel unreadable")
            << QByteArray(R"({"shortLevel": [1]})") << true << -1.0;
        QTest::newRow("only threshold and ATR")
            << QByteArray(R"({"trendAwayThr": 3, "atr14": 5})") << false << -1.0;
    }

    void trendLevels() {
        QFETCH(QByteArray, text);
        QFETCH(bool, hasTrendLevels);
        QFETCH(double, shortLevel);
        const DashboardData d = decoded(text);
        QCOMPARE(d.hasTrendLevels, hasTrendLevels);
        // Turns the table's -1 into std::nullopt, so a negative level cannot be expected through
        // this column.
        QCOMPARE(d.shortLevel, shortLevel < 0 ? std::nullopt : std::optional<double>(shortLevel));
        // Holds for each row: longLevel is null in the first and absent from the others.
        QVERIFY(!d.longLevel);
    }

    void onlyAnObjectDecodes() {
        // The first three texts are valid JSON of the wrong shape, and the last breaks off after a
        // key. Both kinds must give a message and no value. QVERIFY2 prints the text, as a loop
        // has no row name to tell which one failed.
        for (const QByteArray& text :
             {QByteArray("[]"), QByteArray("null"), QByteArray("\"x\""), QByteArray("{\"a\":")}) {
            const auto d = JsonRead::decode<DashboardData>(text);
            QVERIFY2(!d.value, text.constData());
            QVERIFY(!d.error.isEmpty());
        }
    }

    // Values nested past what any answer uses become null: the rest of the answer still reads,
    // while brackets inside strings and well-formed nesting are left alone.
    void deepNestingStaysLocal_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("reads");
        // The depth counts arrays only: nested(2) gives [[1]], and the object of the answer around
        // it adds one more level.
        const auto nested = [](int depth, const QByteArray& inner = "1") {
            return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
        };
        QTest::newRow("unknown field 100,000 deep")
            << R"({"status": "RUN", "x": )" + nested(100000) + R"(, "tick": 0.1})" << true;
        // The string holds 5000 opening brackets, an escaped quote and one more bracket. A reader
        // that took the escaped quote for the end of the string would count that last bracket as
        // nesting.
        QTest::newRow("brackets in strings")
            << "{\"status\": \"RUN\", \"x\": \"" + QByteArray(5000, '[') + "\\\"[\", \"tick\": 0.1}"
            << true;
        QTest::newRow("64 deep kept") << R"({"status": "RUN", "x": )" + nested(63) + "}" << true;
        // Cutting deep values does not excuse broken text: brackets that are never closed still
        // refuse the whole answer.
        QTest::newRow("cut off inside the deep value")
            << R"({"status": "RUN", "x": )" + QByteArray(3000, '[') << false;
    }
    void deepNestingStaysLocal() {
        QFETCH(QByteArray, text);
        QFETCH(bool, reads);
        const auto d = JsonRead::decode<DashboardData>(text);
        QCOMPARE(d.value.has_value(), reads);
        if (reads)
            QCOMPARE(d.value->status, QStringLiteral("RUN"));
    }

    // The bound falls exactly at the 64th level wherever the value starts in the text, and only
    // brackets outside strings count: strings before it hold brackets, escaped quotes, escaped
    // backslashes and multi-byte text, in every length up to two 16-byte blocks.
    void nestingBoundIsExact_data() {
        QTest::addColumn<QByteArray>("unit"); // repeated 0 to 33 times in a string before the value
        QTest::addColumn<QByteArray>("tail"); // closes that string's text
        QTest::addColumn<int>("depth");       // arrays nested under the answer's object
        QTest::newRow("letters, 63 deep") << QByteArray("a") << QByteArray() << 63;
        QTest::newRow("letters, 64 deep") << QByteArray("a") << QByteArray() << 64;
        QTest::newRow("brackets, 63 deep") << QByteArray("[{") << QByteArray() << 63;
        QTest::newRow("closing brackets, 64 deep") << QByteArray("]}") << QByteArray() << 64;
        // The backslash keeps the quote from ending the string, so the bracket after it is still
        // text.
        QTest::newRow("escaped quote, brackets") << QByteArray("\\\"[") << QByteArray() << 63;
        // Here the closing quote follows an escaped backslash and does end the string. A reader
        // that looked only at the byte before the quote would run on into x.
        QTest::newRow("escaped backslash last") << QByteArray("[") << QByteArray("\\\\") << 63;
        QTest::newRow("escaped backslash, 64 deep")
            << QByteArray("\\\\[") << QByteArray("\\\\") << 64;
        QTest::newRow("escaped quote, 64 deep") << QByteArray("a") << QByteArray("\\\"") << 64;
        // The letter takes two bytes in UTF-8, so each repeat moves the value by three bytes.
        QTest::newRow("Cyrillic") << QByteArray("щ[") << QByteArray() << 64;
    }
    void nestingBoundIsExact() {
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, tail);
        QFETCH(int, depth);
        // Each repeat moves the start of x by the length of the unit. With the one-byte unit it
        // starts at 34 neighbouring offsets, so each position within a 16-byte block is met.
        for (int repeat = 0; repeat <= 33; ++repeat) {
            const QByteArray text = "{\"pad\": \"" + unit.repeated(repeat) + tail +
                                    "\", \"x\": " + QByteArray(depth, '[') + "1" +
                                    QByteArray(depth, ']') + "}";
            // The walk below needs the JSON tree itself, so this calls parse and not decode.
            const auto parsed = JsonRead::parse(text);
            QVERIFY2(parsed.value, qPrintable(parsed.error));
            QJsonValue v = parsed.value->toObject().value(QLatin1StringView("x"));
            int arrays = 0;
            // Steps into the first element until it is no array. At depth 63 it passes 63 arrays
            // and ends at 1; at depth 64 the innermost array has been replaced, so it again passes
            // 63 and ends at null.
            for (; v.isArray(); v = v.toArray().at(0))
                ++arrays;
            // With the answer's object, 64 levels are kept; a deeper value becomes null.
            QCOMPARE(arrays, 63);
            QCOMPARE(v, depth > 63 ? QJsonValue(QJsonValue::Null) : QJsonValue(1));
        }
    }

    // Malformed text deep inside a value refuses the answer as it does anywhere else, and the
    // offset is told in the answer as sent. At these depths Qt reads the whole answer itself:
    // the refusal must be the one it gives.
    void deepMalformedRefused_data() {
        QTest::addColumn<QByteArray>("text");
        const auto nested = [](int depth, const QByteArray& inner) {
            return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
        };
        const QByteArray head = R"({"status": "RUN", "x": )";
        QTest::newRow("bad literal and trailing comma 70 deep")
            << head + nested(69, R"({"a":tru, })") + R"(, "tick": 0.1})";
        QTest::newRow("two values where one belongs, 200 deep") << head + nested(200, "1 2") + "}";
        QTest::newRow("missing colon 70 deep") << head + nested(69, R"({"a" 1})") + "}";
        // Both values lie past the bound and are cut, but that must not hide that no comma stands
        // between them.
        QTest::newRow("missing comma between two cut values")
            << head + "[" + nested(70, "1") + nested(70, "1") + "]}";
        // Two faults in one text: the missing comma comes before the @, and the one met first is
        // the one to report.
        QTest::newRow("missing comma before a malformed deep value")
            << head + "[" + nested(70, "1") + nested(70, "@") + "]}";
        QTest::newRow("second of two deep values malformed")
            << head + "[" + nested(70, "1") + ", " + nested(70, "[1,]") + "]}";
        // The object and 62 arrays make 63 levels and the next brace is the 64th, so {"a": 1} is
        // past the bound and stands in the place of a key. Putting null there would not make the
        // text valid.
        QTest::newRow("deep value where a key belongs")
            << R"({"x": )" + QByteArray(62, '[') + R"({{"a": 1}: 2})" + QByteArray(62, ']') + "}";
        QTest::newRow("fault after a deep value") << head + nested(100, "1") + R"(, "tick": 0.1,})";
        QTest::newRow("fault before a deep value") << R"({"a": tru, "x": )" + nested(70, "1") + "}";
        // The ? stands where the colon belongs, right before the first bracket past the bound, so
        // the fault is outside the cut value but touches it.
        QTest::newRow("fault just before a deep value") << R"({"x": )" + QByteArray(62, '[') +
                                                               "{\"b\"?" + nested(3, "1") + "}" +
                                                               QByteArray(62, ']') + "}";
        QTest::newRow("cut off 100 deep") << head + QByteArray(100, '[') + "1";
        QTest::newRow("string left open 70 deep") << head + QByteArray(70, '[') + "\"abc";
        QTest::newRow("closing brackets swapped 70 deep")
            << head + QByteArray(70, '[') + "1}" + QByteArray(69, ']') + "}";
        // The only row that does not begin with a brace, so it takes the other branch of the test.
        QTest::newRow("scalar answer followed by a deep value") << "1 " + nested(70, "1");
    }
    void deepMalformedRefused() {
        QFETCH(QByteArray, text);
        QJsonParseError qt;
        // QJsonDocument::fromJson takes only an object or an array at the top, so other text is
        // wrapped in an array to learn Qt's error for it. The added bracket moves each position by
        // one, which the decrement takes back.
        if (text.startsWith('{')) {
            QJsonDocument::fromJson(text, &qt);
        } else {
            QJsonDocument::fromJson("[" + text + "]", &qt);
            --qt.offset;
        }
        // If Qt accepted the text, there would be no error to compare with, so a badly written row
        // fails here.
        QVERIFY(qt.error != QJsonParseError::NoError);
        const auto told = [&](int offset) {
            return QStringLiteral("%1 at offset %2").arg(qt.errorString()).arg(offset);
        };
        const auto parsed = JsonRead::parse(text);
        QVERIFY(!parsed.value);
        QCOMPARE(parsed.error, told(qt.offset));
        // A byte-order mark is part of the answer: the offset counts it.
        QCOMPARE(JsonRead::parse("\xEF\xBB\xBF" + text).error, told(qt.offset + 3));
        // The fault sits in a field the record does not use, and still the whole answer is
        // refused.
        QVERIFY(!JsonRead::decode<DashboardData>(text).value);
    }

    // Beyond the depth Qt reads at all, a fault is still found and told where reading the whole
    // answer would tell it: as Qt tells it with the same bytes around it.
    void faultFarBeyondQtsDepth() {
        const QByteArray head = R"({"status": "RUN", "x": )" + QByteArray(5000, '[');
        const QByteArray text = head + "tru" + QByteArray(5000, ']') + "}";
        QJsonParseError qt;
        QJsonDocument::fromJson("[[tru]]", &qt);
        const auto parsed = JsonRead::parse(text);
        QVERIFY(!parsed.value);
        // In the short probe tru starts at index 2, in the real text at head.size(), so Qt's
        // offset moves by the difference. head is 23 bytes and 5000 brackets, which puts tru at
        // 5023.
        QCOMPARE(parsed.error, QStringLiteral("%1 at offset %2")
                                   .arg(qt.errorString())
                                   .arg(head.size() - 2 + qt.offset));
    }

    // One object nested 5,000 deep inside an unknown field.
    void deepObjects() {
        // tick comes after the 5000 closing braces, so reading 0.5 shows that the reader found the
        // end of the cut value and went on with the next key.
        QByteArray text = R"({"status": "RUN", "x": )";
        for (int i = 0; i < 5000; ++i)
            text += R"({"a": )";
        text += "1" + QByteArray(5000, '}') + R"(, "tick": 0.5})";
        const auto d = JsonRead::decode<DashboardData>(text);
        QVERIFY2(d.value, qPrintable(d.error));
        QCOMPARE(d.value->tick, 0.5);
    }

    void fillingShared_data() {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("withPrevious");
        QTest::addColumn<int>("files");  // -1: no value
        QTest::addColumn<int>("feed");   // -1: no value
        QTest::addColumn<int>("counts"); // -1: no value
        // The previous answer has 2 files, 1 feed row and 1 count, so 2, 1, 1 means that all three
        // were kept. An empty list is a value and replaces the old one, giving 0. Null, or a list
        // refused for a wrong element, counts as nothing sent.
        QTest::newRow("nothing new, kept") << QByteArray("{}") << true << 2 << 1 << 1;
        QTest::newRow("empty lists replace")
            << QByteArray(R"({"files": [], "feed": [], "feedCounts": {}})") << true << 0 << 0 << 0;
        QTest::newRow("null and rejected keep")
            << QByteArray(R"({"files": null, "feed": [{"idx": "x"}], "feedCounts": {"a": "1"}})")
            << true << 2 << 1 << 1;
        // Only files was sent, so it goes from 2 to 1 while the other two still come from the
        // previous answer.
        QTest::newRow("each on its own")
            << QByteArray(R"({"files": [{"name": "n.csv"}]})") << true << 1 << 1 << 1;
        QTest::newRow("no previous") << QByteArray("{}") << false << -1 << -1 << -1;
    }

    void fillingShared() {
        QFETCH(QByteArray, next);
        QFETCH(bool, withPrevious);
        QFETCH(int, files);
        QFETCH(int, feed);
        QFETCH(int, counts);
        DashboardData previous;
        previous.files = std::vector<LogFile>{logFile("a.csv"), logFile("b.csv")};
        previous.feed = std::vector<FeedItem>{FeedItem{}};
        previous.feedCounts = std::map<QString, qint64>{{QStringLiteral("all"), 1}};
        previous.status = QStringLiteral("old");
        const DashboardData n = decoded(next);
        const DashboardData d = DashboardData::fillingShared(
            n, withPrevious ? std::optional<DashboardData>(previous) : std::nullopt);
        // Tells a missing list, -1, from an empty one, 0. The auto parameter lets it take the
        // vectors as well as the map.
        auto size = [](const auto& list) { return list ? int(list->size()) : -1; };
        QCOMPARE(size(d.files), files);
        QCOMPARE(size(d.feed), feed);
        QCOMPARE(size(d.feedCounts), counts);
        QVERIFY(!d.status); // nothing else is carried over
    }
};

// Makes a main without a GUI application. The moc output is included after it because the Q_OBJECT
// class is defined in a .cpp, and its meta-object code has to be compiled along with it.
QTEST_GUILESS_MAIN(TestDashboardData)
#include "tst_dashboarddata.moc"

/*
 * Checks how a JSON payload becomes an InfoData with its time, calendar, news and background
 * parts. The tests go from a complete payload to faulty ones, where a bad value removes the block
 * around it and leaves the other blocks readable, and then to bodies that are no object, which
 * fail as a whole. The last test covers the identity texts built from an item's fields. Bodies are
 * written as JSON text and go through JsonRead::decode, except for single items, which go straight
 * to their own fromJson().
 */
#include "payloadjson.h"

#include "model/infodata.h"
#include "model/jsonread.h"

#include <QTest>

class TestInfoData : public QObject {
    Q_OBJECT

private slots:
    // The body also has the key "other", which no field takes up; decoding has to succeed in spite
    // of it.
    void decodesBlocks() {
        const auto decoded = JsonRead::decode<InfoData>(R"({
            "nowMs": 1735826700000,
            "calendar": {"status": "ok", "refreshedMs": 1735826000000, "impRule": "2+",
                         "items": [{"ms": 1735826700000, "eventName": "CPI", "imp": 3,
                                    "gold": true, "url": "https:\/\/example.org/cpi"}]},
            "news": {"status": "ok", "errors": ["feed down"],
                     "items": [{"ms": 1, "src": "Fed", "title": "Statement",
                                "link": "https:\/\/example.org/n"}]},
            "background": {"items": [{"root": "GC", "day": "2025-01-02", "gap": -3.5,
                                      "daysInMean": 20}]},
            "other": 5})");
        // QVERIFY2 leaves the function on failure, so the dereference below is reached only with a
        // value.
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        const InfoData& info = *decoded.value;
        QCOMPARE(info.nowMs, 1735826700000);
        QCOMPARE(info.calendar->impRule, QStringLiteral("2+"));
        const CalendarItem& event = info.calendar->items->at(0);
        QCOMPARE(event.imp, 3);
        QCOMPARE(event.gold, true);
        // The identity joins time and name with "|", so two events at the same time stay distinct
        // if their names differ.
        QCOMPARE(event.id(), QStringLiteral("1735826700000|CPI"));
        QCOMPARE(info.news->errors, std::vector<QString>{QStringLiteral("feed down")});
        QCOMPARE(info.news->items->at(0).id(), QStringLiteral("1|Fed|Statement"));
        const BackgroundItem& gc = info.background->items->at(0);
        QCOMPARE(gc.root, QStringLiteral("GC"));
        QCOMPARE(gc.gap, -3.5);
        QCOMPARE(gc.daysInMean, 20.0);
    }

    // Each key stands alone: a fault costs at most the block (or the time) it lies in.
    void faultCostsOnlyItsBlock_data() {
        // The four Boolean columns say which parts must be present after decoding; the values
        // themselves are not compared.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("nowMs");
        QTest::addColumn<bool>("calendar");
        QTest::addColumn<bool>("news");
        QTest::addColumn<bool>("background");
        // Three blocks without a fault, so that in the rows using them only the time can go wrong.
        const QByteArray blocks = R"("calendar": {"items": []}, "news": {"items": []},
                                     "background": {"items": []})";
        QTest::newRow("empty object") << QByteArray("{}") << false << false << false << false;
        QTest::newRow("all valid")
            << "{\"nowMs\": 5, " + blocks + "}" << true << true << true << true;
        QTest::newRow("time as text")
            << "{\"nowMs\": \"x\", " + blocks + "}" << false << true << true << true;
        QTest::newRow("fractional time")
            << "{\"nowMs\": 5.5, " + blocks + "}" << false << true << true << true;
        // The first item is fine and the second has text for a number. The bad item is not
        // skipped: the whole calendar goes, while time, news and background stay.
        QTest::newRow("importance as text")
            << QByteArray(R"({"nowMs": 5, "calendar": {"items": [{"ms": 1}, {"imp": "3"}]},
                             "news": {}, "background": {}})")
            << true << false << true << true;
        QTest::newRow("fractional importance")
            << QByteArray(R"({"calendar": {"items": [{"imp": 2.5}]}, "news": {}})") << false
            << false << true << false;
        // One number in the list of error texts is enough to lose the news block.
        QTest::newRow("error that is a number")
            << QByteArray(R"({"calendar": {}, "news": {"errors": ["a", 2]}, "background": {}})")
            << false << true << false << true;
        QTest::newRow("news entry time as text")
            << QByteArray(R"({"calendar": {}, "news": {"items": [{"ms": "1"}]}})") << false << true
            << false << false;
        QTest::newRow("background figure as text")
            << QByteArray(R"({"news": {}, "background": {"items": [{"gap": "1.5"}]}})") << false
            << false << true << false;
        QTest::newRow("block that is no object")
            << QByteArray(R"({"calendar": [], "news": "x", "background": 1})") << false << false
            << false << false;
        // Null acts differently by level: a null time or calendar counts as absent, but a null
        // "items" inside news leaves the news block present.
        QTest::newRow("null blocks")
            << QByteArray(R"({"nowMs": null, "calendar": null, "news": {"items": null}})") << false
            << false << true << false;
    }
    // Decoding must succeed for every row, even when all four parts are missing; a fault shows up
    // only as an empty optional.
    void faultCostsOnlyItsBlock() {
        QFETCH(QByteArray, body);
        const auto decoded = JsonRead::decode<InfoData>(body);
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        QTEST(decoded.value->nowMs.has_value(), "nowMs");
        QTEST(decoded.value->calendar.has_value(), "calendar");
        QTEST(decoded.value->news.has_value(), "news");
        QTEST(decoded.value->background.has_value(), "background");
    }

    // The counterpart to the test above: with no object at the top there are no keys to save, so
    // there is no value at all.
    void onlyANonObjectFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << QByteArray("[{}]");
        QTest::newRow("text") << QByteArray("\"info\"");
        QTest::newRow("not JSON") << QByteArray("{\"nowMs\": ");
    }
    void onlyANonObjectFails() {
        QFETCH(QByteArray, body);
        const auto decoded = JsonRead::decode<InfoData>(body);
        QVERIFY(!decoded.value);
        // A failure must also say why, as callers get nothing else from the result.
        QVERIFY(!decoded.error.isEmpty());
    }

    // Missing parts still take their place in the identity: an absent time is written as 0 and an
    // absent text as nothing, with the separators kept. An empty news entry therefore gives "0||".
    void itemIdentities_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("news");
        QTest::addColumn<QString>("id");
        QTest::newRow("event") << QByteArray(R"({"ms": 1735826700000, "eventName": "abc"})")
                               << false << "1735826700000|abc";
        QTest::newRow("event without time")
            << QByteArray(R"({"eventName": "NFP"})") << false << "0|NFP";
        QTest::newRow("event without name") << QByteArray(R"({"ms": 7})") << false << "7|";
        QTest::newRow("news entry")
            << QByteArray(R"({"ms": 2, "src": "ECB", "title": "Rates"})") << true << "2|ECB|Rates";
        QTest::newRow("empty news entry") << QByteArray("{}") << true << "0||";
    }
    void itemIdentities() {
        QFETCH(QByteArray, item);
        QFETCH(bool, news);
        const QJsonValue v = payloadJson(item);
        // The optional is dereferenced unchecked, so an `item` added to the table must be one its
        // reader accepts. `news` picks the reader.
        const QString id = news ? NewsItem::fromJson(v)->id() : CalendarItem::fromJson(v)->id();
        QTEST(id, "id");
    }
};

QTEST_GUILESS_MAIN(TestInfoData)
#include "tst_infodata.moc"

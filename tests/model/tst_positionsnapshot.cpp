/*
 * Checks how JSON text becomes a PositionSnapshot, either through JsonRead::decode on the raw body
 * or through fromJson on what payloadJson makes of it. The fields under test are optionals, so a
 * missing value stays distinct from zero or false. A body that is not an object gives no snapshot
 * at all, while a bad value inside an object costs only its own field. Qt Test runs a slot once
 * for each row added by the slot of the same name ending in _data.
 */
#include "payloadjson.h"

#include "model/jsonread.h"
#include "model/positionsnapshot.h"

#include <QTest>

class TestPositionSnapshot : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryKey() {
        const auto decoded = JsonRead::decode<PositionSnapshot>(R"({
            "nowUtc": "2025-03-14 09:30:05", "cPos": -2, "price": 2650.5,
            "priceAtUtc": "2025-03-14 09:30:04", "priceSource": "feed", "openPnl": -120.5,
            "portfolioAtUtc": "2025-03-14 09:30:00", "volume": 2, "avgPrice": 2651,
            "positionAtUtc": "2025-03-14 09:29:59", "lastHbAgeSec": 3,
            "lastHbUtc": "2025-03-14 09:30:02", "ghost": false, "beOn": true, "be": false,
            "trailOn": true, "trailActive": false, "trailMoves": 4, "trailActivatePts": 6.5,
            "trailAtrMult": 1.5, "slInit": 2660, "slMovedAt": "09:20", "account": "ACC-1",
            "dir": "short", "qty": 2, "entry": 2651, "sl": 2655, "tp": 2640, "filled": true,
            "openTk": "03-14 14:20", "openEt": "03-14 05:20", "tag": "rev", "inferredFlat": true})");
        // A failed QVERIFY2 leaves the slot at once, so the dereference below is reached only with
        // a value, and the decoder's own error text becomes the failure message.
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        const PositionSnapshot& s = *decoded.value;
        QCOMPARE(s.cPos, -2);
        QCOMPARE(s.price, 2650.5);
        QCOMPARE(s.priceSource, QStringLiteral("feed"));
        QCOMPARE(s.portfolioAtUtc, QStringLiteral("2025-03-14 09:30:00"));
        QCOMPARE(s.volume, 2);
        QCOMPARE(s.lastHbAgeSec, 3);
        QCOMPARE(s.lastHbUtc, QStringLiteral("2025-03-14 09:30:02"));
        // An empty optional does not equal false, so a dropped key would fail here instead of
        // passing as "not set".
        QCOMPARE(s.ghost, false);
        QCOMPARE(s.trailMoves, 4);
        QCOMPARE(s.trailAtrMult, 1.5);
        QCOMPARE(s.slMovedAt, QStringLiteral("09:20"));
        QCOMPARE(s.dir, QStringLiteral("short"));
        QCOMPARE(s.qty, 2);
        QCOMPARE(s.filled, true);
        QCOMPARE(s.openEt, QStringLiteral("03-14 05:20"));
        QCOMPARE(s.tag, QStringLiteral("rev"));
        // The payload says true for this key, so the check fails as soon as the decoder starts
        // reading it.
        QVERIFY(!s.inferredFlat); // never taken from the wire
    }

    void emptyObjectHasNothing() {
        const auto s = PositionSnapshot::fromJson(payloadJson("{}"));
        QVERIFY(s);
        // An object without keys is a success and equals a default-constructed snapshot; it is not
        // treated as an error.
        QCOMPARE(*s, PositionSnapshot{});
        QVERIFY(!s->inferredFlat);
    }

    void wholeNumbers_data() {
        // The value is raw JSON text pasted after the key, so the quotes in the "text" row are
        // part of the JSON and make it a string.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("whole") << QByteArray("3") << true << qint64(3);
        QTest::newRow("-2.0") << QByteArray("-2.0") << true << qint64(-2);
        QTest::newRow("1.9 cut toward zero") << QByteArray("1.9") << true << qint64(1);
        QTest::newRow("-1.9 cut toward zero") << QByteArray("-1.9") << true << qint64(-1);
        // A double cannot hold 2^63 - 1 and would round it up to 2^63, so this row passes only if
        // the integer is read without a detour through double.
        QTest::newRow("largest 64-bit")
            << QByteArray("9223372036854775807") << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest 64-bit")
            << QByteArray("-9223372036854775808") << true << std::numeric_limits<qint64>::min();
        // One past the largest qint64: the field must be left empty, not clamped to the maximum.
        // The expected number is ignored when present is false.
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << false << qint64(0);
        QTest::newRow("1e30") << QByteArray("1e30") << false << qint64(0);
        QTest::newRow("text") << QByteArray("\"1\"") << false << qint64(0);
        QTest::newRow("Boolean") << QByteArray("true") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
    }
    void wholeNumbers() {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(qint64, expected);
        // Every whole-number key follows the same rule.
        using Field = std::optional<qint64> PositionSnapshot::*;
        const std::pair<const char*, Field> fields[] = {
            {"cPos", &PositionSnapshot::cPos},
            {"volume", &PositionSnapshot::volume},
            {"lastHbAgeSec", &PositionSnapshot::lastHbAgeSec},
            {"trailMoves", &PositionSnapshot::trailMoves},
            {"qty", &PositionSnapshot::qty},
        };
        // With key "qty" and value "1.9" the body is {"qty": 1.9}, and the member pointer then
        // picks s.qty, which must hold 1.
        for (const auto& [key, field] : fields) {
            const auto s = PositionSnapshot::fromJson(
                payloadJson("{\"" + QByteArray(key) + "\": " + value + "}"));
            QVERIFY(s);
            QCOMPARE((*s).*field, present ? std::optional<qint64>(expected) : std::nullopt);
        }
    }

    // A wrong-typed key empties only its own field.
    void wrongTypeEmptiesOneField_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("emptied");
        QTest::newRow("price as text") << QByteArray(R"("price": "12.5")") << "price";
        QTest::newRow("filled as 1") << QByteArray(R"("filled": 1)") << "filled";
        QTest::newRow("nowUtc as number") << QByteArray(R"("nowUtc": 1741944605)") << "nowUtc";
        QTest::newRow("cPos as text") << QByteArray(R"("cPos": "1")") << "cPos";
        // Keys match by exact case, so "Price": 1 must not fill price, which the null leaves
        // empty.
        QTest::newRow("key in other letter case")
            << QByteArray(R"("Price": 1, "price": null)") << "price";
    }
    void wrongTypeEmptiesOneField() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, emptied);
        // The entry comes after the good values, so the tested key stands in the object twice and
        // the later one has to win: "price": 2650 followed by "price": "12.5" must leave price
        // empty.
        const auto s = PositionSnapshot::fromJson(payloadJson(
            R"({"nowUtc": "2025-03-14 09:30:05", "cPos": 1, "price": 2650, "filled": true,
                "sl": 2640, )" +
            entry + "}"));
        QVERIFY(s);
        QCOMPARE(s->nowUtc.has_value(), emptied != u"nowUtc");
        QCOMPARE(s->cPos.has_value(), emptied != u"cPos");
        QCOMPARE(s->price.has_value(), emptied != u"price");
        QCOMPARE(s->filled.has_value(), emptied != u"filled");
        // No row touches sl, so its value shows that the rest of the object is still read after a
        // bad key.
        QCOMPARE(s->sl, 2640.0);
    }

    void onlyANonObjectFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << QByteArray("[{}]");
        QTest::newRow("number") << QByteArray("42");
        QTest::newRow("null") << QByteArray("null");
    }
    void onlyANonObjectFails() {
        QFETCH(QByteArray, body);
        // Even an array holding a valid object is refused, and a top-level null is a failure,
        // unlike a null under a key.
        QVERIFY(!JsonRead::decode<PositionSnapshot>(body).value);
    }

    void inferredFlatTakesPartInEquality() {
        PositionSnapshot a;
        a.cPos = 1;
        PositionSnapshot b = a;
        QCOMPARE(a, b);
        // The two snapshots now differ in this flag alone, so equality has to include it or such a
        // change would go unnoticed.
        b.inferredFlat = true;
        QVERIFY(!(a == b));
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPositionSnapshot)
#include "tst_positionsnapshot.moc"

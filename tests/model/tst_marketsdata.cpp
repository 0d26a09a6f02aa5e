/*
 * Pins the strict decoding of the markets answer into MarketsData, with its rows and their spans.
 * Missing and null entries stay without a value, unknown keys are ignored, and one value of the
 * wrong type fails the whole decode with an error that begins with the path to it. The last slots
 * cover how a row gets its id and when two spans are equal and hash alike.
 */
#include "payloadjson.h"

#include "model/jsonread.h"
#include "model/marketsdata.h"

#include <QRegularExpression>
#include <QTest>

class TestMarketsData : public QObject {
    Q_OBJECT

private slots:
    void decodesWholeAnswer() {
        const auto decoded = JsonRead::decode<MarketsData>(R"({
            "nowMs": 1735826700000, "winStartMs": 1735800000000, "winEndMs": 1735900000000,
            "ctOffsetH": -6, "etOffsetH": -5.0, "globexOpen": true, "botSession": "asia",
            "rows": [
              {"key": "globex", "name": "Globex", "sub": "CME", "color": "1E88E5",
               "open": true, "nextMs": 1735844400000, "nextAction": "закрытие",
               "segments": [{"a": 1735800000000, "b": 1735844400000, "today": true}]},
              {"key": "asia", "segments": []},
              {"name": "Лондон", "segments": null}
            ],
            "overlap": {"a": 1, "b": 2}, "note": "n", "extra": {"ignored": [1]}})");
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        // A reference into decoded, which therefore has to outlive m and the row taken from it
        // below.
        const MarketsData& m = *decoded.value;
        QCOMPARE(m.nowMs, 1735826700000);
        // The answer has -6 without a decimal point; a whole number is a valid value for a field
        // read as double.
        QCOMPARE(m.ctOffsetH, -6.0);
        QCOMPARE(m.globexOpen, true);
        QCOMPARE(m.botSession, QStringLiteral("asia"));
        QCOMPARE(m.rows->size(), 3u);
        const MarketRow& globex = m.rows->at(0);
        QCOMPARE(globex.nextMs, 1735844400000);
        QCOMPARE(globex.nextAction, QStringLiteral("закрытие"));
        QCOMPARE(globex.segments, (std::vector<Span>{{1735800000000, 1735844400000, true}}));
        // An empty list and a null stay apart: "segments": [] gives an empty vector, null in the
        // third row gives no vector at all.
        QCOMPARE(m.rows->at(1).segments, std::vector<Span>{});
        QVERIFY(!m.rows->at(2).segments);
        // A span without "today" keeps it unset; it is not read as false.
        QCOMPARE(m.overlap, (Span{1, 2, std::nullopt}));
        QCOMPARE(m.note, QStringLiteral("n"));
    }

    void emptyObjectHasNoValues() {
        const auto decoded = JsonRead::decode<MarketsData>("{}");
        QVERIFY(decoded.value);
        // Comparing with a default-constructed MarketsData proves that decoding fills in no
        // defaults of its own.
        QCOMPARE(*decoded.value, MarketsData{});
    }

    // There is no tolerant level: one wrong value anywhere fails the whole answer, and the
    // decoder says where.
    void oneWrongValueFailsTheAnswer_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("where");
        // Indexes in the path count from 0, so the fault in the second row is reported under
        // rows[1].
        QTest::newRow("row time as text")
            << QByteArray(R"({"rows": [{"key": "asia"}, {"nextMs": "1735826700000"}]})")
            << "rows[1].nextMs";
        QTest::newRow("span flag as number")
            << QByteArray(R"({"rows": [{"segments": [{"a": 1, "today": 1}]}]})")
            << "rows[0].segments[0].today";
        // 1.5 is refused, not truncated to 1 as lenientInt would do.
        QTest::newRow("fractional span time")
            << QByteArray(R"({"rows": [{"segments": [{"a": 1.5}]}]})") << "rows[0].segments[0].a";
        QTest::newRow("row that is no object") << QByteArray(R"({"rows": [{}, 3]})") << "rows[1]";
        QTest::newRow("rows as object") << QByteArray(R"({"rows": {}})") << "rows";
        QTest::newRow("overlap as array") << QByteArray(R"({"overlap": []})") << "overlap";
        // 1e19 is above the largest 64-bit integer, about 9.22e18.
        QTest::newRow("time beyond 64 bits") << QByteArray(R"({"nowMs": 1e19})") << "nowMs";
        QTest::newRow("offset as text") << QByteArray(R"({"etOffsetH": "-5"})") << "etOffsetH";
        QTest::newRow("note as number") << QByteArray(R"({"note": 1})") << "note";
        QTest::newRow("open as text")
            << QByteArray(R"({"rows": [{"open": "true"}]})") << "rows[0].open";
        // The wrong value is the answer itself, so there is no path. Each text starts with the
        // empty string, which leaves this row checking that decoding fails with some error.
        QTest::newRow("top-level array") << QByteArray("[]") << "";
    }
    void oneWrongValueFailsTheAnswer() {
        QFETCH(QByteArray, body);
        QFETCH(QString, where);
        const auto decoded = JsonRead::decode<MarketsData>(body);
        QVERIFY(!decoded.value);
        QVERIFY(!decoded.error.isEmpty());
        QVERIFY2(decoded.error.startsWith(where), qPrintable(decoded.error));
    }

    void rowIdentity() {
        MarketRow row;
        row.key = QStringLiteral("globex");
        row.name = QStringLiteral("Globex");
        QCOMPARE(row.id(), QStringLiteral("globex"));
        // The name is still "Globex" here, so an empty result shows that a key which is set wins
        // even when empty. The name is used once the key has no value.
        row.key = QString(); // an empty key still names the row
        QCOMPARE(row.id(), QString());
        row.key.reset();
        row.name = QStringLiteral("Азия");
        QCOMPARE(row.id(), QStringLiteral("Азия"));

        // With neither key nor name each call makes up a new id, so code that needs the same id
        // twice has to keep the first result.
        row.name.reset();
        const QString first = row.id();
        const QString second = row.id();
        QVERIFY(first != second);
        // The id must be upper-case and without the braces that QUuid::toString() adds by default.
        static const QRegularExpression uuid(
            "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
        QVERIFY2(uuid.match(first).hasMatch(), qPrintable(first));
    }

    void spanEqualityAndHash_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same values") << QByteArray(R"({"a": 1, "b": 2, "today": true})")
                                     << QByteArray(R"({"today": true, "b": 2, "a": 1})") << true;
        QTest::newRow("both without today")
            << QByteArray(R"({"a": 1, "b": 2})") << QByteArray(R"({"a": 1, "b": 2, "today": null})")
            << true;
        QTest::newRow("missing today against false")
            << QByteArray(R"({"a": 1, "b": 2})")
            << QByteArray(R"({"a": 1, "b": 2, "today": false})") << false;
        QTest::newRow("missing start against 0")
            << QByteArray(R"({"b": 2})") << QByteArray(R"({"a": 0, "b": 2})") << false;
        QTest::newRow("other end")
            << QByteArray(R"({"a": 1, "b": 2})") << QByteArray(R"({"a": 1, "b": 3})") << false;
    }
    void spanEqualityAndHash() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(bool, equal);
        const auto a = Span::fromJson(payloadJson(left));
        const auto b = Span::fromJson(payloadJson(right));
        // Both must be present before they are dereferenced; comparing the optionals directly
        // would call two failed decodes equal.
        QVERIFY(a && b);
        QCOMPARE(*a == *b, equal);
        // Equal spans must hash alike under the same seed. Unequal spans may collide, so their
        // hashes are not compared.
        if (equal)
            QCOMPARE(qHash(*a, 7), qHash(*b, 7));
    }
};

QTEST_GUILESS_MAIN(TestMarketsData)
#include "tst_marketsdata.moc"

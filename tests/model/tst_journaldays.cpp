/*
 * Checks how the journal's JSON is read into days, runs and totals, and the number rule behind
 * figures such as profit. Reading is lenient: numbers may come as text and flags as 1 or "TRUE",
 * and a value that fits no rule leaves its own field empty without failing the payload. Lists are
 * stricter, as one element that is no object removes the whole list. The later tests call
 * journalDecimal() directly with finite, refused and non-finite input, and end with the identities
 * of runs and days.
 */
#include "payloadjson.h"

#include "model/journaldays.h"
#include "model/journaldecimal.h"
#include "model/jsonread.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

class TestJournalDays : public QObject {
    Q_OBJECT

private slots:
    // The body mixes the accepted spellings on purpose: counts as text and as a fraction, decimals
    // with a comma, flags as a number and as upper-case text.
    void decodesDaysRunsAndTotals() {
        const auto decoded = JsonRead::decode<JournalDays>(R"({
            "tradingDay": "2025-03-14", "nowTk": "03-14 19:00", "nowUtc": "2025-03-14 14:00:00",
            "days": [
              {"date": "2025-03-14", "signals": "3", "trades": 2.9, "wins": 1, "losses": 1,
               "pnl": "12,5", "drawdown": -40, "file": "decisions_20250314_010203.csv",
               "isLatest": 1,
               "runs": [{"name": "decisions_20250314_010203.csv", "label": "a",
                         "isLatest": "TRUE"},
                        {"name": "decisions_20250313_230000.csv", "isLatest": "yes"}]},
              {"date": "2025-03-13", "pnl": true, "runs": []}
            ],
            "totals": {"signals": 10, "pnl": "-0,75", "peak": 300.5, "tradingDay": "x"}})");
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        const JournalDays& j = *decoded.value;
        QCOMPARE(j.nowUtc, QStringLiteral("2025-03-14 14:00:00"));
        QCOMPARE(j.days->size(), 2u);
        const JournalDay& day = j.days->at(0);
        // The trailing underscore is needed because Qt defines `signals` as a macro.
        QCOMPARE(day.signals_, 3);
        // The fraction is cut off, not rounded: 2.9 gives 2.
        QCOMPARE(day.trades, 2);
        QCOMPARE(day.pnl, 12.5);
        QCOMPARE(day.drawdown, -40.0);
        QCOMPARE(day.isLatest, true);
        QCOMPARE(day.runs->size(), 2u);
        QCOMPARE(day.runs->at(0).isLatest, true);
        // "yes" is not an accepted flag. It leaves the field empty, which is not the same as
        // false.
        QVERIFY(!day.runs->at(1).isLatest);
        // A Boolean is no figure either: `true` must not turn into 1.
        QVERIFY(!j.days->at(1).pnl);
        // An empty list is present and empty, unlike a list dropped for a fault, which has no
        // value.
        QCOMPARE(j.days->at(1).runs, std::vector<JournalRun>{});
        QCOMPARE(j.totals->signals_, 10);
        QCOMPARE(j.totals->pnl, -0.75);
        QCOMPARE(j.totals->peak, 300.5);
    }

    // Every key on its own; a list is dropped whole when one element is no object.
    void faultsStayInTheirKey_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("days");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<bool>("tradingDay");
        QTest::newRow("empty object") << QByteArray("{}") << false << false << false;
        QTest::newRow("empty days") << QByteArray(R"({"days": []})") << true << false << false;
        // The number beside a good day costs the whole list, yet `tradingDay` in the same body
        // survives.
        QTest::newRow("day then number")
            << QByteArray(R"({"days": [{"date": "2025-03-14"}, 3], "tradingDay": "d"})") << false
            << false << true;
        QTest::newRow("null day") << QByteArray(R"({"days": [null]})") << false << false << false;
        QTest::newRow("totals as text")
            << QByteArray(R"({"totals": "x", "days": [], "tradingDay": "d"})") << true << false
            << true;
        // Leniency runs one way: figures may come as text, but a number is not turned into the
        // text of a date.
        QTest::newRow("trading day as number")
            << QByteArray(R"({"tradingDay": 20250314, "totals": {}})") << false << true << false;
    }
    void faultsStayInTheirKey() {
        QFETCH(QByteArray, body);
        const auto decoded = JsonRead::decode<JournalDays>(body);
        QVERIFY(decoded.value);
        QTEST(decoded.value->days.has_value(), "days");
        QTEST(decoded.value->totals.has_value(), "totals");
        QTEST(decoded.value->tradingDay.has_value(), "tradingDay");
    }

    void runsDroppedWholeInsideTheirDay() {
        // The same list rule one level down: "b" is no object, so `runs` is lost, while the day
        // and its `wins` remain.
        const auto day = JournalDay::fromJson(
            payloadJson(R"({"date": "2025-03-14", "runs": [{"name": "a"}, "b"], "wins": 2})"));
        QVERIFY(day);
        QVERIFY(!day->runs);
        QCOMPARE(day->wins, 2);
    }

    void onlyANonObjectFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("text") << QByteArray("\"days\"");
    }
    void onlyANonObjectFails() {
        QFETCH(QByteArray, body);
        QVERIFY(!JsonRead::decode<JournalDays>(body).value);
    }

    void decimalRule_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("expected"); // -999: no value
        // The column is a plain double and cannot be empty, so this number marks a refusal; -999
        // itself can therefore not be tested as a result.
        const double none = -999;
        QTest::newRow("whole number") << QByteArray("12") << 12.0;
        QTest::newRow("fraction") << QByteArray("-3.25") << -3.25;
        QTest::newRow("comma decimal") << QByteArray("\"12,5\"") << 12.5;
        QTest::newRow("negative comma") << QByteArray("\"-0,75\"") << -0.75;
        QTest::newRow("point decimal") << QByteArray("\"12.5\"") << 12.5;
        // The comma serves as the decimal mark, so this is 1.5 times 10 to the power of 2, or 150.
        QTest::newRow("plus and exponent") << QByteArray("\"+1,5e2\"") << 150.0;
        QTest::newRow("hexadecimal") << QByteArray("\"0x10\"") << 16.0;
        // strtod skips leading white space by itself, so refusing a blank, tab or line feed in
        // front takes a check of its own.
        QTest::newRow("blank before") << QByteArray("\" 12.5\"") << none;
        QTest::newRow("blank after") << QByteArray("\"12.5 \"") << none;
        QTest::newRow("tab before") << QByteArray("\"\\t12.5\"") << none;
        QTest::newRow("line feed before") << QByteArray("\"\\n12.5\"") << none;
        // Commas are decimal marks here, not separators of thousands. This text would have two
        // marks, and it is refused instead of being read in part as 1.234.
        QTest::newRow("grouped thousands") << QByteArray("\"1,234.50\"") << none;
        QTest::newRow("unit after") << QByteArray("\"12 USD\"") << none;
        QTest::newRow("empty text") << QByteArray("\"\"") << none;
        QTest::newRow("two signs") << QByteArray("\"+-inf\"") << none;
        QTest::newRow("infinity after a blank") << QByteArray("\" inf\"") << none;
        QTest::newRow("hexadecimal infinity") << QByteArray("\"0xinf\"") << none;
        QTest::newRow("hexadecimal with a second sign") << QByteArray("\"0x-1p99999\"") << none;
        // An exponent letter without digits is left over after the number, and text left over
        // means no value.
        QTest::newRow("hexadecimal without exponent digits") << QByteArray("\"0x1p\"") << none;
        QTest::newRow("Boolean") << QByteArray("true") << none;
        QTest::newRow("null") << QByteArray("null") << none;
        QTest::newRow("array") << QByteArray("[1]") << none;
    }
    void decimalRule() {
        // The device's locale writes "," as its decimal mark; the rule must not follow it.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QFETCH(QByteArray, value);
        QFETCH(double, expected);
        const auto n = journalDecimal(payloadJson(value));
        // Restored before the comparison, because a failing QCOMPARE leaves the function and the
        // Russian default would carry over into the tests that follow.
        QLocale::setDefault(saved);
        // Comparing optionals checks both whether there is a value and what it is.
        QCOMPARE(n, expected == -999 ? std::nullopt : std::optional<double>(expected));
    }

    // Unlike the other lenient readers, this rule keeps what strtod gives beyond the finite.
    void decimalRuleKeepsNonFinite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inf") << "inf" << inf;
        QTest::newRow("-Infinity") << "-Infinity" << -inf;
        QTest::newRow("+INF") << "+INF" << inf;
        // Beyond the largest double, about 1.8e308, the result is infinity and not a refusal.
        QTest::newRow("too large") << "1e999" << inf;
        QTest::newRow("too large, negative") << "-2,5e400" << -inf;
        QTest::newRow("nan") << "nan" << qQNaN();
        QTest::newRow("NaN with payload") << "NaN(12)" << qQNaN();
        // Too small for a double, so it becomes 0, which still counts as a value.
        QTest::newRow("too small is zero") << "1e-999" << 0.0;
        QTest::newRow("hexadecimal too large") << "0x1p99999" << inf;
        // The comma and the upper-case letters have to work in hexadecimal text too.
        QTest::newRow("hexadecimal too large, negative") << "-0X1,8P99999" << -inf;
        QTest::newRow("hexadecimal too small is zero") << "0x1p-99999" << 0.0;
    }
    void decimalRuleKeepsNonFinite() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const auto n = journalDecimal(QJsonValue(text));
        QVERIFY(n);
        // NaN is not equal to itself under ==, so it is tested by its kind and not by value.
        if (std::isnan(expected))
            QVERIFY(std::isnan(*n));
        else
            QCOMPARE(*n, expected);
    }

    void identities() {
        JournalRun run;
        // A run's identity is name, "|" and file, with a missing part left empty but the separator
        // kept.
        QCOMPARE(run.id(), QStringLiteral("|"));
        run.name = QStringLiteral("decisions_20250314_010203.csv");
        QCOMPARE(run.id(), QStringLiteral("decisions_20250314_010203.csv|"));
        run.file = QStringLiteral("f");
        QCOMPARE(run.id(), QStringLiteral("decisions_20250314_010203.csv|f"));

        JournalDay day;
        day.date = QStringLiteral("2025-03-14");
        QCOMPARE(day.id(), QStringLiteral("2025-03-14"));
        day.date.reset();
        // Without a date the day gets a 36-character text that is new on every call. Code that
        // needs a lasting key for such a day has to keep the first one.
        const QString first = day.id();
        QCOMPARE(first.size(), 36);
        QVERIFY(first != day.id());
    }
};

QTEST_GUILESS_MAIN(TestJournalDays)
#include "tst_journaldays.moc"

/*
 * Pins what the tolerant readers jsonNumber, jsonTime, lenientInt and lenientBool accept, and what
 * they treat as no value. The number and time readers get the bare JSON value; the integer and
 * Boolean readers look up a key, so their slots wrap each row's value in an object with the key
 * "k". In rows where "has" is false the expected value is a filler and is not compared. A locale
 * with a decimal comma is set before the tables run, so results that depend on the locale show up
 * as failures.
 */
#include "model/jsonread.h"
#include "model/lenient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>

namespace {

// One JSON value from its text (scalars included).
QJsonValue json(const char* text) {
    const auto parsed = JsonRead::parse(QByteArray(text));
    // A fixture that does not parse ends the process instead of turning into a row about some
    // other value.
    if (!parsed.value)
        qFatal("bad fixture %s", text);
    return *parsed.value;
}

// Builds the string value directly, not from JSON text, so tabs, line feeds and no-break spaces
// reach the reader without any JSON escaping.
QJsonValue str(const QString& text) {
    return QJsonValue(text);
}

} // namespace

class TestLenient : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the test functions. Two settings are needed: the C
    // locale governs functions such as strtod, the Qt default governs QLocale objects made without
    // arguments.
    void initTestCase() {
        // A decimal comma in the process or Qt locale must change nothing.
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void jsonNumber_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("expected");
        QTest::newRow("number") << json("12.5") << true << 12.5;
        // Blanks, tabs and the no-break space are dropped at both ends. The line feed rows below
        // give no value, so QString::trimmed() could not do this job: it would remove the line
        // feed too.
        QTest::newRow("text with blanks and tabs") << str(u"\t 12.5\u00a0\t"_qs) << true << 12.5;
        QTest::newRow("plus sign") << str("+3") << true << 3.0;
        QTest::newRow("exponent") << str("1e3") << true << 1000.0;
        QTest::newRow("leading point") << str(".5") << true << 0.5;
        QTest::newRow("trailing point") << str("5.") << true << 5.0;
        QTest::newRow("negative") << str("-2650.25") << true << -2650.25;
        QTest::newRow("hex") << str("0x10") << true << 16.0;
        // Hex 1.8 is 1 + 8/16 = 1.5, and p1 multiplies by 2 to the power 1, which with the sign
        // gives -3.
        QTest::newRow("hex fraction and exponent") << str("-0X1.8p1") << true << -3.0;
        QTest::newRow("underflow reads as zero") << str("1e-400") << true << 0.0;
        // The two ends of the range differ: a text too small for a double reads as 0, a text too
        // large gives no value instead of infinity.
        QTest::newRow("overflow") << str("1e400") << false << 0.0;
        QTest::newRow("hex overflow") << str("0x1p5000") << false << 0.0;
        QTest::newRow("comma decimal") << str("1,5") << false << 0.0;
        QTest::newRow("grouped") << str("1 234") << false << 0.0;
        QTest::newRow("unit") << str("12 USD") << false << 0.0;
        QTest::newRow("line feed after") << str("42\n") << false << 0.0;
        QTest::newRow("line feed before") << str("\n42") << false << 0.0;
        QTest::newRow("empty") << str("") << false << 0.0;
        QTest::newRow("blank") << str(" \t ") << false << 0.0;
        QTest::newRow("dash") << str("-") << false << 0.0;
        QTest::newRow("exponent without digits") << str("1e") << false << 0.0;
        QTest::newRow("hex prefix only") << str("0x") << false << 0.0;
        QTest::newRow("hex exponent without digits") << str("0x1p") << false << 0.0;
        QTest::newRow("double sign") << str("+-1") << false << 0.0;
        QTest::newRow("NaN") << str("NaN") << false << 0.0;
        QTest::newRow("Infinity") << str("Infinity") << false << 0.0;
        QTest::newRow("inf") << str("-inf") << false << 0.0;
        // These characters are the digits 4 and 2 in another script. QChar::isDigit accepts them,
        // so a check built on it would let them through.
        QTest::newRow("Arabic-Indic digits") << str(u"\u0664\u0662"_qs) << false << 0.0;
        QTest::newRow("false") << json("false") << false << 0.0;
        QTest::newRow("true") << json("true") << false << 0.0;
        QTest::newRow("null") << json("null") << false << 0.0;
        QTest::newRow("array") << json("[1]") << false << 0.0;
        // Undefined is what QJsonObject::value returns for a key that is not there.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false << 0.0;
    }

    void jsonNumber() {
        QFETCH(QJsonValue, value);
        QFETCH(bool, has);
        QFETCH(double, expected);
        // The leading :: is required, because inside the class the slot of the same name hides the
        // free function.
        const auto n = ::jsonNumber(value);
        QCOMPARE(n.has_value(), has);
        if (has)
            QCOMPARE(*n, expected);
        // The generic-value form agrees.
        QCOMPARE(::jsonNumber(std::optional<JSONValue>(JSONValue(value))), n);
    }

    void jsonTime_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("expected");
        const double t = 1714555800; // 2024-05-01 09:30:00 UTC
        QTest::newRow("seconds") << QJsonValue(t) << true << t;
        // 1714555800000 is divided by 1000, while 1e11 in the next row is still taken as seconds,
        // so the limit itself belongs to the seconds side.
        QTest::newRow("milliseconds") << QJsonValue(t * 1000) << true << t;
        QTest::newRow("exactly 1e11 stays seconds") << QJsonValue(1e11) << true << 1e11;
        QTest::newRow("milliseconds as text") << str("1714555800000") << true << t;
        QTest::newRow("fraction kept") << QJsonValue(1714555800500.0) << true << t + 0.5;
        QTest::newRow("negative") << QJsonValue(-5.0) << true << -5.0;
        QTest::newRow("server stamp") << str("2024-05-01T09:30:00Z") << true << t;
        QTest::newRow("server stamp, minutes") << str("2024-05-01 09:30") << true << t;
        // 09:30 at +05:00 is 04:30 UTC, hence 5 * 3600 = 18000 s less than t, plus the quarter
        // second. The next row goes the other way and adds 4.5 * 3600 = 16200 s.
        QTest::newRow("fraction and offset")
            << str("2024-05-01T09:30:00.250+05:00") << true << t - 5 * 3600 + 0.25;
        QTest::newRow("negative offset")
            << str("2024-05-01T09:30:00-04:30") << true << t + 4.5 * 3600;
        QTest::newRow("fraction, Z") << str("2024-05-01T09:30:00.125Z") << true << t + 0.125;
        QTest::newRow("words") << str("yesterday") << false << 0.0;
        QTest::newRow("offset without colon") << str("2024-05-01T09:30:00+0500") << false << 0.0;
        // A stamp without a zone is accepted above as UTC when it has no fraction; with a fraction
        // the zone must be given.
        QTest::newRow("no zone") << str("2024-05-01T09:30:00.5") << false << 0.0;
        QTest::newRow("empty fraction") << str("2024-05-01T09:30:00.Z") << false << 0.0;
        // 30 February must be refused, not carried over into March.
        QTest::newRow("bad day") << str("2024-02-30T09:30:00Z") << false << 0.0;
        QTest::newRow("bool") << json("true") << false << 0.0;
        QTest::newRow("null") << json("null") << false << 0.0;
    }

    void jsonTime() {
        QFETCH(QJsonValue, value);
        QFETCH(bool, has);
        QFETCH(double, expected);
        const auto s = ::jsonTime(value);
        QCOMPARE(s.has_value(), has);
        // QCOMPARE compares doubles with a relative tolerance of about 1e-12, which near 1.7e9 is
        // roughly 0.002 s, so a lost fraction of 0.125 s still fails the row.
        if (has)
            QCOMPARE(*s, expected);
    }

    void lenientInt_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("has");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("7") << json("7") << true << qint64(7);
        QTest::newRow("7.0") << json("7.0") << true << qint64(7);
        QTest::newRow("7.9 truncates") << json("7.9") << true << qint64(7);
        QTest::newRow("-3.9 truncates toward zero") << json("-3.9") << true << qint64(-3);
        // The nearest double to this number is 9223372036854775808, one past the range, so the
        // reader has to take the integer as it is and not go through a double.
        QTest::newRow("largest") << json("9223372036854775807") << true
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << json("-9223372036854775808") << true
                                  << std::numeric_limits<qint64>::min();
        QTest::newRow("text") << str("7") << true << qint64(7);
        QTest::newRow("text plus") << str("+7") << true << qint64(7);
        QTest::newRow("text minus") << str("-7") << true << qint64(-7);
        // Text is held to a stricter form here than in jsonNumber, which accepts leading blanks
        // and a decimal point: an optional single sign, then digits.
        QTest::newRow("text leading blank") << str(" 7") << false << qint64(0);
        QTest::newRow("text decimal") << str("7.0") << false << qint64(0);
        QTest::newRow("text empty") << str("") << false << qint64(0);
        QTest::newRow("text sign only") << str("+") << false << qint64(0);
        QTest::newRow("text double sign") << str("+-7") << false << qint64(0);
        QTest::newRow("text beyond 64 bits") << str("9223372036854775808") << false << qint64(0);
        // 1e20 lies above the 64-bit maximum of about 9.22e18 and gives no value; it is not
        // clamped to the maximum.
        QTest::newRow("1e20") << json("1e20") << false << qint64(0);
        QTest::newRow("true") << json("true") << false << qint64(0);
        QTest::newRow("null") << json("null") << false << qint64(0);
    }

    void lenientInt() {
        QFETCH(QJsonValue, value);
        QFETCH(bool, has);
        QFETCH(qint64, expected);
        const QJsonObject object{{"k", value}};
        const auto i = ::lenientInt(object, JsonRead::key("k"));
        QCOMPARE(i.has_value(), has);
        if (has)
            QCOMPARE(*i, expected);
    }

    void lenientBool_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("expected"); // -1 no value
        QTest::newRow("true") << json("true") << 1;
        QTest::newRow("false") << json("false") << 0;
        QTest::newRow("1") << json("1") << 1;
        QTest::newRow("5") << json("5") << 1;
        QTest::newRow("-1") << json("-1") << 1;
        QTest::newRow("0") << json("0") << 0;
        // Whole numbers other than 0 count as true, negative ones included, but a fraction is
        // neither true nor false.
        QTest::newRow("0.5") << json("0.5") << -1;
        QTest::newRow("TRUE") << str("TRUE") << 1;
        QTest::newRow("True") << str("True") << 1;
        QTest::newRow("text 1") << str("1") << 1;
        QTest::newRow("text false") << str("false") << 0;
        QTest::newRow("text 0") << str("0") << 0;
        QTest::newRow("yes") << str("yes") << -1;
        // Letter case is ignored in text, blanks are not.
        QTest::newRow("leading blank") << str(" true") << -1;
        QTest::newRow("empty") << str("") << -1;
        QTest::newRow("null") << json("null") << -1;
        QTest::newRow("object") << json("{}") << -1;
    }

    void lenientBool() {
        QFETCH(QJsonValue, value);
        QFETCH(int, expected);
        const QJsonObject object{{"k", value}};
        const auto b = ::lenientBool(object, JsonRead::key("k"));
        // -1 in the table means no value, so "expected >= 0" says whether there must be one.
        QCOMPARE(b.has_value(), expected >= 0);
        if (b)
            QCOMPARE(*b, expected == 1);
        QVERIFY(!::lenientBool(object, JsonRead::key("absent")));
    }
};

QTEST_GUILESS_MAIN(TestLenient)
#include "tst_lenient.moc"

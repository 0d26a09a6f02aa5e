/*
 * Checks two address helpers with table-driven Qt tests: hostOf reduces an optional text to a
 * lower-case host, and normalizedBaseURL tidies a typed address and swaps a retired host for the
 * default one. Each _data slot fills rows that QtTest feeds one by one to the slot of the same
 * name. Column names and types must therefore match the QFETCH calls.
 */
#include "client/baseurl.h"

#include <QTest>

// QtTest keeps table cells by metatype, so the optional must be declared as one, at global scope
// and before its first use as a column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Has a port of its own, so a row that expects it also proves that a typed port such as 9000 is
// dropped.
const QString defaultAddress = QStringLiteral("https://default.example:8443");
const QString zwsp = QString(QChar(0x200B));
const QString bom = QString(QChar(0xFEFF));
} // namespace

class TestBaseURL : public QObject {
    Q_OBJECT
private slots:
    void hostOfText_data();
    void hostOfText();
    void hostOfNoText();
    void normalized_data();
    void normalized();
};

void TestBaseURL::hostOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("host");
    // An empty optional means that no host was found, which differs from an optional holding an
    // empty text.
    const auto none = std::optional<QString>();
    const auto ip = std::optional<QString>(QStringLiteral("192.0.2.10"));
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("blanks") << QStringLiteral("  \t\n ") << none;
    QTest::newRow("scheme only") << QStringLiteral("https://") << none;
    QTest::newRow("everything") << QStringLiteral("  HTTPS://user:pw@192.0.2.10:8443/p?q=1#f \n")
                                << ip;
    QTest::newRow("scheme-relative") << QStringLiteral("//192.0.2.10/x") << ip;
    QTest::newRow("trailing dot") << QStringLiteral("192.0.2.10.") << ip;
    QTest::newRow("trailing dots") << QStringLiteral("192.0.2.10...") << ip;
    QTest::newRow("two ports") << QStringLiteral("192.0.2.10:80:90") << ip;
    QTest::newRow("backslash") << QStringLiteral("192.0.2.10\\path") << ip;
    QTest::newRow("two at signs") << QStringLiteral("a@b@192.0.2.10") << ip;
    QTest::newRow("inner blank and break") << QStringLiteral("192.0. 2.\n10") << ip;
    QTest::newRow("invisible characters") << zwsp + QStringLiteral("192.0") + bom + ".2.10" << ip;
    QTest::newRow("upper-case name")
        << QStringLiteral("Dash.Example.COM") << std::optional<QString>("dash.example.com");
    // The host ends at whichever of "?" and "/" comes first. Cutting at the slash alone would
    // leave "h.example?x=".
    QTest::newRow("query before path")
        << QStringLiteral("h.example?x=/y") << std::optional<QString>("h.example");
}

void TestBaseURL::hostOfText() {
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, host);
    QCOMPARE(hostOf(text), host);
}

void TestBaseURL::hostOfNoText() {
    QCOMPARE(hostOf(std::nullopt), std::nullopt);
}

void TestBaseURL::normalized_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Both macros must expand to string literals, as QStringLiteral accepts nothing else.
    const QString retired1 = QStringLiteral(QM_RETIRED_HOST_1);
    const QString retired2 = QStringLiteral(QM_RETIRED_HOST_2);
    QTest::newRow("host, port, path, blanks") << QStringLiteral("  192.0.2.10:8443/dash/ ")
                                              << QStringLiteral("https://192.0.2.10:8443/dash");
    QTest::newRow("http kept, slashes cut")
        << QStringLiteral("http://192.0.2.10///") << QStringLiteral("http://192.0.2.10");
    // Trimming slashes spares a bare scheme, which would otherwise shrink to "https:".
    QTest::newRow("scheme only") << QStringLiteral("https://") << QStringLiteral("https://");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks and invisible") << QStringLiteral(" ") + zwsp + bom + " \n" << QString();
    // Unlike hostOf, which drops inner blanks and lowers case, this keeps both in the path.
    QTest::newRow("inner blank and case kept") << QStringLiteral("https://192.0.2.10/a b/CaSe")
                                               << QStringLiteral("https://192.0.2.10/a b/CaSe");
    QTest::newRow("invisible removed inside")
        << QStringLiteral("https://192.0") + zwsp + ".2.10" << QStringLiteral("https://192.0.2.10");
    QTest::newRow("retired host") << QStringLiteral("https://") + retired1 << defaultAddress;
    // A retired host is recognised despite upper case, user, trailing dot and port, and the whole
    // address is replaced, path and query included.
    QTest::newRow("retired host dressed up")
        << QStringLiteral(" HTTP://user@") + retired2.toUpper() + ".:9000/x/?y#z" << defaultAddress;
    QTest::newRow("retired host without scheme") << retired1 + "/dash" << defaultAddress;
    // The whole host must match, so a subdomain of a retired name is kept.
    QTest::newRow("retired name as a suffix is not retired")
        << QStringLiteral("https://x.") + retired1 << QStringLiteral("https://x.") + retired1;
}

void TestBaseURL::normalized() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(normalizedBaseURL(typed, defaultAddress), expected);
}

QTEST_APPLESS_MAIN(TestBaseURL)
#include "tst_baseurl.moc"

#include "screens/journal/feedwindow.h"

#include "ui/tone.h"

#include <QtTest>

namespace {

FeedItem item(std::optional<QString> kind, std::optional<QString> msg) {
    FeedItem f;
    f.tk = QStringLiteral("12-13 14:05:09");
    f.et = QStringLiteral("12-13 04:05:09");
    f.kind = std::move(kind);
    f.msg = std::move(msg);
    return f;
}

} // namespace

using Heights = QHash<int, double>;

class TestFeedWindow : public QObject {
    Q_OBJECT
private slots:
    void rowIdentity();
    void windowHeight_data();
    void windowHeight();
    void captions_data();
    void captions();
    void moreBelowAndAccessibility_data();
    void moreBelowAndAccessibility();
    void headJump_data();
    void headJump();
    void rowTexts_data();
    void rowTexts();
};

void TestFeedWindow::rowIdentity() {
    FeedItem a = item(QStringLiteral("warn"), QStringLiteral("x"));
    a.idx = 42;
    QCOMPARE(FeedWindow::rowId(a, 3), QStringLiteral("i42"));
    // Without an index two equal rows still differ by their position.
    const FeedItem b = item(QStringLiteral("warn"), QStringLiteral("x"));
    QCOMPARE(FeedWindow::rowId(b, 0), QStringLiteral("12-13 14:05:09|12-13 04:05:09|warn|x|0"));
    QVERIFY(FeedWindow::rowId(b, 0) != FeedWindow::rowId(b, 1));
    QCOMPARE(FeedWindow::rowId(FeedItem{}, 2), QStringLiteral("||||2"));
}

void TestFeedWindow::windowHeight_data() {
    QTest::addColumn<Heights>("measured");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("height");

    QTest::newRow("no rows") << Heights{{0, 80}} << 0 << 1.0 << 0.0;
    QTest::newRow("one measured row") << Heights{{0, 61}} << 1 << 1.0 << 61.0;
    QTest::newRow("five unmeasured, standard text") << Heights{} << 5 << 1.0 << 5 * 94 + 2.0;
    QTest::newRow("smallest text") << Heights{} << 1 << 0.5 << 89.16;
    QTest::newRow("largest text") << Heights{} << 1 << 2.0 << 114.78;
    QTest::newRow("ratio not a number counts as 1") << Heights{} << 1 << qQNaN() << 94.0;
    QTest::newRow("seven rows: only the first five, mixed")
        << Heights{{0, 50}, {1, 60}, {4, 70}, {5, 999}, {6, 999}} << 7 << 1.0
        << 50 + 60 + 94 + 94 + 70 + 2.0;
}

void TestFeedWindow::windowHeight() {
    QFETCH(Heights, measured);
    QFETCH(int, count);
    QFETCH(double, ratio);
    QFETCH(double, height);
    QCOMPARE(FeedWindow::windowHeight(measured, count, ratio), height);
}

void TestFeedWindow::captions_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("total"); // -1: missing
    QTest::addColumn<QString>("caption");
    const QString tail = " · время Ташкент · ET. Тап по записи — показать целиком.";
    QTest::newRow("fewer than the total") << 12 << 340 << "Последние 12 из 340 записей" + tail;
    QTest::newRow("equal") << 12 << 12 << "Последние 12 записей" + tail;
    QTest::newRow("no total") << 12 << -1 << "Последние 12 записей" + tail;
    QTest::newRow("word stays for one") << 1 << -1 << "Последние 1 записей" + tail;
}

void TestFeedWindow::captions() {
    QFETCH(int, shown);
    QFETCH(int, total);
    QFETCH(QString, caption);
    QCOMPARE(FeedWindow::caption(shown, total < 0 ? std::nullopt : std::optional<int>(total)),
             caption);
}

void TestFeedWindow::moreBelowAndAccessibility_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("more");
    QTest::newRow("one") << 1 << "Лента журнала, 1 запись" << QString();
    QTest::newRow("five") << 5 << "Лента журнала, 5 записей" << QString();
    QTest::newRow("seven") << 7 << "Лента журнала, видно 5 последних из 7"
                           << "Ещё 2 записи ниже. Прокрутите ленту.";
    QTest::newRow("16") << 16 << "Лента журнала, видно 5 последних из 16"
                        << "Ещё 11 записей ниже. Прокрутите ленту.";
    QTest::newRow("26") << 26 << "Лента журнала, видно 5 последних из 26"
                        << "Ещё 21 запись ниже. Прокрутите ленту.";
}

void TestFeedWindow::moreBelowAndAccessibility() {
    QFETCH(int, n);
    QFETCH(QString, label);
    QFETCH(QString, more);
    QCOMPARE(FeedWindow::accessibilityText(std::min(n, 5), n), label);
    if (!more.isEmpty())
        QCOMPARE(FeedWindow::moreBelowText(n - 5), more);
}

void TestFeedWindow::headJump_data() {
    QTest::addColumn<bool>("atTop");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("lastHead");
    QTest::addColumn<bool>("jumps");
    QTest::newRow("new head at the top") << true << "i9"
                                         << "i8" << true;
    QTest::newRow("scrolled down") << false << "i9"
                                   << "i8" << false;
    QTest::newRow("same head") << true << "i9"
                               << "i9" << false;
    QTest::newRow("list emptied") << true << ""
                                  << "i9" << false;
}

void TestFeedWindow::headJump() {
    QFETCH(bool, atTop);
    QFETCH(QString, head);
    QFETCH(QString, lastHead);
    QFETCH(bool, jumps);
    QCOMPARE(FeedWindow::jumpsToHead(atTop, head, lastHead), jumps);
}

void TestFeedWindow::rowTexts_data() {
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QVariant>("msg");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("botText");

    QTest::newRow("no kind: empty muted tag")
        << QVariant() << QVariant("hello") << "" << int(Tone::mute) << "hello" << false;
    QTest::newRow("start: gold") << QVariant("start") << QVariant("bot started") << "Старт"
                                 << int(Tone::gold) << "bot started" << false;
    QTest::newRow("error: negative, masked")
        << QVariant("error") << QVariant("account 123456789 at D:\\Bots\\x.csv failed") << "Ошибка"
        << int(Tone::neg) << "account ••6789 at … failed" << false;
    QTest::newRow("warn with a known alarm text: bot text")
        << QVariant("warn") << QVariant("UNPROTECTED 30s") << "Предупреждение" << int(Tone::warn)
        << "UNPROTECTED 30s" << true;
    QTest::newRow("trade with a known alarm text stays plain")
        << QVariant("trade") << QVariant("UNPROTECTED 30s") << "Сделка" << int(Tone::pos)
        << "UNPROTECTED 30s" << false;
    QTest::newRow("missing text") << QVariant("levels") << QVariant() << "Уровни" << int(Tone::info)
                                  << "" << false;
}

void TestFeedWindow::rowTexts() {
    QFETCH(QVariant, kind);
    QFETCH(QVariant, msg);
    QFETCH(QString, tag);
    QFETCH(int, tone);
    QFETCH(QString, text);
    QFETCH(bool, botText);
    const auto opt = [](const QVariant& v) {
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    const FeedWindow::Row row = FeedWindow::row(item(opt(kind), opt(msg)), 0, false);
    QCOMPARE(row.tag, tag);
    QCOMPARE(row.tagTone, tone);
    QCOMPARE(row.text, text);
    QCOMPARE(row.botText, botText);
    QCOMPARE(row.tk, QStringLiteral("14:05:09"));
    QCOMPARE(row.et, QStringLiteral("\u00a0· 04:05\u00a0ET"));
}

QTEST_GUILESS_MAIN(TestFeedWindow)
#include "tst_feedwindow.moc"

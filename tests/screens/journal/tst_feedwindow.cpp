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
    void toldWhileHeld_data();
    void toldWhileHeld();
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

void TestFeedWindow::toldWhileHeld_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("newer");  // the count over the top, "" for none
    QTest::addColumn<QString>("above");  // what a reader reads of it
    QTest::addColumn<QString>("more");   // the count over the foot, "" for none
    QTest::addColumn<QString>("spoken"); // the window's name
    QTest::addColumn<QString>("hint");   // and its description
    const QString tap = QStringLiteral("Тап по записи — показать целиком.");
    const QString fiveOf43 = QStringLiteral("Лента журнала, видно 5 последних из 43");
    const QString below38 = QStringLiteral("Ещё 38 записей ниже. Прокрутите ленту.");
    QTest::newRow("no hold: the first five") << 43 << false << -1 << -1 << ""
                                             << ""
                                             << "ещё 38" << fiveOf43 << below38;
    QTest::newRow("let go where newer rows lie above: the first five again")
        << 43 << false << 14 << 18 << ""
        << ""
        << "ещё 38" << fiveOf43 << below38;
    QTest::newRow("held with the head in sight") << 43 << true << 0 << 4 << ""
                                                 << ""
                                                 << "ещё 38" << fiveOf43 << below38;
    // The case: 13 lines came above a held row.
    QTest::newRow("held, 13 newer above")
        << 43 << true << 13 << 17 << "ещё 13 новых"
        << "Выше 13 новых записей. Прокрутите ленту вверх."
        << "ещё 25"
        << "Лента журнала, видно 5 из 43, выше 13 новых"
        << "Выше 13 новых записей. Прокрутите ленту вверх. Ещё 25 записей ниже. Прокрутите ленту.";
    QTest::newRow("held, one above, the last row at the foot")
        << 5 << true << 1 << 4 << "ещё 1 новая"
        << "Выше 1 новая запись. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 4 из 5, выше 1 новая"
        << "Выше 1 новая запись. Прокрутите ленту вверх.";
    QTest::newRow("held, two above, the foot past the last row")
        << 7 << true << 2 << -1 << "ещё 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 5 из 7, выше 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх.";
    QTest::newRow("held, 21 above, one row in sight, one below")
        << 23 << true << 21 << 21 << "ещё 21 новая"
        << "Выше 21 новая запись. Прокрутите ленту вверх."
        << "ещё 1"
        << "Лента журнала, видно 1 из 23, выше 21 новая"
        << "Выше 21 новая запись. Прокрутите ленту вверх. Ещё 1 запись ниже. Прокрутите ленту.";
    // Rows left since the edges were read: the edges stay inside the list.
    QTest::newRow("held, edges past a list that shrank")
        << 3 << true << 9 << 9 << "ещё 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 1 из 3, выше 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх.";
    QTest::newRow("held in an emptied list") << 0 << true << 0 << -1 << ""
                                             << ""
                                             << ""
                                             << "Лента журнала, 0 записей" << tap;
}

// What the window says of the rows it does not show: while the keys hold a row and newer rows
// lie above what it shows, it counts them and what it shows; otherwise the first five rows
// count as shown, held or not.
void TestFeedWindow::toldWhileHeld() {
    QFETCH(int, count);
    QFETCH(bool, held);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, newer);
    QFETCH(QString, above);
    QFETCH(QString, more);
    QFETCH(QString, spoken);
    QFETCH(QString, hint);
    const FeedWindow::Told told = FeedWindow::told(count, held, first, last);
    QCOMPARE(told.newer > 0 ? told.newerHint : QString(), newer);
    QCOMPARE(told.newer > 0 ? told.newerText : QString(), above);
    QCOMPARE(told.hidden > 0 ? told.moreHint : QString(), more);
    if (told.hidden > 0)
        QCOMPARE(told.moreBelow, FeedWindow::moreBelowText(told.hidden));
    QCOMPARE(told.spoken, spoken);
    QCOMPARE(told.hint, hint);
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

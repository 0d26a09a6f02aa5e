/*
 * Checks the journal feed's calculations on plain values: how rows are identified and worded, how
 * high the window is, where it comes to rest and what it tells of the rows out of sight. Apart
 * from the row identity test, each check is a table of named rows and a function that runs once
 * per row and compares the results of FeedWindow's static functions. It runs on a core application
 * only, so the code tested here must manage without a screen or a window.
 */
#include "screens/journal/feedwindow.h"

#include "ui/tone.h"

#include <QtTest>

namespace {

// The times are fixed because the tests spell them out again in the ids and clock texts they
// expect. The index stays unset, so a test that needs one sets it itself.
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
    void toldByPlace_data();
    void toldByPlace();
    void restY_data();
    void restY();
    void headJump_data();
    void headJump();
    void rowTexts_data();
    void rowTexts();
};

void TestFeedWindow::rowIdentity() {
    FeedItem a = item(QStringLiteral("warn"), QStringLiteral("x"));
    a.idx = 42;
    // With an index the id is made of that alone: position 3 leaves no trace in it.
    QCOMPARE(FeedWindow::rowId(a, 3), QStringLiteral("i42"));
    // Without an index two equal rows still differ by their position.
    const FeedItem b = item(QStringLiteral("warn"), QStringLiteral("x"));
    // The fallback joins both times, the kind, the text and the position with bars.
    QCOMPARE(FeedWindow::rowId(b, 0), QStringLiteral("12-13 14:05:09|12-13 04:05:09|warn|x|0"));
    QVERIFY(FeedWindow::rowId(b, 0) != FeedWindow::rowId(b, 1));
    // Missing fields stay as empty places, so an empty item at position 2 gives four bars and the
    // 2.
    QCOMPARE(FeedWindow::rowId(FeedItem{}, 2), QStringLiteral("||||2"));
}

void TestFeedWindow::windowHeight_data() {
    QTest::addColumn<Heights>("measured");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("room");
    QTest::addColumn<double>("height");

    // A height left over from a row that is gone adds nothing: row 0 is still measured at 80, but
    // with a count of 0 the window is 0 high.
    QTest::newRow("no rows") << Heights{{0, 80}} << 0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("one measured row") << Heights{{0, 61}} << 1 << 1.0 << 0.0 << 61.0;
    // A row not measured yet counts as 94 at ratio 1, and each gap between rows adds 0.5: five
    // rows make 470 plus four gaps, 472.
    QTest::newRow("five unmeasured, standard text") << Heights{} << 5 << 1.0 << 0.0 << 5 * 94 + 2.0;
    // The estimate follows the text size, but not in proportion: half the ratio takes 94 down to
    // 89.16, and twice the ratio brings it up to 114.78.
    QTest::newRow("smallest text") << Heights{} << 1 << 0.5 << 0.0 << 89.16;
    QTest::newRow("largest text") << Heights{} << 1 << 2.0 << 0.0 << 114.78;
    QTest::newRow("ratio not a number counts as 1") << Heights{} << 1 << qQNaN() << 0.0 << 94.0;
    // Rows 2 and 3 have no height yet and count 94 each, while the two of 999 lie past the fifth
    // row and are left out: 368 plus 2 for the gaps is 370.
    QTest::newRow("seven rows: only the first five, mixed")
        << Heights{{0, 50}, {1, 60}, {4, 70}, {5, 999}, {6, 999}} << 7 << 1.0 << 0.0
        << 50 + 60 + 94 + 94 + 70 + 2.0;
    // A small phone at the largest text, long rows: the screen's room bounds the window.
    QTest::newRow("five long rows, taller than the room")
        << Heights{{0, 190}, {1, 160}, {2, 210}, {3, 140}, {4, 180}} << 5 << 1.35 << 430.0 << 430.0;
    // 472 fits into 600, so the room changes nothing here. The long rows before this one come to
    // 880 plus 2 and are cut to 430.
    QTest::newRow("rows within the room") << Heights{} << 5 << 1.0 << 600.0 << 5 * 94 + 2.0;
    // A room of zero or less sets no bound: two rows and one gap give 188.5.
    QTest::newRow("no room known yet: no bound") << Heights{} << 2 << 1.0 << -12.0 << 188.5;
}

void TestFeedWindow::windowHeight() {
    // The alias is needed here: the comma in QHash<int, double> would split the macro's arguments.
    QFETCH(Heights, measured);
    QFETCH(int, count);
    QFETCH(double, ratio);
    QFETCH(double, room);
    QFETCH(double, height);
    QCOMPARE(FeedWindow::windowHeight(measured, count, ratio, room), height);
}

void TestFeedWindow::captions_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("total"); // -1: missing
    QTest::addColumn<QString>("caption");
    const QString tail = " · время Ташкент · ET. Тап по записи — показать целиком.";
    // The total is named only when it is larger than the number shown; an equal or a missing one
    // gives the shorter caption.
    QTest::newRow("fewer than the total") << 12 << 340 << "Последние 12 из 340 записей" + tail;
    QTest::newRow("equal") << 12 << 12 << "Последние 12 записей" + tail;
    QTest::newRow("no total") << 12 << -1 << "Последние 12 записей" + tail;
    // The caption keeps «записей» even for 1, unlike the count of rows below, where the word
    // follows the number.
    QTest::newRow("word stays for one") << 1 << -1 << "Последние 1 записей" + tail;
}

void TestFeedWindow::captions() {
    QFETCH(int, shown);
    QFETCH(int, total);
    QFETCH(QString, caption);
    // A table column holds a plain int, so -1 is turned into the missing total here.
    QCOMPARE(FeedWindow::caption(shown, total < 0 ? std::nullopt : std::optional<int>(total)),
             caption);
}

void TestFeedWindow::moreBelowAndAccessibility_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("more");
    // Up to five rows all fit, so the label gives just their number and no text for rows below is
    // expected.
    QTest::newRow("one") << 1 << "Лента журнала, 1 запись" << QString();
    QTest::newRow("five") << 5 << "Лента журнала, 5 записей" << QString();
    QTest::newRow("seven") << 7 << "Лента журнала, видно 5 последних из 7"
                           << "Ещё 2 записи ниже. Прокрутите ленту.";
    // 11 takes «записей» though it ends in 1, while the 21 of the next row takes «запись»: the
    // form depends on more than the last digit.
    QTest::newRow("16") << 16 << "Лента журнала, видно 5 последних из 16"
                        << "Ещё 11 записей ниже. Прокрутите ленту.";
    QTest::newRow("26") << 26 << "Лента журнала, видно 5 последних из 26"
                        << "Ещё 21 запись ниже. Прокрутите ленту.";
}

void TestFeedWindow::moreBelowAndAccessibility() {
    QFETCH(int, n);
    QFETCH(QString, label);
    QFETCH(QString, more);
    // At most five rows count as shown, the rest as below: 16 rows leave 11.
    QCOMPARE(FeedWindow::accessibilityText(std::min(n, 5), n), label);
    if (!more.isEmpty())
        QCOMPARE(FeedWindow::moreBelowText(n - 5), more);
}

void TestFeedWindow::toldByPlace_data() {
    QTest::addColumn<int>("count");
    // Both edges are zero-based rows, with -1 where no row was found. What is above equals
    // `first`, and what is below is count - 1 - last.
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
    // With neither edge known, the first five rows are taken as shown, which leaves 43 - 5 = 38
    // below.
    QTest::newRow("not laid out yet: the first five") << 43 << -1 << -1 << ""
                                                      << ""
                                                      << "ещё 38" << fiveOf43 << below38;
    QTest::newRow("at the head") << 43 << 0 << 4 << ""
                                 << ""
                                 << "ещё 38" << fiveOf43 << below38;
    // A window the screen's room keeps lower than five long rows.
    QTest::newRow("at the head, three rows in a short window")
        << 43 << 0 << 2 << ""
        << ""
        << "ещё 40"
        << "Лента журнала, видно 3 последних из 43"
        << "Ещё 40 записей ниже. Прокрутите ленту.";
    // Nothing is hidden on either side, so the description falls back to the advice to tap a row.
    QTest::newRow("at the head, every row shown") << 4 << 0 << 3 << ""
                                                  << ""
                                                  << ""
                                                  << "Лента журнала, 4 записи" << tap;
    // 13 lines came above a held row, or the wheel or a finger left the window there, or a
    // hold ended there: the same words.
    QTest::newRow("13 newer above")
        << 43 << 13 << 17 << "ещё 13 новых"
        << "Выше 13 новых записей. Прокрутите ленту вверх."
        << "ещё 25"
        << "Лента журнала, видно 5 из 43, выше 13 новых"
        << "Выше 13 новых записей. Прокрутите ленту вверх. Ещё 25 записей ниже. Прокрутите ленту.";
    // Tab walked to the feed's foot and went on past it.
    QTest::newRow("at the foot: the five oldest")
        << 94 << 89 << 93 << "ещё 89 новых"
        << "Выше 89 новых записей. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 5 из 94, выше 89 новых"
        << "Выше 89 новых записей. Прокрутите ленту вверх.";
    // Rows 1 to 4 of five are in sight: one above and 5 - 1 - 4 = 0 below.
    QTest::newRow("one above, the last row at the foot")
        << 5 << 1 << 4 << "ещё 1 новая"
        << "Выше 1 новая запись. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 4 из 5, выше 1 новая"
        << "Выше 1 новая запись. Прокрутите ленту вверх.";
    // The upper edge is known and the lower is not: rows 2 to 6 count as in sight, so 5 of 7 with
    // none below.
    QTest::newRow("two above, the foot past the last row")
        << 7 << 2 << -1 << "ещё 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 5 из 7, выше 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх.";
    // Both edges on row 21 of 23: one row in sight, 21 above it and 23 - 1 - 21 = 1 below. 21
    // takes the singular, as 1 does.
    QTest::newRow("21 above, one row in sight, one below")
        << 23 << 21 << 21 << "ещё 21 новая"
        << "Выше 21 новая запись. Прокрутите ленту вверх."
        << "ещё 1"
        << "Лента журнала, видно 1 из 23, выше 21 новая"
        << "Выше 21 новая запись. Прокрутите ленту вверх. Ещё 1 запись ниже. Прокрутите ленту.";
    // Rows left since the edges were read: the edges stay inside the list.
    QTest::newRow("edges past a list that shrank")
        << 3 << 9 << 9 << "ещё 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх."
        << ""
        << "Лента журнала, видно 1 из 3, выше 2 новые"
        << "Выше 2 новые записи. Прокрутите ленту вверх.";
    // A lower edge of -1 in an empty list must not turn into a count: nothing is told above or
    // below.
    QTest::newRow("an emptied list") << 0 << 0 << -1 << ""
                                     << ""
                                     << ""
                                     << "Лента журнала, 0 записей" << tap;
}

// What the window says of the rows it does not show follows where it stands, whatever moved it
// there: the rows above its top are counted over it and in its name, which says «последних»
// only at the head.
void TestFeedWindow::toldByPlace() {
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, newer);
    QFETCH(QString, above);
    QFETCH(QString, more);
    QFETCH(QString, spoken);
    QFETCH(QString, hint);
    // Edges beyond the list are pulled back to its last row. With 3 rows, 9 and 9 are read as 2
    // and 2: two rows above, one in sight, none below.
    const FeedWindow::Told told = FeedWindow::told(count, first, last);
    // Whether a count is displayed hangs on the number, so its words are compared only when the
    // number is above zero; for zero the table expects an empty string.
    QCOMPARE(told.newer > 0 ? told.newerHint : QString(), newer);
    QCOMPARE(told.newer > 0 ? told.newerText : QString(), above);
    QCOMPARE(told.hidden > 0 ? told.moreHint : QString(), more);
    // The text for rows below has to be the one moreBelowText() gives for the same number, so the
    // two cannot drift apart.
    if (told.hidden > 0)
        QCOMPARE(told.moreBelow, FeedWindow::moreBelowText(told.hidden));
    QCOMPARE(told.spoken, spoken);
    QCOMPARE(told.hint, hint);
}

void TestFeedWindow::restY_data() {
    // The head at -100, the list's end at 900, a band 24 high.
    QTest::addColumn<double>("contentY");
    QTest::addColumn<double>("rowTop");
    QTest::addColumn<double>("rowBottom");
    QTest::addColumn<bool>("onward");
    QTest::addColumn<double>("rest");
    // At the head the window stays, though the band's lower edge at -76 runs through the row from
    // -100 to -1.
    QTest::newRow("at the head") << -100.0 << -100.0 << -1.0 << true << -100.0;
    // The band ends at 300 + 24 = 324, just where the row begins, so no row is cut and nothing
    // moves.
    QTest::newRow("a row begins at the band's edge") << 300.0 << 324.0 << 420.0 << true << 300.0;
    // The band's lower edge at 324 cuts the row from 280 to 380. Going onward, the window rests at
    // 380 - 24 = 356, where the row ends together with the band.
    QTest::newRow("down the feed: the cut row goes under")
        << 300.0 << 280.0 << 380.0 << true << 356.0;
    // The same cut row going back: 280 - 24 = 256 puts its top right below the band.
    QTest::newRow("up the feed: the cut row comes out whole")
        << 300.0 << 280.0 << 380.0 << false << 256.0;
    // Bringing the row out would mean -100 - 24 = -124, which is above the head, so the rest is
    // held at -100.
    QTest::newRow("out whole, the head's row") << -80.0 << -100.0 << -1.0 << false << -100.0;
    // Hiding the row would need 960 - 24 = 936, past the list's end at 900. So even going onward
    // the row comes out whole, at 860 - 24 = 836.
    QTest::newRow("at the list's end: out whole") << 880.0 << 860.0 << 960.0 << true << 836.0;
}

void TestFeedWindow::restY() {
    QFETCH(double, contentY);
    QFETCH(double, rowTop);
    QFETCH(double, rowBottom);
    QFETCH(bool, onward);
    QFETCH(double, rest);
    QCOMPARE(FeedWindow::restY(contentY, -100, 900, 24, rowTop, rowBottom, onward), rest);
}

void TestFeedWindow::headJump_data() {
    QTest::addColumn<bool>("atTop");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("lastHead");
    QTest::addColumn<bool>("jumps");
    // A jump needs three things together: the window at the top, a head that is there, and one
    // that differs from the last. Each of the later rows takes one of them away.
    QTest::newRow("new head at the top") << true << "i9"
                                         << "i8" << true;
    QTest::newRow("scrolled down") << false << "i9"
                                   << "i8" << false;
    QTest::newRow("same head") << true << "i9"
                               << "i9" << false;
    // The empty head differs from "i9", yet there is no row to jump to.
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
    // Kind and text are variants so that a row can leave them out: an invalid one means missing,
    // which is not the same as an empty string.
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
    // The long number keeps its last four digits, 123456789 becoming ••6789, and the whole file
    // path shrinks to a single ellipsis.
    QTest::newRow("error: negative, masked")
        << QVariant("error") << QVariant("account 123456789 at D:\\Bots\\x.csv failed") << "Ошибка"
        << int(Tone::neg) << "account ••6789 at … failed" << false;
    // The text alone does not decide: the same words count as bot text under "warn" but not under
    // "trade" in the next row.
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
    // An invalid variant becomes a missing optional, so the row is built from an absent field and
    // not from an empty one.
    const auto opt = [](const QVariant& v) {
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    const FeedWindow::Row row = FeedWindow::row(item(opt(kind), opt(msg)), 0, false);
    QCOMPARE(row.tag, tag);
    QCOMPARE(row.tagTone, tone);
    QCOMPARE(row.text, text);
    QCOMPARE(row.botText, botText);
    // Both times lose their date and the second one its seconds too: "12-13 04:05:09" is shown as
    // 04:05. The no-break spaces hold the dot to what stands before it and ET to its digits when a
    // line wraps.
    QCOMPARE(row.tk, QStringLiteral("14:05:09"));
    QCOMPARE(row.et, QStringLiteral("\u00a0· 04:05\u00a0ET"));
}

QTEST_GUILESS_MAIN(TestFeedWindow)
#include "tst_feedwindow.moc"

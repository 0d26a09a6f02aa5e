/*
 * Checks the trailing-stop texts and decisions in Trail: the history line for a stop move, the
 * count of moves, the order of journal lines, whether trailing is on and active, and the status
 * line. Small builders make FeedItem values, and the tables pass optional values so that "not
 * stated" can be told apart from zero or false. The default locale is switched to Russian before
 * the other slots run, and the expected texts still have a decimal point. The expected strings are
 * exact, including the narrow space between thousands.
 */
#include "interpret/trail.h"

#include <QtTest>

#include <limits>

namespace {

// U+202F, the narrow no-break space expected between thousands. It is written as a code point
// because in an editor it can hardly be told from an ordinary space, which would make a comparison
// fail.
const QString kNarrow(QChar(0x202F));

// Builds a feed line. A null kind leaves item.kind unset, and an omitted idx leaves the line
// without a journal index, so that list order or the time stamp has to place it.
FeedItem line(const char* kind, const char* msg, std::optional<qint64> idx = std::nullopt) {
    FeedItem item;
    if (kind)
        item.kind = QString::fromUtf8(kind);
    item.msg = QString::fromUtf8(msg);
    item.idx = idx;
    return item;
}

// A trailing move from 2340 to 2342, the line that moveCount() counts and that state() takes as a
// sign of active trailing.
FeedItem move(std::optional<qint64> idx = std::nullopt) {
    FeedItem item = line("trail", "trail move", idx);
    item.slOld = 2340;
    item.slNew = 2342;
    return item;
}

using Feed = std::vector<FeedItem>;
using OptText = std::optional<QString>;

} // namespace

class TestTrail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void historyLine_data();
    void historyLine();
    void moveCount_data();
    void moveCount();
    void journalOrder();
    void trailingEnabled_data();
    void trailingEnabled();
    void state();
    void armBeyondTarget();
    void statusLine_data();
    void statusLine();
};

// Qt Test calls this slot once before all others. Under this locale a formatter that follows the
// default would write 2345,5 and fail the rows below.
void TestTrail::initTestCase() {
    // Numbers must not follow the user's locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestTrail::historyLine_data() {
    QTest::addColumn<OptText>("kind");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<std::optional<double>>("slOld");
    QTest::addColumn<std::optional<double>>("slNew");
    QTest::addColumn<QString>("expected");

    // Wraps the text in OptText because a value streamed into a row must have exactly the type its
    // column was declared with.
    const auto t = [](const char* s) { return OptText(QString::fromUtf8(s)); };
    const std::optional<double> none;
    // The shared middle of the expected lines, "2 345.5 → 2 ", which stops after the thousands
    // separator of the new price. Rows append the rest, so "347.0" completes 2347 with its one
    // fixed decimal.
    const QString moved = QStringLiteral("2") + kNarrow + QStringLiteral("345.5 → 2") + kNarrow;

    // Given stop values are enough by themselves; the message is not needed.
    QTest::newRow("numbers") << t("trail") << QString() << std::optional(2345.5)
                             << std::optional(2347.0)
                             << QStringLiteral("трейл: стоп ") + moved + QStringLiteral("347.0");
    QTest::newRow("be kind, sl-be pattern")
        << t("be") << QStringLiteral("BE 2345.5 -> 2346") << none << none
        << QStringLiteral("б/у: стоп ") + moved + QStringLiteral("346.0");
    // The kind chooses the prefix before the message does: the text says BE, but the line still
    // reads as a trailing move.
    QTest::newRow("trail kind wins the prefix")
        << t("trail") << QStringLiteral("BE 2345.5 -> 2346") << none << none
        << QStringLiteral("трейл: стоп ") + moved + QStringLiteral("346.0");
    // With no kind, the wording of the message identifies the move and supplies both prices.
    QTest::newRow("trail move words")
        << OptText() << QStringLiteral("trail move from 2345.5 to 2347") << none << none
        << QStringLiteral("трейл: стоп ") + moved + QStringLiteral("347.0");
    QTest::newRow("russian stop words")
        << t("be") << QStringLiteral("Стоп 2345.5 → 2346") << none << none
        << QStringLiteral("б/у: стоп ") + moved + QStringLiteral("346.0");
    // Old and new prices may have a little text between them. The next row has a longer gap, the
    // pair is not recognised, and the message comes back unchanged.
    QTest::newRow("old and new") << t("trail") << QStringLiteral("old=2345.5, moved, new=2347")
                                 << none << none
                                 << QStringLiteral("трейл: стоп ") + moved +
                                        QStringLiteral("347.0");
    QTest::newRow("old and new too far apart")
        << t("trail") << QStringLiteral("old=2345.5, moved by the bot just now, new=2347") << none
        << none << QStringLiteral("old=2345.5, moved by the bot just now, new=2347");
    // A price of 0 makes the pair unusable even though the arrow pattern fits, so the message is
    // returned as it came. The unreadable "1.2.3" in the next row has the same effect.
    QTest::newRow("zero price counts for no pattern")
        << t("trail") << QStringLiteral("SL 0 -> 2347") << none << none
        << QStringLiteral("SL 0 -> 2347");
    QTest::newRow("unreadable number") << t("trail") << QStringLiteral("SL 1.2.3 -> 2347") << none
                                       << none << QStringLiteral("SL 1.2.3 -> 2347");
    // The prefix search is for bare letters, not for a word: "number" contains "be", which is
    // enough for the break-even prefix. The prices come from the two stop fields.
    QTest::newRow("be inside a word")
        << t("stop") << QStringLiteral("number 7") << std::optional(2345.5) << std::optional(2346.0)
        << QStringLiteral("б/у: стоп ") + moved + QStringLiteral("346.0");
    // The two fields count only as a pair. An old stop of 0 discards the new stop of 2346 as well,
    // and both prices are read from the message, hence 347.0 and not 346.0.
    QTest::newRow("invalid pair falls back to the message")
        << t("trail") << QStringLiteral("2345.5 -> 2347") << std::optional(0.0)
        << std::optional(2346.0)
        << QStringLiteral("трейл: стоп ") + moved + QStringLiteral("347.0");
    // The arrow pattern alone is not enough: a fill with two prices is left as plain text.
    QTest::newRow("not a stop move") << t("fill") << QStringLiteral("filled 2345 -> 2346") << none
                                     << none << QStringLiteral("filled 2345 -> 2346");
}

void TestTrail::historyLine() {
    QFETCH(OptText, kind);
    QFETCH(QString, msg);
    QFETCH(std::optional<double>, slOld);
    QFETCH(std::optional<double>, slNew);
    QFETCH(QString, expected);
    QCOMPARE(Trail::historyLine(kind, msg, slOld, slNew), expected);
}

void TestTrail::moveCount_data() {
    QTest::addColumn<std::optional<Feed>>("feed");
    QTest::addColumn<qint64>("count");

    // The two trade lines differ in what they do to the count: a close starts it again from zero,
    // an opening leaves it alone.
    const FeedItem closed = line("trade", "Trade CLOSED +120");
    const FeedItem opened = line("trade", "trade opened");
    FeedItem breakEven = line("be", "BE 2345.5 -> 2346");

    QTest::newRow("absent") << std::optional<Feed>() << qint64(0);
    QTest::newRow("empty") << std::optional<Feed>(Feed{}) << qint64(0);
    // The letters stand for the feed: two moves, a close, one move. Only the move after the close
    // is counted.
    QTest::newRow("T T C T") << std::optional<Feed>({move(), move(), closed, move()}) << qint64(1);
    QTest::newRow("T open T") << std::optional<Feed>({move(), opened, move()}) << qint64(2);
    QTest::newRow("T T C") << std::optional<Feed>({move(), move(), closed}) << qint64(0);
    // The break-even line also describes a stop moving from one price to another, but its kind
    // keeps it out of the count.
    QTest::newRow("break-even moves do not count")
        << std::optional<Feed>({move(), breakEven}) << qint64(1);
    // Index 30 places the close after the moves 10 and 20 although it is first in the list, so
    // nothing follows it and the count is 0. Counting in list order would give 2.
    FeedItem closedFirst = closed;
    closedFirst.idx = 30;
    QTest::newRow("journal order, not list order")
        << std::optional<Feed>({closedFirst, move(10), move(20)}) << qint64(0);
}

void TestTrail::moveCount() {
    QFETCH(std::optional<Feed>, feed);
    QFETCH(qint64, count);
    QCOMPARE(Trail::moveCount(feed), count);
}

// Lines b and d share index 2 and the stamp 11:00, so they stay in input order. Both precede a,
// whose index is 5, although a has the earlier stamp. Line c has no index and is placed by its
// stamp, 09:00, ahead of the rest.
void TestTrail::journalOrder() {
    FeedItem a = line("a", "", 5);
    a.tk = QStringLiteral("10:00");
    FeedItem b = line("b", "", 2);
    b.tk = QStringLiteral("11:00");
    FeedItem c = line("c", "");
    c.tk = QStringLiteral("09:00");
    FeedItem d = line("d", "", 2);
    d.tk = QStringLiteral("11:00");
    const Feed sorted = Trail::journalOrder({a, b, c, d});
    QStringList kinds;
    // Dereferencing kind is allowed here because each of the four lines was built with one.
    for (const FeedItem& f : sorted)
        kinds << *f.kind;
    // Index decides when both lines have different ones; else the stamp; ties keep order.
    QCOMPARE(kinds, QStringList({"c", "b", "d", "a"}));
}

// The result has three values: on, off, and nullopt when the feed says nothing about trailing.
void TestTrail::trailingEnabled_data() {
    QTest::addColumn<std::optional<Feed>>("feed");
    QTest::addColumn<std::optional<bool>>("enabled");

    const auto settings = [](const char* msg) { return line("Settings", msg); };
    QTest::newRow("no feed") << std::optional<Feed>() << std::optional<bool>();
    // The same setting in a line of another kind is ignored.
    QTest::newRow("no settings line")
        << std::optional<Feed>({line("trail", "trailOn=1")}) << std::optional<bool>();
    QTest::newRow("on") << std::optional<Feed>({settings("risk=1 trailOn=1")})
                        << std::optional<bool>(true);
    QTest::newRow("off with blanks")
        << std::optional<Feed>({settings("trail = 0")}) << std::optional<bool>(false);
    QTest::newRow("russian off") << std::optional<Feed>({settings("Трейлинг: выкл")})
                                 << std::optional<bool>(false);
    QTest::newRow("russian on") << std::optional<Feed>({settings("трейлинг включён")})
                                << std::optional<bool>(true);
    QTest::newRow("unrelated") << std::optional<Feed>({settings("atr=2")}) << std::optional<bool>();
    // The search stops at the last settings line. It mentions only atr, so the earlier trailOn=1
    // is not carried forward and the answer is "not stated".
    QTest::newRow("only the last settings line counts")
        << std::optional<Feed>({settings("trailOn=1"), line("trail", "x"), settings("atr=2")})
        << std::optional<bool>();
}

void TestTrail::trailingEnabled() {
    QFETCH(std::optional<Feed>, feed);
    QFETCH(std::optional<bool>, enabled);
    QCOMPARE(Trail::trailingEnabled(feed), enabled);
}

void TestTrail::state() {
    LiveInfo live;
    live.trailOn = true;
    live.trailActivatePts = 12.5;
    PositionSnapshot snap;
    snap.trailOn = false;

    // The snapshot's own value wins, even when it switches trailing off.
    Trail::State off = Trail::state(live, snap, Feed{move()}, 2340, true);
    // The snapshot's false beats the live block's true, and the move in the feed is then not
    // counted. The distance of 12.5 still comes from the live block because the snapshot has none.
    QCOMPARE(off, (Trail::State{false, false, 0, std::nullopt, QStringLiteral("field"), 12.5}));

    // Nothing stated: one trailing move in the feed switches trailing on and active.
    QCOMPARE(Trail::state(std::nullopt, std::nullopt, Feed{move()}, 2340, true),
             (Trail::State{true, true, 1, 2350.0, QStringLiteral("feed"), 10}));
    // The arming price lies one distance from the given price, on the side set by the last
    // argument: 2340 + 10 = 2350 above, and 2340 - 10 = 2330 here. The next check shows that
    // without a price there is no arming price either.
    QCOMPARE(Trail::state(std::nullopt, std::nullopt, Feed{move()}, 2340, false).arm,
             std::optional<double>(2330));
    QCOMPARE(Trail::state(std::nullopt, std::nullopt, Feed{move()}, std::nullopt, true).arm,
             std::optional<double>());
    // With no source at all trailing is off, and no arming price is given although 2340 is known.
    // The default distance of 10 is still reported.
    QCOMPARE(Trail::state(std::nullopt, std::nullopt, std::nullopt, 2340, true),
             (Trail::State{false, false, 0, std::nullopt, QStringLiteral("none"), 10}));

    // A stated count and a snapshot distance of 0 (which falls back to 10, not to the live
    // block's 12.5); without a stated flag the feed decides whether trailing is active.
    live.trailMoves = 3;
    // A fresh snapshot drops the earlier trailOn = false, so the live block's true applies again.
    // The three stated moves do not make trailing active while the feed is empty.
    snap = PositionSnapshot();
    snap.trailActivatePts = 0;
    QCOMPARE(Trail::state(live, snap, Feed{}, 2000, true),
             (Trail::State{true, false, 3, 2010.0, QStringLiteral("field"), 10}));
}

// The last argument sets the direction: true asks whether the arming price is above the target,
// false whether it is below. Equality is not beyond.
void TestTrail::armBeyondTarget() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(Trail::armBeyondTarget(2360, 2355, true));
    QVERIFY(!Trail::armBeyondTarget(2355, 2355, true));
    QVERIFY(Trail::armBeyondTarget(2330, 2335, false));
    QVERIFY(!Trail::armBeyondTarget(2360, 2355, false));
    QVERIFY(!Trail::armBeyondTarget(2360, std::nullopt, true));
    // A NaN price and a target of 0 both give false. For the zero target a plain comparison would
    // say true, since 2360 > 0, so 0 has to be treated as no target.
    QVERIFY(!Trail::armBeyondTarget(nan, 2355, true));
    QVERIFY(!Trail::armBeyondTarget(2360, 0, true));
}

void TestTrail::statusLine_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("active");
    QTest::addColumn<qint64>("moves");
    QTest::addColumn<std::optional<double>>("stop");
    QTest::addColumn<OptText>("movedAt");
    QTest::addColumn<bool>("beyond");
    QTest::addColumn<double>("points");
    QTest::addColumn<OptText>("expected");

    // The stop part shared by the rows with active trailing.
    const QString stop = QStringLiteral(" · стоп 2") + kNarrow + QStringLiteral("345.6");
    const auto text = [](const QString& s) { return OptText(s); };
    // When trailing is off there is no text at all, even with active set and three moves counted.
    QTest::newRow("off") << false << true << qint64(3) << std::optional(2345.6) << OptText()
                         << false << 10.0 << OptText();
    // This row and the next two cover the Russian plural forms: 3 takes "переноса", 11 "переносов"
    // and 21 "перенос". A rule based on the last digit alone would get 11 wrong.
    QTest::newRow("3 moves") << true << true << qint64(3) << std::optional(2345.6) << OptText()
                             << false << 10.0
                             << text(QStringLiteral("Трейлинг активен · 3 переноса") + stop);
    QTest::newRow("11 moves") << true << true << qint64(11) << std::optional(2345.6) << OptText()
                              << false << 10.0
                              << text(QStringLiteral("Трейлинг активен · 11 переносов") + stop);
    // The stamp 09:30:05 UTC is expected as 14:30, that is five hours ahead and without seconds.
    QTest::newRow("21 moves with time")
        << true << true << qint64(21) << std::optional(2345.6)
        << OptText(QStringLiteral("2025-03-14T09:30:05Z")) << false << 10.0
        << text(QStringLiteral("Трейлинг активен · 21 перенос") + stop +
                QStringLiteral(" · перенос 14:30"));
    // A bare clock time is not a full stamp, so the part about the last move is left out. A
    // missing stop is shown as a dash instead of being dropped.
    QTest::newRow("unreadable time, no stop")
        << true << true << qint64(0) << std::optional<double>() << OptText(QStringLiteral("14:30"))
        << false << 10.0 << text(QStringLiteral("Трейлинг активен · 0 переносов · стоп —"));
    // While trailing waits to arm, the line shows the distance instead of moves and stop, and the
    // flag adds the note that arming lies beyond the target.
    QTest::newRow("waiting beyond target")
        << true << false << qint64(0) << std::optional(2345.6) << OptText() << true << 12.5
        << text(QStringLiteral("Трейлинг: ждёт +12.5 п. (дальше цели)"));
    // 10.0000001 must print as 10: a distance this close to a whole number is shown without
    // decimals, while 12.5 keeps its own.
    QTest::newRow("waiting whole points")
        << true << false << qint64(0) << std::optional(2345.6) << OptText() << false << 10.0000001
        << text(QStringLiteral("Трейлинг: ждёт +10 п."));
}

void TestTrail::statusLine() {
    QFETCH(bool, on);
    QFETCH(bool, active);
    QFETCH(qint64, moves);
    QFETCH(std::optional<double>, stop);
    QFETCH(OptText, movedAt);
    QFETCH(bool, beyond);
    QFETCH(double, points);
    QFETCH(OptText, expected);
    QCOMPARE(Trail::statusLine(on, active, moves, stop, movedAt, beyond, points), expected);
}

QTEST_APPLESS_MAIN(TestTrail)
#include "tst_trail.moc"

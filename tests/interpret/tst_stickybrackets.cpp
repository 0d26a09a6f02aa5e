#include "interpret/stickybrackets.h"

#include <QtTest>

#include <limits>

namespace {

const QDateTime kT0 = QDateTime(QDate(2025, 1, 13), QTime(15, 0), QTimeZone::utc());

QDateTime at(int seconds) {
    return kT0.addSecs(seconds);
}

// One poll; the fields not set are absent.
struct Poll {
    std::optional<double> sl = std::nullopt;
    std::optional<double> tp = std::nullopt;
    std::optional<double> entry = std::nullopt;
    std::optional<QString> dir = std::nullopt;
    std::optional<QString> openTk = std::nullopt;
    std::optional<QDateTime> at = std::nullopt;
    QString feed = QStringLiteral("data");
    std::optional<bool> beOn = std::nullopt;
    std::optional<bool> be = std::nullopt;
    std::optional<double> slInit = std::nullopt;
};

void apply(StickyBrackets& b, const Poll& p, const QDateTime& now = kT0) {
    b.update(p.sl, p.tp, p.entry, p.dir, p.openTk, p.at, p.feed, p.beOn, p.be, p.slInit, now);
}

// A long trade at 2000 with its target at 2010, identified by its open time.
StickyBrackets longTrade() {
    StickyBrackets b;
    apply(b, {.sl = 1990,
              .tp = 2010,
              .entry = 2000,
              .dir = QStringLiteral("long"),
              .openTk = QStringLiteral("01-13 20:00"),
              .at = at(0)});
    return b;
}

} // namespace

class TestStickyBrackets : public QObject {
    Q_OBJECT
private slots:
    void unusablePricesAreIgnored_data();
    void unusablePricesAreIgnored();
    void pollWithoutPricesOnlyMarksBreakEven();
    void olderPollsDoNotReplace();
    void originsWiden();
    void originWithoutTargetOrEntry();
    void identity();
    void parkAndRestoreByOpenTime();
    void parkAndRestoreByDirectionAndEntry();
    void parkKeepsOneCopy();
    void isFlat();
};

void TestStickyBrackets::unusablePricesAreIgnored_data() {
    QTest::addColumn<double>("price");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -5.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
}

void TestStickyBrackets::unusablePricesAreIgnored() {
    QFETCH(double, price);
    StickyBrackets b = longTrade();
    apply(b,
          {.sl = price, .tp = price, .entry = 2000, .dir = QStringLiteral("LONG"), .at = at(10)});
    QCOMPARE(b.sl, std::optional<double>(1990));
    QCOMPARE(b.tp, std::optional<double>(2010));
    QCOMPARE(b.slAt, std::optional<QDateTime>(at(0)));
}

void TestStickyBrackets::pollWithoutPricesOnlyMarksBreakEven() {
    StickyBrackets b = longTrade();
    StickyBrackets expected = b;
    expected.beSeen = true;
    apply(b, {.sl = 0, .dir = QStringLiteral("LONG"), .at = at(10), .be = true});
    QCOMPARE(b, expected);
    // Never cleared by a later poll.
    apply(b, {.sl = 1995, .at = at(20), .beOn = false, .be = false});
    QVERIFY(b.beSeen);
}

void TestStickyBrackets::olderPollsDoNotReplace() {
    StickyBrackets b = longTrade();
    apply(b, {.sl = 1992, .at = at(-1), .feed = QStringLiteral("position")});
    QCOMPARE(b.sl, std::optional<double>(1990));
    apply(b, {.sl = 1993, .at = at(0), .feed = QStringLiteral("position")});
    QCOMPARE(b.sl, std::optional<double>(1993));
    QCOMPARE(b.slSource, std::optional<QString>(QStringLiteral("position")));
    // A poll without a time cannot replace a value with one.
    apply(b, {.sl = 1994});
    QCOMPARE(b.sl, std::optional<double>(1993));
    // An empty feed name takes the value but keeps the source.
    apply(b, {.sl = 1996, .at = at(5), .feed = QString()});
    QCOMPARE(b.sl, std::optional<double>(1996));
    QCOMPARE(b.slAt, std::optional<QDateTime>(at(5)));
    QCOMPARE(b.slSource, std::optional<QString>(QStringLiteral("position")));

    // Without stored times, a timeless poll replaces.
    StickyBrackets timeless;
    apply(timeless, {.sl = 1990, .tp = 2010, .entry = 2000});
    apply(timeless, {.sl = 1991, .tp = 2011});
    QCOMPARE(timeless.sl, std::optional<double>(1991));
    QCOMPARE(timeless.tp, std::optional<double>(2011));
}

void TestStickyBrackets::originsWiden() {
    StickyBrackets b = longTrade();
    apply(b, {.sl = 1995, .tp = 2008, .at = at(10)}); // trailed stop, nearer target
    QCOMPARE(b.sl, std::optional<double>(1995));
    QCOMPARE(b.originSl, std::optional<double>(1990));
    QCOMPARE(b.tp, std::optional<double>(2008));
    QCOMPARE(b.originTp, std::optional<double>(2010));
    apply(b, {.sl = 1995, .at = at(20), .slInit = 1985});
    QCOMPARE(b.originSl, std::optional<double>(1985));

    // A short trade widens the other way.
    StickyBrackets s;
    apply(s, {.sl = 2010, .tp = 1990, .entry = 2000, .dir = QStringLiteral("SHORT")});
    apply(s, {.sl = 2005, .tp = 1985});
    QCOMPARE(s.originSl, std::optional<double>(2010));
    QCOMPARE(s.originTp, std::optional<double>(1985));
    QCOMPARE(s.sl, std::optional<double>(2005));
}

void TestStickyBrackets::originWithoutTargetOrEntry() {
    // No target anywhere: the stop farthest from the entry, on either side.
    StickyBrackets b;
    apply(b, {.sl = 1995, .entry = 2000, .dir = QStringLiteral("LONG")});
    apply(b, {.sl = 2008});
    QCOMPARE(b.originSl, std::optional<double>(2008));
    apply(b, {.sl = 1997});
    QCOMPARE(b.originSl, std::optional<double>(2008));

    // No entry at all: the first usable candidate, the stored origin before the poll's stop.
    StickyBrackets n;
    apply(n, {.sl = 1995});
    apply(n, {.sl = 1980});
    QCOMPARE(n.originSl, std::optional<double>(1995));
    QCOMPARE(n.sl, std::optional<double>(1980));
}

void TestStickyBrackets::identity() {
    StickyBrackets b = longTrade();
    QCOMPARE(b.key, std::optional<QString>(QStringLiteral("tk|01-13 20:00")));
    QCOMPARE(b.storedDir, std::optional<QString>(QStringLiteral("LONG")));
    b.beSeen = true;
    b.park(at(1));
    apply(b, {.sl = 2100,
              .entry = 2110,
              .dir = QStringLiteral("SHORT"),
              .openTk = QStringLiteral("01-13 21:00")});
    // Another trade: the old values, the break-even mark and the parked copy are gone.
    QCOMPARE(b.key, std::optional<QString>(QStringLiteral("tk|01-13 21:00")));
    QVERIFY(!b.beSeen);
    QVERIFY(b.parked.empty());
    QCOMPARE(b.originTp, std::optional<double>());

    // Without open times the key is direction and entry to one decimal.
    StickyBrackets e;
    apply(e, {.sl = 49, .entry = 50.41, .dir = QStringLiteral("LONG"), .beOn = true});
    QCOMPARE(e.key, std::optional<QString>(QStringLiteral("en|LONG|50.4")));
    apply(e, {.entry = 50.44, .dir = QStringLiteral("LONG")});
    QVERIFY(e.beSeen);
    QCOMPARE(e.sl, std::optional<double>(49));
    apply(e, {.entry = 50.6, .dir = QStringLiteral("LONG")});
    QCOMPARE(e.key, std::optional<QString>(QStringLiteral("en|LONG|50.6")));
    QVERIFY(!e.beSeen);
    QCOMPARE(e.sl, std::optional<double>());
}

void TestStickyBrackets::parkAndRestoreByOpenTime() {
    const StickyBrackets bound = longTrade();
    const Poll same{.dir = QStringLiteral("LONG"), .openTk = QStringLiteral(" 01-13 20:00 ")};

    StickyBrackets b = bound;
    b.park(at(0));
    QVERIFY(!b.key);
    QCOMPARE(b.parked.size(), std::size_t(1));
    apply(b, same, at(120));
    QCOMPARE(b, bound);

    b.park(at(0));
    apply(b, same, at(121));
    QVERIFY(b.parked.empty());
    QVERIFY(!b.parkedAt);
    QCOMPARE(b.originSl, std::optional<double>());

    // Another open time drops the copy at once.
    b = bound;
    b.park(at(0));
    apply(b, {.openTk = QStringLiteral("01-13 22:00")}, at(5));
    QVERIFY(b.parked.empty());
    // No open time while the copy has one: the copy waits.
    b = bound;
    b.park(at(0));
    apply(b, {.entry = 2000, .dir = QStringLiteral("LONG")}, at(5));
    QCOMPARE(b.parked.size(), std::size_t(1));
}

void TestStickyBrackets::parkAndRestoreByDirectionAndEntry() {
    StickyBrackets bound;
    apply(bound, {.sl = 1990, .tp = 2010, .entry = 2000, .dir = QStringLiteral("LONG")});

    // An entry within 0.6 restores the copy; one that also writes the same one-decimal key
    // keeps it bound.
    StickyBrackets b = bound;
    b.park(at(0));
    apply(b, {.entry = 2000.04, .dir = QStringLiteral("long")}, at(30));
    StickyBrackets restored = bound;
    restored.storedEntry = 2000.04; // the poll's entry is bound anew
    QCOMPARE(b, restored);

    // 0.625 is exact in binary; 2000.6 would lie a hair under 0.6 away.
    b = bound;
    b.park(at(0));
    apply(b, {.entry = 2000.625, .dir = QStringLiteral("LONG")}, at(30));
    QCOMPARE(b.parked.size(), std::size_t(1)); // kept while a new trade is bound
    QCOMPARE(b.key, std::optional<QString>(QStringLiteral("en|LONG|2000.6")));

    b = bound;
    b.park(at(0));
    apply(b, {.entry = 2000.625, .dir = QStringLiteral("LONG"), .openTk = QStringLiteral("x")},
          at(30));
    QVERIFY(b.parked.empty());
}

void TestStickyBrackets::parkKeepsOneCopy() {
    StickyBrackets b = longTrade();
    b.park(at(0));
    const StickyBrackets parkedOnce = b;
    b.park(at(10)); // nothing to park: the first copy stays
    QCOMPARE(b, parkedOnce);

    apply(b, {.sl = 2100, .tp = 2090, .entry = 2095, .dir = QStringLiteral("SHORT")}, at(20));
    b.park(at(30));
    QCOMPARE(b.parked.size(), std::size_t(1));
    QCOMPARE(b.parked.front().storedDir, std::optional<QString>(QStringLiteral("SHORT")));
    QVERIFY(b.parked.front().parked.empty());
    QCOMPARE(b.parkedAt, std::optional<QDateTime>(at(30)));
}

void TestStickyBrackets::isFlat() {
    QVERIFY(StickyBrackets::isFlat(std::nullopt, std::nullopt));

    DashboardData data;
    data.openTrade = OpenTrade();
    data.openTrade->filled = true;
    QVERIFY(!StickyBrackets::isFlat(data, std::nullopt));
    data.openTrade->filled = false;
    QVERIFY(StickyBrackets::isFlat(data, std::nullopt));

    PositionSnapshot snapshot;
    QVERIFY(StickyBrackets::isFlat(std::nullopt, snapshot)); // says nothing
    snapshot.cPos = 2;
    QVERIFY(!StickyBrackets::isFlat(std::nullopt, snapshot));
    snapshot.inferredFlat = true;
    QVERIFY(StickyBrackets::isFlat(std::nullopt, snapshot));
    snapshot.inferredFlat = false;
    snapshot.cPos = 0;
    QVERIFY(StickyBrackets::isFlat(std::nullopt, snapshot));
}

QTEST_APPLESS_MAIN(TestStickyBrackets)
#include "tst_stickybrackets.moc"

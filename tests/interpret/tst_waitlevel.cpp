/*
 * Checks what WaitLevel reports while the bot waits to enter: the price waited for, the current
 * price, the distance between them, the age of the data and the visible and spoken texts. Each
 * case starts from dayData(), adds an open trade, signals or feed lines, and runs the result
 * through make(). The sources have a fixed precedence that the cases cover one by one: an unfilled
 * order, then the latest pending signal, then a level armed in the feed. Time is a constant, so
 * ages depend only on the stamps and seconds in the fixtures.
 */
#include "interpret/waitlevel.h"

#include <QtTest>

using WaitLevel::DeltaTone;

namespace {

// The same moment as nowUtc in dayData(), so no time passes between the answer and "now", and a
// heartbeat age arrives in the result unchanged.
const QDateTime kNow = QDateTime(QDate(2025, 1, 13), QTime(15, 0), QTimeZone::utc());
const QString kNarrow(QChar(0x202F));

using OptD = std::optional<double>;
using OptText = std::optional<QString>;

// Day data answered just now, with a heartbeat `hbAge` seconds old and a live price.
DashboardData dayData(qint64 hbAge = 5, OptD price = 2652.46) {
    DashboardData d;
    d.nowUtc = QStringLiteral("2025-01-13 15:00:00");
    d.lastHbAgeSec = hbAge;
    d.live = LiveInfo();
    d.live->price = price;
    return d;
}

// The outcome is the exact word the search looks for. The optional ms and lastMs are what ranks
// one signal against another.
Signal pending(OptD entry, std::optional<qint64> ms, std::optional<qint64> lastMs = std::nullopt) {
    Signal s;
    s.outcome = QStringLiteral("pending");
    s.entry = entry;
    s.ms = ms;
    s.lastMs = lastMs;
    return s;
}

FeedItem feedLine(qint64 idx, const char* kind, const char* msg = "") {
    FeedItem f;
    f.idx = idx;
    f.kind = QString::fromUtf8(kind);
    f.msg = QString::fromUtf8(msg);
    return f;
}

// The plain case: no position snapshot, and the day data received at the very moment of the check.
WaitLevel::State make(const DashboardData& d) {
    return WaitLevel::make(d, std::nullopt, kNow, kNow, std::nullopt);
}

} // namespace

class TestWaitLevel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pendingOrderComesFirst();
    void latestPendingSignal();
    void armedLevel_data();
    void armedLevel();
    void lineAndDistance();
    void staleness_data();
    void staleness();
    void fresherSnapshotPrice();
    void deltaChipAndTone();
    void track();
};

void TestWaitLevel::initTestCase() {
    // Numbers must not follow the user's locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// An unfilled order at 2650.5 takes precedence over the pending signal at 2600. Setting filled on
// the same data must bring the signal back, along with the other title.
void TestWaitLevel::pendingOrderComesFirst() {
    DashboardData d = dayData();
    d.openTrade = OpenTrade();
    d.openTrade->entry = 2650.5;
    d.signals_ = std::vector<Signal>{pending(2600, 1)};
    WaitLevel::State s = make(d);
    QCOMPARE(s.title, QStringLiteral("Заявка ждёт исполнения"));
    QCOMPARE(s.wait, OptD(2650.5));

    d.openTrade->filled = true; // a filled trade's entry is no wait price
    s = make(d);
    QCOMPARE(s.title, QStringLiteral("Бот ждёт сигнал"));
    QCOMPARE(s.wait, OptD(2600));
}

void TestWaitLevel::latestPendingSignal() {
    DashboardData d = dayData();
    // Its key, 999, is the highest, so accepting the capitalised outcome would give 2700 and not
    // 2610.
    Signal rejected = pending(2700, 999);
    rejected.outcome = QStringLiteral("Pending"); // only the exact word counts
    d.signals_ = std::vector<Signal>{pending(2600, 50, 100), pending(2610, 200), rejected};
    QCOMPARE(make(d).wait, OptD(2610));

    d.signals_ = std::vector<Signal>{pending(2600, 200), pending(2610, 200)};
    QCOMPARE(make(d).wait, OptD(2600)); // equal keys: the earlier one

    // An entry of 0 is no price; the signal's levelPx takes its place.
    Signal level = pending(0, 300);
    level.levelPx = 2660;
    d.signals_ = std::vector<Signal>{level};
    QCOMPARE(make(d).wait, OptD(2660));

    // The latest signal has no usable price: the armed level of the feed is used.
    level.levelPx.reset();
    // The signal with key 300 is still the latest, although it now has no price. The search must
    // not fall back to the older signal at 2600, but goes on to the feed.
    d.signals_ = std::vector<Signal>{pending(2600, 100), level};
    d.feed = std::vector<FeedItem>{feedLine(1, "trigger", "ENTRY LONG @VAH 2655.0 ARMED")};
    QCOMPARE(make(d).wait, OptD(2655));
}

void TestWaitLevel::armedLevel_data() {
    QTest::addColumn<std::vector<FeedItem>>("feed");
    QTest::addColumn<OptD>("wait");

    // The armed price is the number after the level name. The kind is capitalised here and in
    // lower case in other rows; both are expected to be recognised.
    const FeedItem trigger = feedLine(1, "Trigger", "ENTRY LONG @VAH 2655.0 ARMED");
    QTest::newRow("trigger") << std::vector<FeedItem>{trigger} << OptD(2655);
    // A later disarm or fill takes the armed level away; a line of another kind leaves it
    // standing.
    QTest::newRow("then disarm") << std::vector<FeedItem>{trigger, feedLine(2, "disarm")} << OptD();
    QTest::newRow("then fill") << std::vector<FeedItem>{trigger, feedLine(2, "fill")} << OptD();
    QTest::newRow("then unrelated")
        << std::vector<FeedItem>{trigger, feedLine(2, "levels")} << OptD(2655);
    // The fill comes first in the list but has the higher index, so it still cancels the trigger.
    QTest::newRow("journal order, not list order")
        << std::vector<FeedItem>{feedLine(2, "fill"), trigger} << OptD();
    QTest::newRow("price 0 does not arm")
        << std::vector<FeedItem>{feedLine(1, "trigger", "ENTRY SHORT @POC 0 ARMED")} << OptD();
    // Without the word ARMED the later trigger neither replaces the level nor clears it, so 2655
    // stays and 2640 is ignored.
    QTest::newRow("without ARMED nothing changes")
        << std::vector<FeedItem>{trigger, feedLine(2, "trigger", "ENTRY LONG @VAL 2640.0 seen")}
        << OptD(2655);
}

void TestWaitLevel::armedLevel() {
    QFETCH(std::vector<FeedItem>, feed);
    QFETCH(OptD, wait);
    DashboardData d = dayData();
    d.feed = feed;
    QCOMPARE(make(d).wait, wait);
}

void TestWaitLevel::lineAndDistance() {
    DashboardData d = dayData();
    d.signals_ = std::vector<Signal>{pending(2655.0, 1)};
    const WaitLevel::State s = make(d);
    QCOMPARE(s.now, OptD(2652.46));
    // The distance is the awaited price minus the current one, so it is positive while the price
    // is below the level.
    QCOMPARE(s.delta, OptD(2.5)); // 2.54 to one decimal
    QCOMPARE(s.priceAge, OptD(5));
    QVERIFY(!s.stale);
    // The visible line and the spoken text format numbers differently: a narrow space and a
    // decimal point on screen, no grouping and a decimal comma when spoken.
    const QString both = QStringLiteral("Ждём 2") + kNarrow + QStringLiteral("655.0 · Сейчас 2") +
                         kNarrow + QStringLiteral("652.5");
    QCOMPARE(s.line, OptText(both + QStringLiteral(" · до входа 2.5 п.")));
    QCOMPARE(s.lineShort, OptText(both));
    QCOMPARE(s.accessibility,
             QStringLiteral("Бот ждёт сигнал. Ждём 2655,0. Сейчас 2652,5. До входа 2,5 пункта."));
    QCOMPARE(WaitLevel::deltaTone(s.delta), std::optional(DeltaTone::near));

    // Only a current price.
    const WaitLevel::State nowOnly = make(dayData());
    QCOMPARE(nowOnly.line, OptText(QStringLiteral("Сейчас 2") + kNarrow + QStringLiteral("652.5")));
    QCOMPARE(nowOnly.accessibility, QStringLiteral("Бот ждёт сигнал. Сейчас 2652,5."));
    // Neither price: no line.
    QCOMPARE(make(dayData(5, std::nullopt)).line, OptText());
}

void TestWaitLevel::staleness_data() {
    QTest::addColumn<qint64>("hbAge");
    QTest::addColumn<OptD>("price");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<OptD>("delta");
    QTest::addColumn<QString>("spokenEnd");
    // Sixty seconds is the last fresh age. 2655.0 - 2655.04 rounds to zero from below; -0.0
    // compares equal to 0.0, so the sign does not matter, and the spoken text says the price is at
    // the level.
    QTest::newRow("60 s is fresh")
        << qint64(60) << OptD(2655.04) << false << OptD(-0.0) << QStringLiteral(" Цена на уровне.");
    // Stale data keeps the last price but gives no distance, since that would be measured from an
    // outdated price.
    QTest::newRow("61 s is stale") << qint64(61) << OptD(2655.04) << true << OptD()
                                   << QStringLiteral(" Сейчас 2655,0. Нет обновлений.");
    // A missing price counts as stale even with a heartbeat only 5 seconds old.
    QTest::newRow("no price") << qint64(5) << OptD() << true << OptD()
                              << QStringLiteral(" Ждём 2655,0.");
}

void TestWaitLevel::staleness() {
    QFETCH(qint64, hbAge);
    QFETCH(OptD, price);
    QFETCH(bool, stale);
    QFETCH(OptD, delta);
    QFETCH(QString, spokenEnd);
    DashboardData d = dayData(hbAge, price);
    d.signals_ = std::vector<Signal>{pending(2655.0, 1)};
    const WaitLevel::State s = make(d);
    QCOMPARE(s.stale, stale);
    QCOMPARE(s.delta, delta);
    // The short line exists exactly when there is a distance to leave out; otherwise the full line
    // is already the short one.
    QCOMPARE(s.lineShort.has_value(), delta.has_value());
    QVERIFY(s.accessibility.endsWith(spokenEnd));
    if (!price)
        QCOMPARE(s.line, OptText(QStringLiteral("Ждём 2") + kNarrow + QStringLiteral("655.0")));
    else if (stale)
        QVERIFY(!s.line->contains(QStringLiteral("до входа")));
}

void TestWaitLevel::fresherSnapshotPrice() {
    // The day data has a 50-second-old heartbeat and the snapshot one of 2 seconds, so the
    // snapshot's price is taken. Its age is 3 seconds, counted from the price's own stamp and not
    // from the heartbeat.
    DashboardData d = dayData(50);
    PositionSnapshot snap;
    snap.nowUtc = QStringLiteral("2025-01-13 15:00:00");
    snap.lastHbUtc = QStringLiteral("2025-01-13 14:59:58");
    snap.price = 2653;
    snap.priceAtUtc = QStringLiteral("2025-01-13 14:59:57");
    const WaitLevel::State s = WaitLevel::make(d, snap, kNow, kNow, kNow);
    QCOMPARE(s.now, OptD(2653));
    QCOMPARE(s.priceAge, OptD(3));

    // An older snapshot: the live price and the heartbeat age of the day data.
    snap.lastHbUtc = QStringLiteral("2025-01-13 14:50:00");
    const WaitLevel::State older = WaitLevel::make(d, snap, kNow, kNow, kNow);
    QCOMPARE(older.now, OptD(2652.46));
    QCOMPARE(older.priceAge, OptD(50));
}

void TestWaitLevel::deltaChipAndTone() {
    // 0.04 rounds to 0.0, which reads as being at the level. Further away the sign is dropped, and
    // thousands are not grouped as they are in the line.
    QCOMPARE(WaitLevel::deltaChip(0.04), QStringLiteral("на уровне"));
    QCOMPARE(WaitLevel::deltaChip(-12), QStringLiteral("до входа 12.0 п."));
    QCOMPARE(WaitLevel::deltaChip(1234.5), QStringLiteral("до входа 1234.5 п."));
    // The tone depends on the size of the distance, not on its sign: 12 is muted, 10 still gold
    // and 3 near.
    QCOMPARE(WaitLevel::deltaTone(-12), std::optional(DeltaTone::muted));
    QCOMPARE(WaitLevel::deltaTone(10), std::optional(DeltaTone::gold));
    QCOMPARE(WaitLevel::deltaTone(-3), std::optional(DeltaTone::near));
    QCOMPARE(WaitLevel::deltaTone(std::nullopt), std::optional<DeltaTone>());
}

void TestWaitLevel::track() {
    const WaitLevel::Track t = WaitLevel::track(2650, 2652);
    // The prices are 2 apart, too close for a useful scale. A span of 10 around their midpoint
    // 2651 gives 2646 to 2656, and 20 % padding, 2 on each side, gives 2644 to 2658. The positions
    // are fractions of that width of 14.
    QCOMPARE(t.low, 2644.0);
    QCOMPARE(t.high, 2658.0);
    QCOMPARE(t.waitPosition, 6.0 / 14);
    QCOMPARE(t.nowPosition, 8.0 / 14);
    // A wide gap: no minimum span, 20 % padding on each side.
    const WaitLevel::Track wide = WaitLevel::track(2700, 2600);
    // Here the gap of 100 is used as it is, padded by 20 on each side. The wait price is the
    // higher one this time, so the limits cannot depend on the order of the arguments.
    QCOMPARE(wide.low, 2580.0);
    QCOMPARE(wide.high, 2720.0);
    QCOMPARE(wide.waitPosition, 120.0 / 140);
}

QTEST_APPLESS_MAIN(TestWaitLevel)
#include "tst_waitlevel.moc"

/*
 * Checks how the signal sheet's contents are derived from a day's data and a remembered key. The
 * key first finds the signal again, even after its outcome has changed. From that signal come the
 * title, time line, price tiles, detail rows, refusal text and the link to a trade. The functions
 * are static and get everything through their arguments, so each test builds its own values. The
 * table tests mostly flatten tiles and rows to "label=value" strings, so one list comparison
 * covers wording, order and omissions.
 */
#include "screens/signals/signalsheet.h"

#include "ui/tone.h"

#include <QtTest>

#include <algorithm>

namespace {

// Formatted numbers contain spaces that look ordinary in a failure message: the narrow one
// separates thousands, the other stands before the currency sign. Building them from code points
// keeps the expected strings unambiguous.
const QString nbsp = QString(QChar(0x00A0));
const QString narrow = QString(QChar(0x202F));
const QString minus = QString(QChar(0x2212));

// The baseline that tests copy and alter one field at a time. Its idx, time, direction and outcome
// are all set, so a key taken from it is fully specified.
Signal waiting() {
    Signal s;
    s.idx = 7;
    s.ms = 1700000000000;
    s.dir = QStringLiteral("LONG");
    s.outcome = QStringLiteral("pending");
    s.entry = 100.0;
    return s;
}

DashboardData dayOf(std::vector<Signal> signalList, std::vector<Trade> trades = {}) {
    DashboardData d;
    d.signals_ = std::move(signalList);
    d.trades = std::move(trades);
    return d;
}

struct RowText {
    QString key;
    QString value;
    bool last;
    bool operator==(const RowText&) const = default;
};

QStringList keys(const std::vector<KeyValueRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << r.key;
    return out;
}

} // namespace

// Table columns and QFETCH carry values through Qt's meta-type system, so these declarations stand
// before the first table that uses them.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Signal)
using OptTone = std::optional<Tone>;
Q_DECLARE_METATYPE(std::optional<Tone>)

class TestSignalSheet : public QObject {
    Q_OBJECT
private slots:
    void lookupFollowsTheSignal();
    void titleAndTimeLine();
    // Qt Test links the pair by the _data suffix: it calls this slot first, then runs subtitle()
    // once per row. Rename both together.
    void subtitle_data();
    void subtitle();
    void tiles_data();
    void tiles();
    void rows_data();
    void rows();
    void lastRowOnlyMarkedOnce();
    void refusalReasonAndRaw();
    void tradeHandOff();
};

void TestSignalSheet::lookupFollowsTheSignal() {
    const Signal opened = waiting();
    // Taken while the signal is still pending and reused unchanged below, so it holds the old
    // outcome even when the data has moved on.
    const SignalSheet::Key key = SignalSheet::Key::of(opened);
    QCOMPARE(SignalSheet::lookup(dayOf({opened}), key), std::optional(opened));

    // The waiting signal became a trade: its identity changed with its outcome, the sheet
    // keeps showing it, updated.
    Signal traded = opened;
    traded.outcome = QStringLiteral("trade");
    traded.net = 25;
    QCOMPARE(SignalSheet::lookup(dayOf({traded}), key), std::optional(traded));

    // An exact match wins over an earlier one that differs only in the outcome.
    Signal other = opened;
    // The rejected copy comes first in the list, so a search that stopped at the first loose match
    // would return it and fail.
    other.outcome = QStringLiteral("rejected");
    QCOMPARE(SignalSheet::lookup(dayOf({other, opened}), key), std::optional(opened));

    // Two with the same identity: the first in the data's order.
    Signal twin = opened;
    // net is not part of the identity. If it were, only opened would match exactly and would win
    // over the earlier twin.
    twin.net = 3;
    QCOMPARE(SignalSheet::lookup(dayOf({twin, opened}), key), std::optional(twin));

    // Really gone: another time, no data, no list.
    Signal moved = opened;
    // One second later with the same idx 7: the index alone does not make it the same signal.
    moved.ms = 1700000001000;
    QVERIFY(!SignalSheet::lookup(dayOf({moved}), key));
    QVERIFY(!SignalSheet::lookup(std::nullopt, key));
    QVERIFY(!SignalSheet::lookup(DashboardData(), key));

    // A key that matches nothing still gives a complete view, with found() false and a dash in
    // place of the time.
    const SignalSheet::View gone = SignalSheet::view(dayOf({moved}), key);
    QVERIFY(!gone.found());
    QCOMPARE(gone.title, QStringLiteral("Сигнал · —"));
    // ... and when it returns, the details return.
    QVERIFY(SignalSheet::view(dayOf({moved, opened}), key).found());
}

void TestSignalSheet::titleAndTimeLine() {
    Signal s = waiting();
    QCOMPARE(SignalSheet::title(s), QStringLiteral("Сигнал · 03:13"));
    // 1700000000000 ms is 22:13:20 UTC on 14 November 2023. Tashkent, five hours ahead, is already
    // at 03:13:20 on the 15th, while New York, five hours behind, is at 17:13 on the 14th. The
    // date shown is the Tashkent one.
    QCOMPARE(SignalSheet::timeLine(s),
             std::optional<QString>("15 ноября, 03:13:20 Ташкент\u00a0· 17:13 ET"));
    // Without a time the title keeps its prefix and shows a dash, but the time line is left out
    // altogether.
    s.ms.reset();
    QCOMPARE(SignalSheet::title(s), QStringLiteral("Сигнал · —"));
    QVERIFY(!SignalSheet::timeLine(s));
    QCOMPARE(SignalSheet::title(std::nullopt), QStringLiteral("Сигнал · —"));
}

void TestSignalSheet::subtitle_data() {
    QTest::addColumn<std::optional<QString>>("tag");
    QTest::addColumn<std::optional<QString>>("dir");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("source and direction")
        << std::optional<QString>("fallback") << std::optional<QString>("LONG")
        << "Тренд (запасной) · LONG";
    QTest::newRow("no direction") << std::optional<QString>("fallback") << std::optional<QString>()
                                  << "Тренд (запасной)";
    // An empty tag counts as a missing one, so no separator is left in front of the direction.
    QTest::newRow("empty tag") << std::optional<QString>("") << std::optional<QString>("LONG")
                               << "LONG";
    QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << "";
}

void TestSignalSheet::subtitle() {
    QFETCH(std::optional<QString>, tag);
    QFETCH(std::optional<QString>, dir);
    Signal s;
    s.tag = tag;
    s.dir = dir;
    QTEST(SignalSheet::subtitle(s), "subtitle");
}

void TestSignalSheet::tiles_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<std::optional<double>>("entry");
    QTest::addColumn<bool>("approx");
    QTest::addColumn<std::optional<double>>("sl");
    QTest::addColumn<std::optional<double>>("tp");
    QTest::addColumn<QStringList>("shown"); // label=value

    using D = std::optional<double>;
    // One decimal is shown. 2360.25 is exact in binary and therefore a true tie, and the expected
    // digit is the even one, 2, where rounding half up would give 3. The approximate flag alters
    // only the label.
    QTest::newRow("all three, approximate entry")
        << "trade" << D(2345.6) << true << D(2340) << D(2360.25)
        << QStringList{"Вход ≈=2" + narrow + "345.6", "Стоп=2" + narrow + "340.0",
                       "Цель=2" + narrow + "360.2"};
    QTest::newRow("non-positive and missing dropped")
        << "pending" << D(0) << false << D() << D(2360) << QStringList{"Цель=2" + narrow + "360.0"};
    // Covers the three unusable kinds at once: missing, zero and negative.
    QTest::newRow("none usable: no grid")
        << "trade" << D() << false << D(0) << D(-5) << QStringList{};
    // All three prices are usable here, so only the outcome can empty the list.
    QTest::newRow("refused: no grid")
        << "rejected" << D(2345.6) << false << D(2340) << D(2360) << QStringList{};
    QTest::newRow("Rejected in capitals: no grid")
        << "Rejected" << D(2345.6) << false << D(2340) << D(2360) << QStringList{};
}

void TestSignalSheet::tiles() {
    QFETCH(QString, outcome);
    QFETCH(std::optional<double>, entry);
    QFETCH(bool, approx);
    QFETCH(std::optional<double>, sl);
    QFETCH(std::optional<double>, tp);
    QFETCH(QStringList, shown);
    Signal s;
    s.outcome = outcome;
    s.entry = entry;
    s.entryApprox = approx;
    s.sl = sl;
    s.tp = tp;
    QStringList got;
    for (const auto& tile : SignalSheet::tiles(s))
        got << tile.label + u'=' + tile.value;
    QCOMPARE(got, shown);
}

void TestSignalSheet::rows_data() {
    QTest::addColumn<Signal>("signal");
    QTest::addColumn<QStringList>("shown"); // key=value
    QTest::addColumn<OptTone>("accent");

    // No ratio is given, so it comes from the prices: the risk is 100 - 98 = 2, the reward 106 -
    // 100 = 6, hence 1 : 3.00.
    Signal traded;
    traded.outcome = QStringLiteral("trade");
    traded.net = 125;
    traded.r = 1.25;
    traded.entry = 100;
    traded.sl = 98;
    traded.tp = 106;
    traded.session = QStringLiteral("London");
    QTest::newRow("trade: result, P&L, planned R:R, session")
        << traded
        << QStringList{"Итог=Сделка закрыта +1.25 R", "P&L=+125.00" + nbsp + "$",
                       "План R:R=1 : 3.00", "Сессия=London"}
        << OptTone(Tone::pos);

    Signal flat = traded;
    flat.r.reset();
    flat.net.reset();
    flat.rr.reset();
    flat.sl = 100; // entry equal to stop: no ratio
    flat.session = QString();
    QTest::newRow("trade without R, no ratio, empty session")
        << flat << QStringList{"Итог=Сделка закрыта "} << OptTone();

    // The result, profit and ratio are filled in on purpose: their absence from the rows then
    // comes from the refusal, not from missing data. The tone is negative although net is +50.
    Signal rejected;
    rejected.outcome = QStringLiteral("rejected");
    rejected.r = 1;
    rejected.net = 50;
    rejected.rr = 2;
    rejected.levelPx = 2345.6;
    QTest::newRow("rejected: red sentence, price, no P&L or ratio")
        << rejected << QStringList{"Итог=Отказ", "Цена сигнала=2" + narrow + "345.6"}
        << OptTone(Tone::neg);

    // outcomeText replaces the standard wording. With r cleared, net of -20 is the result that
    // gives the negative tone.
    Signal capital = rejected;
    capital.outcome = QStringLiteral("Rejected");
    capital.outcomeText = QStringLiteral("отклонён");
    capital.r.reset();
    capital.net = -20;
    QTest::newRow("Rejected in capitals: refusal rows, colour from the result")
        << capital << QStringList{"Итог=отклонён", "Цена сигнала=2" + narrow + "345.6"}
        << OptTone(Tone::neg);

    // There are no prices to derive a ratio from, so the signal's own 2.5 is shown, padded to two
    // decimals.
    Signal pending;
    pending.outcome = QStringLiteral("pending");
    pending.rr = 2.5;
    QTest::newRow("pending with its own ratio")
        << pending << QStringList{"Итог=Ждёт исполнения", "План R:R=1 : 2.50"} << OptTone();
}

void TestSignalSheet::rows() {
    QFETCH(Signal, signal);
    QFETCH(QStringList, shown);
    QFETCH(OptTone, accent);
    const auto rows = SignalSheet::rows(signal, std::nullopt);
    QStringList got;
    for (const auto& row : rows)
        got << row.key + u'=' + row.value;
    QCOMPARE(got, shown);
    // A failed QCOMPARE leaves the function, so front() is reached only when the rows equal the
    // expected list, which is non-empty in each case of the table.
    QCOMPARE(rows.front().tone, accent);
    QCOMPARE(SignalSheet::accentTone(signal), accent);
    // Only the result and P&L rows may carry a tone; a colour on another row fails here.
    for (const auto& row : rows)
        QCOMPARE(row.tone, row.key == QLatin1String("P&L")     ? pnlTone(signal.net)
                           : row.key == QStringLiteral("Итог") ? accent
                                                               : OptTone());
}

void TestSignalSheet::lastRowOnlyMarkedOnce() {
    Signal s;
    s.outcome = QStringLiteral("notraded"); // no price: the result row alone
    auto rows = SignalSheet::rows(s, std::nullopt);
    QCOMPARE(keys(rows), QStringList{"Итог"});
    QVERIFY(rows.back().last);
    s.session = QStringLiteral("NY");
    // With no levelPx set, the entry serves as the signal price.
    s.entry = 2000;
    rows = SignalSheet::rows(s, std::nullopt);
    QCOMPARE(keys(rows), (QStringList{"Итог", "Сессия", "Цена сигнала"}));
    // The result row was last when it stood alone; the count proves it loses the mark once others
    // follow.
    QCOMPARE(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.last; }), 1);
    QVERIFY(rows.back().last);
}

void TestSignalSheet::refusalReasonAndRaw() {
    Signal s = waiting();
    s.outcome = QStringLiteral("rejected");
    // The reason comes from the literal text first; both boxes show it redacted.
    s.raw = QStringLiteral("order for account 1234567890 at C:\\bot\\logs\\run.csv");
    const auto data = std::optional(dayOf({s}));
    const auto v = SignalSheet::view(data, SignalSheet::Key::of(s));
    QVERIFY(v.found());
    QVERIFY(v.reason);
    // The account keeps its last four digits, and the whole path shrinks to an ellipsis.
    QCOMPARE(*v.reason, QStringLiteral("order for account ••7890 at …"));
    QCOMPARE(v.raw, std::optional<QString>("order for account ••7890 at …"));

    // No reason box outside the refusal class; the literal text stays for any outcome.
    s.outcome = QStringLiteral("pending");
    const auto pending = SignalSheet::view(std::optional(dayOf({s})), SignalSheet::Key::of(s));
    QVERIFY(!pending.reason);
    QVERIFY(pending.raw);
    // The text is present but empty, which counts as having none.
    s.raw = QString();
    QVERIFY(!SignalSheet::view(std::optional(dayOf({s})), SignalSheet::Key::of(s)).raw);
}

void TestSignalSheet::tradeHandOff() {
    Signal s = waiting();
    s.outcome = QStringLiteral("trade");
    s.net = 25;
    Trade t;
    t.idx = 3;
    // Entry differs by 0.02 and net by 0.004, and the idx values are 3 and 7, yet the two are
    // paired: the match tolerates rounding and does not rest on the index.
    t.entry = 100.02;
    t.net = 25.004;
    t.dir = QStringLiteral("LONG");
    t.closeUtc = QStringLiteral("2023-11-14 23:00:00");
    const auto withTrade =
        SignalSheet::view(std::optional(dayOf({s}, {t})), SignalSheet::Key::of(s));
    QCOMPARE(withTrade.tradeId, std::optional(t.id()));
    QCOMPARE(withTrade.pillLabel, QStringLiteral("Сделка"));
    QCOMPARE(withTrade.pillTone, int(Tone::gold));
    // The outcome still says trade, but the link needs a matching trade in the day's list.
    const auto without = SignalSheet::view(std::optional(dayOf({s})), SignalSheet::Key::of(s));
    QVERIFY(!without.hasTrade());
}

// Only values are compared, so a core application without a GUI is enough. The .moc include must
// stay because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestSignalSheet)
#include "tst_signalsheet.moc"

/*
 * Checks how a trading signal becomes the texts, tones and chip of one list row. Most tests are
 * tables: a _data slot lists inputs with expected values, and the slot of the same name builds a
 * Signal from them and calls one SignalRow function. The matching tests fix how a signal finds its
 * trade of the day, which the exit chip relies on. The last test runs the whole view and checks
 * the spoken name assembled from the parts. Small helpers build the optional texts, trades and day
 * data, and the tests share no mutable state.
 */
#include "screens/signals/signalrow.h"

#include "ui/tone.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The expected texts spell these characters by code point because they look like an ordinary space
// or hyphen in an editor. The no-break space stands before the dollar sign, the narrow one
// separates thousands, and the minus sign marks negative amounts.
const QString nbsp = QString(QChar(0x00A0));
const QString narrow = QString(QChar(0x202F));
const QString minus = QString(QChar(0x2212));

// A null pointer gives a missing value, while "" gives a present but empty one. The tables depend
// on the difference: a missing outcome is labelled with a dash, an empty one with an empty label.
std::optional<QString> text(const char* t) {
    return t ? std::optional<QString>(QString::fromUtf8(t)) : std::nullopt;
}

// Fields not passed here keep the defaults of Trade. The close time matters even where a test
// doesn't look at it, because the day's trades are ordered by it.
Trade trade(std::optional<double> entry, std::optional<double> net, const char* dir,
            const char* closeUtc, const char* via = nullptr) {
    Trade t;
    t.entry = entry;
    t.net = net;
    t.dir = text(dir);
    t.closeUtc = text(closeUtc);
    t.via = text(via);
    return t;
}

DashboardData dayWith(std::vector<Trade> trades) {
    DashboardData d;
    d.trades = std::move(trades);
    return d;
}

using OptDouble = std::optional<double>;

} // namespace

// Test table columns hold their cells by meta type, so the optional types are declared before any
// addColumn or QFETCH uses them.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)
using OptTone = std::optional<Tone>;
Q_DECLARE_METATYPE(std::optional<Tone>)

class TestSignalRow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds a table by name: it runs the _data slot first and then the test once for each
    // row. Renaming one of a pair without the other leaves the test without its rows.
    void outcomeBadge_data();
    void outcomeBadge();
    void refusalClass_data();
    void refusalClass();
    void matchingTrade_data();
    void matchingTrade();
    void matchingTradeFirstOfTwoAndWithoutData();
    void timeAndTitle_data();
    void timeAndTitle();
    void subtitle_data();
    void subtitle();
    void exitChip_data();
    void exitChip();
    void result_data();
    void result();
    void statusText_data();
    void statusText();
    void spokenName_data();
    void spokenName();
};

// The five known outcomes are recognised only in this exact lower-case spelling. Any other text
// becomes the label unchanged, in the mute tone, so " trade" keeps its leading blank and "TRADE"
// is not translated.
void TestSignalRow::outcomeBadge_data() {
    QTest::addColumn<std::optional<QString>>("outcome");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("tone");
    QTest::newRow("missing") << std::optional<QString>() << "—" << int(Tone::mute);
    QTest::newRow("trade") << text("trade") << "Сделка" << int(Tone::gold);
    QTest::newRow("open") << text("open") << "Открыта" << int(Tone::pos);
    QTest::newRow("pending") << text("pending") << "Ждёт" << int(Tone::info);
    QTest::newRow("rejected") << text("rejected") << "Отказ" << int(Tone::neg);
    QTest::newRow("notraded") << text("notraded") << "Не торговался" << int(Tone::mute);
    QTest::newRow("capital letter is another text")
        << text("Rejected") << "Rejected" << int(Tone::mute);
    QTest::newRow("upper case") << text("TRADE") << "TRADE" << int(Tone::mute);
    QTest::newRow("blank kept") << text(" trade") << " trade" << int(Tone::mute);
    QTest::newRow("empty") << text("") << "" << int(Tone::mute);
}

void TestSignalRow::outcomeBadge() {
    QFETCH(std::optional<QString>, outcome);
    QFETCH(QString, label);
    QFETCH(int, tone);
    const SignalRow::Badge badge = SignalRow::outcomeBadge(outcome);
    QCOMPARE(badge.label, label);
    QCOMPARE(int(badge.tone), tone);
}

// Unlike the badge, this check ignores case: "Rejected" counts as a refusal although its badge
// shows the raw text. Blanks are not trimmed, so "rejected " is no refusal.
void TestSignalRow::refusalClass_data() {
    QTest::addColumn<std::optional<QString>>("outcome");
    QTest::addColumn<bool>("refused");
    QTest::newRow("rejected") << text("rejected") << true;
    QTest::newRow("Rejected") << text("Rejected") << true;
    QTest::newRow("NOTRADED") << text("NOTRADED") << true;
    QTest::newRow("missing") << std::optional<QString>() << false;
    QTest::newRow("pending") << text("pending") << false;
    QTest::newRow("blank around") << text("rejected ") << false;
}

void TestSignalRow::refusalClass() {
    QFETCH(std::optional<QString>, outcome);
    QFETCH(bool, refused);
    QCOMPARE(SignalRow::inRefusalClass(outcome), refused);
}

void TestSignalRow::matchingTrade_data() {
    QTest::addColumn<OptDouble>("signalEntry");
    QTest::addColumn<OptDouble>("signalNet");
    QTest::addColumn<std::optional<QString>>("signalDir");
    QTest::addColumn<OptDouble>("tradeEntry");
    QTest::addColumn<OptDouble>("tradeNet");
    QTest::addColumn<std::optional<QString>>("tradeDir");
    QTest::addColumn<bool>("matches");

    const auto none = std::optional<QString>();
    // The entries differ by 0.02 and the nets by 0.004, both within tolerance. The next two rows
    // break one condition at a time: 0.10 between the entries, then 0.02 between the nets.
    QTest::newRow("entry and net close") << OptDouble(2345.60) << OptDouble(25.0) << none
                                         << OptDouble(2345.62) << OptDouble(25.004) << none << true;
    QTest::newRow("entry 0.10 apart") << OptDouble(2345.60) << OptDouble(25.0) << none
                                      << OptDouble(2345.70) << OptDouble(25.0) << none << false;
    QTest::newRow("net 0.02 apart") << OptDouble(2345.60) << OptDouble(25.0) << none
                                    << OptDouble(2345.60) << OptDouble(24.98) << none << false;
    // This row and the next enclose the entry tolerance: a distance of 0.05 matches and 0.06 does
    // not. Neither side has a net, so the equal directions settle the rest.
    QTest::newRow("entry just inside 0.051")
        << OptDouble(100.0) << OptDouble() << text("LONG") << OptDouble(100.05) << OptDouble()
        << text("LONG") << true;
    QTest::newRow("entry 0.06 apart") << OptDouble(100.0) << OptDouble() << text("LONG")
                                      << OptDouble(100.06) << OptDouble() << text("LONG") << false;
    // Nets are compared only when both sides have one. Here the trade's 40.0 has no counterpart,
    // so the direction decides, and "LONG" equals "long".
    QTest::newRow("no signal net: direction in any case")
        << OptDouble(2345.60) << OptDouble() << text("LONG") << OptDouble(2345.63)
        << OptDouble(40.0) << text("long") << true;
    QTest::newRow("no signal net: other direction")
        << OptDouble(2345.60) << OptDouble() << text("LONG") << OptDouble(2345.63)
        << OptDouble(40.0) << text("SHORT") << false;
    // With one net missing the directions are compared, and two missing directions count as equal.
    QTest::newRow("no trade net: both directions missing")
        << OptDouble(2345.60) << OptDouble(12.0) << none << OptDouble(2345.60) << OptDouble()
        << none << true;
    // Two equal nets are enough: the opposite directions are not consulted.
    QTest::newRow("both nets: direction ignored")
        << OptDouble(2345.60) << OptDouble(12.0) << text("LONG") << OptDouble(2345.60)
        << OptDouble(12.0) << text("SHORT") << true;
    // A missing entry on either side rules the match out. Nets and directions are missing on both
    // sides too, which would otherwise pass, so the entry alone decides these two rows.
    QTest::newRow("trade without entry")
        << OptDouble(2345.60) << OptDouble() << none << OptDouble() << OptDouble() << none << false;
    QTest::newRow("signal without entry")
        << OptDouble() << OptDouble() << none << OptDouble(2345.60) << OptDouble() << none << false;
}

void TestSignalRow::matchingTrade() {
    QFETCH(OptDouble, signalEntry);
    QFETCH(OptDouble, signalNet);
    QFETCH(std::optional<QString>, signalDir);
    QFETCH(OptDouble, tradeEntry);
    QFETCH(OptDouble, tradeNet);
    QFETCH(std::optional<QString>, tradeDir);
    QFETCH(bool, matches);

    Signal s;
    s.entry = signalEntry;
    s.net = signalNet;
    s.dir = signalDir;
    // The direction is set afterwards because the column already holds an optional text, while the
    // helper takes a C string.
    Trade t = trade(tradeEntry, tradeNet, nullptr, "2024-05-01 09:00:00");
    t.dir = tradeDir;
    const auto found = SignalRow::matchingTrade(s, std::optional(dayWith({t})));
    QCOMPARE(found.has_value(), matches);
    if (matches)
        QCOMPARE(found->trade, t);
}

void TestSignalRow::matchingTradeFirstOfTwoAndWithoutData() {
    Signal s;
    s.entry = 100.0;
    s.dir = QStringLiteral("LONG");
    // The day trades run by close time: the later trade in the list closed first.
    const Trade later = trade(100.0, 5.0, "LONG", "2024-05-01 10:00:00");
    // Both trades fit the signal, at distances of 0 and 0.02. The one that closed first must win
    // even though its entry is farther away and it stands second in the list, so a match is not
    // the nearest trade.
    const Trade earlier = trade(100.02, 7.0, "LONG", "2024-05-01 08:00:00");
    const auto found = SignalRow::matchingTrade(s, std::optional(dayWith({later, earlier})));
    QVERIFY(found);
    QCOMPARE(found->trade, earlier);
    // The match also carries the trade's number within the day; the first to close has number 1.
    QCOMPARE(found->n, 1);
    // Missing day data is an accepted input and gives no match.
    QVERIFY(!SignalRow::matchingTrade(s, std::optional<DashboardData>()));
}

void TestSignalRow::timeAndTitle_data() {
    QTest::addColumn<std::optional<qint64>>("ms");
    QTest::addColumn<std::optional<QString>>("tag");
    QTest::addColumn<std::optional<QString>>("dir");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("title");
    // The instant is 22:13 UTC, which is 03:13 of the next day at UTC+5. The tag "fallback" is
    // replaced by a readable title instead of being shown as it is.
    QTest::newRow("Tashkent time, fallback source")
        << std::optional<qint64>(1700000000000) << text("fallback") << text("LONG") << "03:13"
        << "Тренд (запасной)";
    // A tag of blanks counts as no tag, so the title falls back to the direction. A missing time
    // shows a dash, whereas a missing title, as in the next row, is an empty text.
    QTest::newRow("no time, blank tag gives the direction")
        << std::optional<qint64>() << text("  ") << text("SHORT") << "—"
        << "SHORT";
    QTest::newRow("neither") << std::optional<qint64>() << std::optional<QString>()
                             << std::optional<QString>() << "—"
                             << "";
    // 09:00 UTC becomes 14:00, and an unknown tag is shown with its outer blanks removed.
    QTest::newRow("tag trimmed") << std::optional<qint64>(1714554000000) << text(" VAL ")
                                 << text("LONG") << "14:00"
                                 << "VAL";
}

void TestSignalRow::timeAndTitle() {
    QFETCH(std::optional<qint64>, ms);
    QFETCH(std::optional<QString>, tag);
    QFETCH(std::optional<QString>, dir);
    Signal s;
    s.ms = ms;
    s.tag = tag;
    s.dir = dir;
    // QTEST compares the result with the current row's cell in the named column, so these strings
    // must equal the column names above.
    QTEST(SignalRow::timeText(s), "time");
    QTEST(SignalRow::titleText(s), "title");
}

void TestSignalRow::subtitle_data() {
    QTest::addColumn<std::optional<QString>>("outcome");
    QTest::addColumn<OptDouble>("entry");
    QTest::addColumn<OptDouble>("sl");
    QTest::addColumn<std::optional<QString>>("reason");
    QTest::addColumn<OptDouble>("levelPx");
    QTest::addColumn<std::optional<QString>>("subtitle");

    const auto none = std::optional<QString>();
    const double inf = std::numeric_limits<double>::infinity();
    // Outcomes outside the refusal class show the entry and the stop with one decimal: 2345.6
    // becomes "2 345.6" with the narrow space.
    QTest::newRow("entry and stop")
        << text("trade") << OptDouble(2345.6) << OptDouble(2340) << none << OptDouble()
        << std::optional(QString("вход 2" + narrow + "345.6 · стоп 2" + narrow + "340.0"));
    // A price must be positive and finite to be shown. The zero entry here, the infinite stop in
    // the next row and the entry of -1 after it are each left out, and the separator goes with
    // them.
    QTest::newRow("zero entry: stop only")
        << text("pending") << OptDouble(0) << OptDouble(2340) << none << OptDouble()
        << std::optional(QString("стоп 2" + narrow + "340.0"));
    QTest::newRow("entry only, stop not finite")
        << text("open") << OptDouble(2345.6) << OptDouble(inf) << none << OptDouble()
        << std::optional(QString("вход 2" + narrow + "345.6"));
    QTest::newRow("neither") << text("trade") << OptDouble(-1) << OptDouble() << none << OptDouble()
                             << none;
    // A refused signal shows its reason and level price instead. The stop of 2340 is set to prove
    // that it does not appear.
    QTest::newRow("refused: reason and price")
        << text("rejected") << OptDouble() << OptDouble(2340) << text("X") << OptDouble(2345.6)
        << std::optional(QString("X · 2" + narrow + "345.6"));
    // The choice of form ignores case, in line with the refusal class, so "NoTraded" also shows
    // the level price.
    QTest::newRow("refused in capitals: price only")
        << text("NoTraded") << OptDouble() << OptDouble() << none << OptDouble(2345.6)
        << std::optional(QString("2" + narrow + "345.6"));
    QTest::newRow("refused: reason only")
        << text("notraded") << OptDouble() << OptDouble() << text("X") << OptDouble() << text("X");
    // A long number inside the reason is masked down to its last four digits: 123456789 becomes
    // ••6789, and the words around it stay.
    QTest::newRow("refused: the bot's text redacted")
        << text("rejected") << OptDouble() << OptDouble() << text("account 123456789 refused")
        << OptDouble() << text("account ••6789 refused");
    // The stop does not step in when a refusal has neither reason nor price, so there is no
    // subtitle at all.
    QTest::newRow("refused: neither")
        << text("rejected") << OptDouble() << OptDouble(2340) << none << OptDouble() << none;
}

void TestSignalRow::subtitle() {
    QFETCH(std::optional<QString>, outcome);
    QFETCH(OptDouble, entry);
    QFETCH(OptDouble, sl);
    QFETCH(std::optional<QString>, reason);
    QFETCH(OptDouble, levelPx);
    Signal s;
    s.outcome = outcome;
    s.entry = entry;
    s.sl = sl;
    s.reason = reason;
    s.levelPx = levelPx;
    // The day is present but holds no trades, so the signal's own fields are the only source of
    // the text.
    QTEST(SignalRow::subtitle(s, std::optional(DashboardData())), "subtitle");
}

void TestSignalRow::exitChip_data() {
    QTest::addColumn<std::optional<QString>>("outcome");
    QTest::addColumn<OptDouble>("entry");
    QTest::addColumn<QString>("label"); // "" for no chip
    // An open position gets its chip from the outcome alone, in any case and without an entry to
    // look up.
    QTest::newRow("open") << text("open") << OptDouble() << "Открыта";
    QTest::newRow("OPEN in capitals") << text("OPEN") << OptDouble() << "Открыта";
    // Entry 100 finds the day's single trade, whose "TP" gives this label. Entry 50 finds none, so
    // a traded signal then has no chip.
    QTest::newRow("trade with its trade") << text("trade") << OptDouble(100) << "Цель";
    QTest::newRow("TRADE still looks the trade up") << text("TRADE") << OptDouble(100) << "Цель";
    QTest::newRow("trade without a matching trade") << text("trade") << OptDouble(50) << "";
    // The entry would match the trade, but only open and traded outcomes lead to a chip.
    QTest::newRow("pending") << text("pending") << OptDouble(100) << "";
    QTest::newRow("missing") << std::optional<QString>() << OptDouble(100) << "";
}

void TestSignalRow::exitChip() {
    QFETCH(std::optional<QString>, outcome);
    QFETCH(OptDouble, entry);
    QFETCH(QString, label);
    Signal s;
    s.outcome = outcome;
    s.entry = entry;
    // The signal has no net, so the match falls back to the directions. They are missing on both
    // sides and count as equal, which leaves the entry to decide.
    const auto data =
        std::optional(dayWith({trade(100, 20, nullptr, "2024-05-01 09:00:00", "TP")}));
    const auto info = SignalRow::exitInfo(s, data);
    // The empty label in the table means that no chip is expected, so presence is checked before
    // the label is read.
    QCOMPARE(info.has_value(), !label.isEmpty());
    if (info)
        QCOMPARE(info->label, label);
    // Without data no trade matches, so a traded signal has no chip.
    if (s.outcome && s.outcome->toLower() == QLatin1String("trade"))
        QVERIFY(!SignalRow::exitInfo(s, std::optional<DashboardData>()));
}

void TestSignalRow::result_data() {
    QTest::addColumn<std::optional<QString>>("outcome");
    QTest::addColumn<OptDouble>("net");
    QTest::addColumn<OptDouble>("r");
    QTest::addColumn<std::optional<QString>>("main");
    QTest::addColumn<OptTone>("tone");
    QTest::addColumn<std::optional<QString>>("second");
    QTest::addColumn<std::optional<QString>>("note");

    const auto none = std::optional<QString>();
    // The net takes the main place, with its sign and two decimals, and R goes second: 12.5 and
    // 1.25 become "+12.50 $" and "+1.25 R". The tone follows the sign of the main value.
    QTest::newRow("net and R") << text("trade") << OptDouble(12.5) << OptDouble(1.25)
                               << std::optional(QString("+12.50" + nbsp + "$"))
                               << OptTone(Tone::pos) << text("+1.25 R") << none;
    QTest::newRow("loss") << text("trade") << OptDouble(-40) << OptDouble()
                          << std::optional(QString(minus + "40.00" + nbsp + "$"))
                          << OptTone(Tone::neg) << none << none;
    // Zero is a result like any other and is shown, but without a sign or a tone.
    QTest::newRow("zero") << text("trade") << OptDouble(0) << OptDouble()
                          << std::optional(QString("0.00" + nbsp + "$")) << OptTone() << none
                          << none;
    // Without a net, R moves up to the main place and sets the tone, leaving the second place
    // empty.
    QTest::newRow("R only") << text("trade") << OptDouble() << OptDouble(-0.5)
                            << std::optional(QString(minus + "0.50 R")) << OptTone(Tone::neg)
                            << none << none;
    // The note appears only while an open signal has neither net nor R; the next row shows a net
    // displacing it.
    QTest::newRow("open without result: in the market")
        << text("open") << OptDouble() << OptDouble() << none << OptTone() << none
        << text("в рынке");
    QTest::newRow("open with net: the result replaces it")
        << text("open") << OptDouble(5) << OptDouble()
        << std::optional(QString("+5.00" + nbsp + "$")) << OptTone(Tone::pos) << none << none;
    // A refusal does not suppress a result: the net of -3 is shown as for a trade.
    QTest::newRow("refused with net shows it")
        << text("rejected") << OptDouble(-3) << OptDouble()
        << std::optional(QString(minus + "3.00" + nbsp + "$")) << OptTone(Tone::neg) << none
        << none;
    QTest::newRow("refused without result")
        << text("rejected") << OptDouble() << OptDouble() << none << OptTone() << none << none;
    // The note needs the exact text "open", whereas the exit chip accepts any case.
    QTest::newRow("Open in capitals: nothing")
        << text("Open") << OptDouble() << OptDouble() << none << OptTone() << none << none;
}

void TestSignalRow::result() {
    QFETCH(std::optional<QString>, outcome);
    QFETCH(OptDouble, net);
    QFETCH(OptDouble, r);
    Signal s;
    s.outcome = outcome;
    s.net = net;
    s.r = r;
    const SignalRow::Result got = SignalRow::result(s);
    QTEST(got.main, "main");
    QTEST(got.mainTone, "tone");
    QTEST(got.second, "second");
    QTEST(got.note, "note");
}

void TestSignalRow::statusText_data() {
    QTest::addColumn<std::optional<QString>>("outcome");
    QTest::addColumn<OptDouble>("r");
    QTest::addColumn<std::optional<QString>>("outcomeText");
    QTest::addColumn<QString>("sentence");
    const auto none = std::optional<QString>();
    // The sentence for a trade ends with R, signed and with two decimals. Zero is still printed,
    // as "0.00 R" without a sign.
    QTest::newRow("trade with R") << text("trade") << OptDouble(1.25) << none
                                  << "Сделка закрыта +1.25 R";
    QTest::newRow("trade with zero R")
        << text("trade") << OptDouble(0) << none << "Сделка закрыта 0.00 R";
    // The blank before the absent R value stays in the sentence, so the comparison must not trim.
    QTest::newRow("trade without R ends in a blank")
        << text("trade") << OptDouble() << none << "Сделка закрыта ";
    QTest::newRow("open") << text("open") << OptDouble() << none << "Позиция открыта";
    QTest::newRow("pending") << text("pending") << OptDouble() << none << "Ждёт исполнения";
    QTest::newRow("rejected") << text("rejected") << OptDouble() << none << "Отказ";
    QTest::newRow("notraded") << text("notraded") << OptDouble() << none << "Не торговался";
    // Only the exact lower-case outcomes have a fixed sentence. "Rejected" is not one of them, so
    // the signal's own outcome text is used, and a dash when there is none.
    QTest::newRow("other with text")
        << text("Rejected") << OptDouble() << text("отклонён") << "отклонён";
    QTest::newRow("missing without text") << none << OptDouble() << none << "—";
}

void TestSignalRow::statusText() {
    QFETCH(std::optional<QString>, outcome);
    QFETCH(OptDouble, r);
    QFETCH(std::optional<QString>, outcomeText);
    Signal s;
    s.outcome = outcome;
    s.r = r;
    s.outcomeText = outcomeText;
    QTEST(SignalRow::statusText(s), "sentence");
}

// A row is read as it is shown, once: the side, then the texts up to the R value; a title
// that only repeats the side is not read twice.
void TestSignalRow::spokenName_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<std::optional<QString>>("tag");
    QTest::addColumn<QString>("start");
    // This text must occur exactly once in the spoken name, counted without regard to case.
    QTest::addColumn<QString>("once");
    // Without a tag the title falls back to "LONG", the same as the side, which would be heard
    // twice if it were not dropped.
    QTest::newRow("long, the side as title") << "LONG" << std::optional<QString>() << "LONG, 09:00"
                                             << "long";
    // The side is spoken in capitals whatever the case of the input, and the title "short" still
    // counts as a repetition of it.
    QTest::newRow("short in lower case") << "short" << std::optional<QString>() << "SHORT, 09:00"
                                         << "short";
    QTest::newRow("trend source as title")
        << "LONG" << text("fallback") << "LONG, 09:00, Тренд (запасной)"
        << "long";
}

void TestSignalRow::spokenName() {
    QFETCH(QString, dir);
    QFETCH(std::optional<QString>, tag);
    QFETCH(QString, start);
    QFETCH(QString, once);
    Signal s;
    s.dir = dir;
    s.tag = tag;
    // 04:00 UTC is the 09:00 expected in every row at UTC+5.
    s.ms = QDateTime(QDate(2024, 5, 1), QTime(4, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    s.outcome = QStringLiteral("trade");
    s.entry = 100.0;
    s.r = 1.25;
    // The trade is long, so it matches the two long rows by entry and direction. The short row
    // finds no trade and therefore has no chip.
    const auto data = std::optional(dayWith({trade(100, 20, "LONG", "2024-05-01 09:00:00", "TP")}));
    const SignalRow::View v = SignalRow::view(s, data, Insights::dayTrades(*data));
    const QString& name = v.accessibleName;
    // The comma after the expected start proves that the start is a complete part and that more
    // text follows it.
    QVERIFY2(name.startsWith(start + QStringLiteral(", ")), qPrintable(name));
    QCOMPARE(name.count(once, Qt::CaseInsensitive), 1);
    // The signal has no net, so R is its main result and closes the name.
    QVERIFY2(name.endsWith(QStringLiteral("+1.25 R")), qPrintable(name));
    // The chip's own spoken label is part of the name and must not be repeated by another part.
    // The condition covers the short row, which has no chip.
    if (v.chip)
        QCOMPARE(name.count(v.chip->accessibilityLabel()), 1);
}

// This main creates a core application without a GUI, which is enough because the tests handle
// only values and create no window.
QTEST_GUILESS_MAIN(TestSignalRow)
#include "tst_signalrow.moc"

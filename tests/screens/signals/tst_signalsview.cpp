/*
 * Checks the calculations behind the Signals tab: how many signals fall in the trading day, the
 * caption built on that count, the newest-first order, the outcome segments, the guard's refusal
 * rows and the choice between a list and an empty text. The functions are static and work on the
 * data passed in. Sorting comes first, since the segment lists, their counts and the refusals are
 * taken from the sorted list. Signals are told apart by idx, which the tests use as a plain label.
 */
#include "screens/signals/signalsview.h"

#include <QtTest>

namespace {

// The stamp has no offset, so it is first read as local time. setTimeZone() then keeps the clock
// reading and declares it UTC, which makes the result independent of the machine's own zone.
qint64 utcMs(const char* stamp) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t.toMSecsSinceEpoch();
}

// A null outcome leaves the field unset, which is not the same as an empty or unknown text.
Signal signalAt(std::optional<qint64> ms, const char* outcome = nullptr, qint64 idx = 0) {
    Signal s;
    s.ms = ms;
    s.idx = idx;
    if (outcome)
        s.outcome = QString::fromUtf8(outcome);
    return s;
}

DashboardData day(const char* tradingDay, std::vector<Signal> signalList) {
    DashboardData d;
    if (tradingDay)
        d.tradingDay = QString::fromLatin1(tradingDay);
    d.signals_ = std::move(signalList);
    return d;
}

// A missing idx becomes -1, so it would show up in a comparison instead of shortening the list.
std::vector<qint64> indexes(const std::vector<Signal>& list) {
    std::vector<qint64> out;
    for (const Signal& s : list)
        out.push_back(s.idx.value_or(-1));
    return out;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<qint64>)
Q_DECLARE_METATYPE(std::optional<int>)

class TestSignalsView : public QObject {
    Q_OBJECT
private slots:
    void tradingDayCount_data();
    void tradingDayCount();
    void caption_data();
    void caption();
    void newestFirst();
    void segments_data();
    void segments();
    void refusalRows();
    void contentAndEmptyTexts();
};

// The day is a half-open window from 18:00 New York time to 18:00 the next evening. Both edge rows
// list two moments inside and two outside. For 5 March the first and last count; for 10 July, with
// a window from 22:00 UTC on the 9th to 22:00 on the 10th, the first and third do.
void TestSignalsView::tradingDayCount_data() {
    QTest::addColumn<QString>("tradingDay");
    QTest::addColumn<std::vector<qint64>>("moments");
    QTest::addColumn<std::optional<int>>("count");

    // Winter: the day opens at 23:00 UTC the evening before; start in, end out.
    QTest::newRow("winter window edges")
        << "2024-03-05"
        << std::vector<qint64>{utcMs("2024-03-04T23:00:00"), utcMs("2024-03-05T23:00:00"),
                               utcMs("2024-03-04T22:59:59"), utcMs("2024-03-05T22:59:59")}
        << std::optional<int>(2);
    // Summer: 18:00 New York is 22:00 UTC, as for the trade lists; a fixed 23:00 UTC would
    // count the evening hour into the wrong day.
    QTest::newRow("summer window follows New York time")
        << "2024-07-10"
        << std::vector<qint64>{utcMs("2024-07-09T22:30:00"), utcMs("2024-07-10T22:30:00"),
                               utcMs("2024-07-10T21:59:59"), utcMs("2024-07-09T21:59:59")}
        << std::optional<int>(2);
    // Whatever follows the date is ignored, so a full timestamp serves as a day.
    QTest::newRow("only the first ten characters")
        << "2024-03-05T00:00:00Z" << std::vector<qint64>{utcMs("2024-03-05T10:00:00")}
        << std::optional<int>(1);
    // -1 stands for a signal without a time; the test body turns negative moments into an unset
    // ms.
    QTest::newRow("signals without a time are not counted")
        << "2024-03-05" << std::vector<qint64>{-1, utcMs("2024-03-05T10:00:00")}
        << std::optional<int>(1);
    // Zero and no value mean different things: a readable day without signals counts 0, while an
    // unreadable day gives no count at all.
    QTest::newRow("no signals") << "2024-03-05" << std::vector<qint64>{} << std::optional<int>(0);
    // Eight characters instead of ten: the unpadded form is refused, although the signal would lie
    // inside that day.
    QTest::newRow("short day") << "2024-3-5" << std::vector<qint64>{utcMs("2024-03-05T10:00:00")}
                               << std::optional<int>();
    // The length is right, but month 13 makes it no date.
    QTest::newRow("unreadable day")
        << "2024-13-45" << std::vector<qint64>{utcMs("2024-03-05T10:00:00")}
        << std::optional<int>();
    QTest::newRow("no day") << "" << std::vector<qint64>{} << std::optional<int>();
}

void TestSignalsView::tradingDayCount() {
    QFETCH(QString, tradingDay);
    QFETCH(std::vector<qint64>, moments);
    DashboardData d;
    if (!tradingDay.isEmpty())
        d.tradingDay = tradingDay;
    std::vector<Signal> list;
    for (qint64 ms : moments)
        list.push_back(signalAt(ms < 0 ? std::nullopt : std::optional(ms)));
    d.signals_ = list;
    QTEST(SignalsView::signalsInTradingDay(d), "count");
}

void TestSignalsView::caption_data() {
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<QString>("tradingDay");
    QTest::addColumn<int>("inside");
    QTest::addColumn<int>("outside");
    QTest::addColumn<QString>("caption");
    // 4 + 1 gives the 5 in total. The total is named only when it differs from the count for the
    // day, so the next row, with all 7 inside, drops it.
    QTest::newRow("some outside the day")
        << true << "2024-03-05" << 4 << 1 << "5 всего · 4 за торговый день · что стало с каждым";
    QTest::newRow("all inside") << true << "2024-03-05" << 7 << 0
                                << "7 за торговый день · что стало с каждым";
    QTest::newRow("none") << true << "2024-03-05" << 0 << 0
                          << "0 за торговый день · что стало с каждым";
    // The day cannot be read, so there is no separate count for it and all 5 signals go into the
    // short form.
    QTest::newRow("short day: short form")
        << true << "2024-3-5" << 4 << 1 << "5 за торговый день · что стало с каждым";
    QTest::newRow("no data") << false << "" << 0 << 0 << "0 за торговый день · что стало с каждым";
}

void TestSignalsView::caption() {
    QFETCH(bool, hasData);
    QFETCH(QString, tradingDay);
    QFETCH(int, inside);
    QFETCH(int, outside);
    std::vector<Signal> list;
    for (int i = 0; i < inside; ++i)
        list.push_back(signalAt(utcMs("2024-03-05T10:00:00")));
    // The window for 5 March closes at 23:00 UTC that evening, so 10:00 on the 6th is outside it.
    for (int i = 0; i < outside; ++i)
        list.push_back(signalAt(utcMs("2024-03-06T10:00:00")));
    std::optional<DashboardData> data;
    // Otherwise data stays unset, which is a different case from a day with an empty list.
    if (hasData)
        data = day(tradingDay.toLatin1().constData(), list);
    QTEST(SignalsView::signalsCountCaption(data), "caption");
}

void TestSignalsView::newestFirst() {
    const auto sorted = SignalsView::sortedSignals(
        day(nullptr, {signalAt(3000, nullptr, 1), signalAt(std::nullopt, nullptr, 2),
                      signalAt(5000, nullptr, 3), signalAt(3000, nullptr, 4)}));
    // 5000 leads, the two at 3000 keep their input order (1 before 4), and the signal without a
    // time goes last.
    QCOMPARE(indexes(sorted), (std::vector<qint64>{3, 1, 4, 2}));
    QVERIFY(SignalsView::sortedSignals(std::nullopt).empty());
    QVERIFY(SignalsView::sortedSignals(DashboardData()).empty());
}

void TestSignalsView::segments_data() {
    QTest::addColumn<int>("segment");
    QTest::addColumn<std::vector<qint64>>("listed");
    // The first segment does not filter, so it also holds signals 6 to 8, whose outcomes belong to
    // no other segment.
    QTest::newRow("Все") << 0 << std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("Сделка: trade and open") << 1 << std::vector<qint64>{1, 2};
    QTest::newRow("Отказ: rejected and notraded") << 2 << std::vector<qint64>{3, 4};
    QTest::newRow("Ждёт: pending") << 3 << std::vector<qint64>{5};
    // An index past the last segment gives an empty list, not the full one.
    QTest::newRow("outside the control") << 4 << std::vector<qint64>{};
}

void TestSignalsView::segments() {
    QFETCH(int, segment);
    QFETCH(std::vector<qint64>, listed);
    // Newest first: the indexes run in display order. Keys compare exactly.
    const auto sorted = SignalsView::sortedSignals(
        day(nullptr, {signalAt(8000, "trade", 1), signalAt(7000, "open", 2),
                      signalAt(6000, "rejected", 3), signalAt(5000, "notraded", 4),
                      signalAt(4000, "pending", 5), signalAt(3000, "Trade", 6),
                      signalAt(2000, "REJECTED", 7), signalAt(1000, nullptr, 8)}));
    QCOMPARE(indexes(SignalsView::segmentList(sorted, segment)), listed);
    // refusals() and the third segment must agree on what a refusal is, so both are held to the
    // same expected list.
    if (segment == 2)
        QCOMPARE(indexes(SignalsView::refusals(sorted)), listed);

    // The items are built from the full list, so titles and counts are the same whichever segment
    // is being tested.
    const auto items = SignalsView::segmentItems(sorted);
    QCOMPARE(items.size(), std::size_t(4));
    const QStringList titles{"Все", "Сделка", "Отказ", "Ждёт"};
    // The outcome segments add up to 2 + 2 + 1 = 5 of the 8: "Trade", "REJECTED" and the unset
    // outcome are counted only under the first.
    const std::vector<int> counts{8, 2, 2, 1};
    for (std::size_t i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i].title, titles[int(i)]);
        QCOMPARE(items[i].count, std::optional<int>(counts[i]));
    }
}

void TestSignalsView::refusalRows() {
    // The next steps add one level at a time: no guard, a guard without a refusal list, then an
    // empty list. None of them may produce a row.
    DashboardData d;
    QVERIFY(SignalsView::refusalRows(d).empty());
    d.guard_ = GuardInfo();
    QVERIFY(SignalsView::refusalRows(d).empty());
    d.guard_->recentRefusals = std::vector<Refusal>{};
    QVERIFY(SignalsView::refusalRows(d).empty()); // present but empty: no section

    Refusal counted;
    counted.msg = QStringLiteral("account 1234567890 is not demo");
    counted.count = 3;
    counted.lastTk = QStringLiteral("03-05 14:05:33");
    // Nothing is filled in, so the fallbacks show: a count of 1, a dash for the time and an empty
    // message. The row is kept all the same.
    Refusal bare;
    d.guard_->recentRefusals = std::vector<Refusal>{counted, bare};
    const auto rows = SignalsView::refusalRows(d);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].key, QStringLiteral("account ••7890 is not demo"));
    // Of "03-05 14:05:33" only the hours and minutes remain.
    QCOMPARE(rows[0].value, QStringLiteral("×3 · 14:05"));
    QCOMPARE(rows[0].tone, std::optional(Tone::warn));
    QCOMPARE(rows[0].id, counted.id());
    QVERIFY(!rows[0].last);
    QCOMPARE(rows[1].key, QString());
    QCOMPARE(rows[1].value, QStringLiteral("×1 · —"));
    QVERIFY(rows[1].last);
}

void TestSignalsView::contentAndEmptyTexts() {
    using C = SignalsView::Content;
    // The checks run in order of precedence: missing data first, then the empty flag, which wins
    // even with 3 rows to list, and only then the row count.
    QCOMPARE(SignalsView::content(std::nullopt, 0), C::placeholder);
    DashboardData empty;
    empty.empty = true;
    QCOMPARE(SignalsView::content(empty, 3), C::noBotData);
    empty.empty = false;
    QCOMPARE(SignalsView::content(empty, 3), C::list);
    QCOMPARE(SignalsView::content(empty, 0), C::emptyList);

    // true picks the wording for a day without signals, false the one for a segment that matches
    // none.
    QCOMPARE(SignalsView::emptyTexts(true),
             (SignalsView::EmptyTexts{"Сигналов пока нет",
                                      "Бот ещё не дал ни одного сигнала в этот торговый день."}));
    QCOMPARE(SignalsView::emptyTexts(false),
             (SignalsView::EmptyTexts{"Здесь пусто", "Нет сигналов с таким итогом."}));
}

QTEST_GUILESS_MAIN(TestSignalsView)
#include "tst_signalsview.moc"

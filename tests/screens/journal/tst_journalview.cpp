/*
 * Checks how JournalView turns one day's data into the rows, counts and captions of the Journal
 * tab. Small cases build DashboardData by hand, while the long-feed cases go through
 * JsonRead::decode, whose result holds fewer rows than were sent and a record of the whole feed.
 * In both, sortedFeed runs first, and visibleRows, captionTotal, historyCount and segmentItems
 * then work on that sorted list. Rows are recognised by their message text, so an expected result
 * reads as a plain list of strings.
 */
#include "model/feedbound.h"
#include "model/jsonread.h"
#include "screens/journal/feedwindow.h"
#include "screens/journal/journalview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// A field left out stays absent, which differs from an empty string, 0 or false. Several rules
// below turn on that difference: a missing stamp, index, category or history flag.
FeedItem item(std::optional<QString> tk, std::optional<qint64> idx, std::optional<QString> cat = {},
              std::optional<bool> hist = {}, std::optional<QString> msg = {}) {
    FeedItem f;
    f.tk = std::move(tk);
    f.idx = idx;
    f.cat = std::move(cat);
    f.hist = hist;
    f.msg = std::move(msg);
    return f;
}

// The feed is set even when the vector is empty. Counts stay absent unless given, which makes the
// functions under test derive their numbers from the rows.
DashboardData dayWith(std::vector<FeedItem> feed,
                      std::optional<std::map<QString, qint64>> counts = std::nullopt) {
    DashboardData d;
    d.feed = std::move(feed);
    d.feedCounts = std::move(counts);
    return d;
}

// A row without a message still takes a place as "?", so a comparison shows the right number of
// rows and where the gap is.
QStringList msgs(const std::vector<FeedItem>& rows) {
    QStringList out;
    for (const FeedItem& f : rows)
        out << f.msg.value_or(QStringLiteral("?"));
    return out;
}

// The number of runs is carried by the size of `files` alone. The key is just a label: 10 runs
// give "2026-12-20", but 100 give "2026-12-110", and two days with equal runs share one key.
Insights::CsvDay dayOfRuns(int runs) {
    Insights::CsvDay d;
    d.key = QStringLiteral("2026-12-%1").arg(10 + runs);
    d.files.resize(std::size_t(runs));
    return d;
}

} // namespace

using Counts = std::optional<std::map<QString, qint64>>;
// The alias is needed because the comma inside std::map<QString, qint64> would split the macro's
// argument in two. The declarations let addColumn and QFETCH carry these types.
Q_DECLARE_METATYPE(Counts)
Q_DECLARE_METATYPE(std::vector<FeedItem>)

class TestJournalView : public QObject {
    Q_OBJECT
private slots:
    void feedOrder();
    void segmentCounts_data();
    void segmentCounts();
    void historyRule_data();
    void historyRule();
    void longFeedKeepsWhatTheScreenShows();
    void longFeedViews_data();
    void longFeedViews();
    void contentAndReason();
    void subtitle();
    void runsTotal_data();
    void runsTotal();
    void daysToggle_data();
    void daysToggle();
    void hiddenRuns();
};

void TestJournalView::feedOrder() {
    // Newest stamp first; equal stamps by index, a missing index as 0; equal in both keep the
    // server's order; a missing stamp last.
    const DashboardData d = dayWith({
        item({}, 9, {}, {}, QStringLiteral("no stamp")),
        item(QStringLiteral("12-13 10:00:00"), {}, {}, {}, QStringLiteral("10:00 no idx a")),
        item(QStringLiteral("12-13 10:00:00"), 1, {}, {}, QStringLiteral("10:00 idx 1")),
        item(QStringLiteral("12-13 10:00:00"), {}, {}, {}, QStringLiteral("10:00 no idx b")),
        item(QStringLiteral("12-13 10:00:00"), 7, {}, {}, QStringLiteral("10:00 idx 7")),
        item(QStringLiteral("12-13 11:30:00"), 2, {}, {}, QStringLiteral("11:30")),
    });
    // The stampless row has the highest index and comes first in the input, so nothing but the
    // stamp rule can put it last. Among the four 10:00:00 rows, 7 and 1 lead; the two without an
    // index count as 0 and keep their input order a, b, which an unstable sort would not
    // guarantee.
    QCOMPARE(msgs(JournalView::sortedFeed(d)),
             (QStringList{"11:30", "10:00 idx 7", "10:00 idx 1", "10:00 no idx a", "10:00 no idx b",
                          "no stamp"}));
    // No data at all and data without a feed both give an empty list, so callers need no check of
    // their own.
    QVERIFY(JournalView::sortedFeed(std::nullopt).empty());
    QVERIFY(JournalView::sortedFeed(DashboardData{}).empty());
}

void TestJournalView::segmentCounts_data() {
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<QList<int>>("expected"); // -1: no count shown

    QTest::newRow("no counts: all from the feed") << Counts{} << QList<int>{3, -1, -1, -1};
    // An empty map acts like no map: "all" falls back to the number of feed rows, 3, and the other
    // segments have no fallback and show no count.
    QTest::newRow("empty map") << Counts{std::map<QString, qint64>{}} << QList<int>{3, -1, -1, -1};
    QTest::newRow("only entries: all still from the feed")
        << Counts{std::map<QString, qint64>{{"entries", 4}}} << QList<int>{3, 4, -1, -1};
    // A count of 0 is shown as 0, unlike a missing one, which is -1 here. The sent 340 wins over
    // the 3 rows in the feed.
    QTest::newRow("server's counts")
        << Counts{std::map<QString, qint64>{
               {"all", 340}, {"entries", 12}, {"refusals", 0}, {"errors", 5}}}
        << QList<int>{340, 12, 0, 5};
}

void TestJournalView::segmentCounts() {
    QFETCH(Counts, counts);
    QFETCH(QList<int>, expected);
    // The third row is history, yet the fallback for "all" is 3: it counts the whole feed, not
    // just the rows listed with the history switch off.
    const DashboardData d = dayWith({item(QStringLiteral("a"), 1), item(QStringLiteral("b"), 2),
                                     item(QStringLiteral("c"), 3, {}, true)},
                                    counts);
    const auto items = JournalView::segmentItems(d, JournalView::sortedFeed(d));
    // QCOMPARE leaves the function on failure, so the loop below cannot index past a shorter list.
    QCOMPARE(int(items.size()), 4);
    // The position here is the segment number the other tests pass: 0 for all, 1 entries, 2
    // refusals, 3 errors.
    const QStringList titles{"Все", "Входы", "Отказы", "Ошибки"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(items[std::size_t(i)].title, titles[i]);
        QCOMPARE(items[std::size_t(i)].count.value_or(-1), expected[i]);
    }
}

void TestJournalView::historyRule_data() {
    QTest::addColumn<std::vector<FeedItem>>("feed");
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("showHist");
    QTest::addColumn<QStringList>("visible");

    // Stamps fall from "05" to "01", so sorting keeps this order. Both an absent history flag and
    // an explicit false mean a live row.
    const std::vector<FeedItem> mixed{
        item(QStringLiteral("05"), 5, QStringLiteral("entries"), {}, QStringLiteral("entry")),
        item(QStringLiteral("04"), 4, QStringLiteral("entries"), true, QStringLiteral("old entry")),
        item(QStringLiteral("03"), 3, {}, {}, QStringLiteral("no cat")),
        item(QStringLiteral("02"), 2, QStringLiteral("errors"), true, QStringLiteral("old error")),
        item(QStringLiteral("01"), 1, QStringLiteral("Entries"), false,
             QStringLiteral("wrong case")),
    };
    QTest::newRow("all, switch off: history hidden")
        << mixed << 0 << false << QStringList{"entry", "no cat", "wrong case"};
    QTest::newRow("all, switch on: history in its sorted place")
        << mixed << 0 << true
        << QStringList{"entry", "old entry", "no cat", "old error", "wrong case"};
    // "old entry" is hidden because a live entry matches the segment too, and "Entries" is left
    // out because the category match is case-sensitive.
    QTest::newRow("entries, switch off") << mixed << 1 << false << QStringList{"entry"};
    // The hide rule looks at the segment's own rows, after the category filter. The feed has live
    // rows, but errors has a single history row, and hiding it would leave the list empty.
    QTest::newRow("errors holds only history: shown with the switch off")
        << mixed << 3 << false << QStringList{"old error"};
    QTest::newRow("refusals: none") << mixed << 2 << false << QStringList{};
    // An unknown segment is not treated as "all": even the row without a category is dropped.
    QTest::newRow("segment outside the control keeps nothing")
        << mixed << 7 << true << QStringList{};
    const std::vector<FeedItem> allHistory{
        item(QStringLiteral("02"), 2, {}, true, QStringLiteral("h2")),
        item(QStringLiteral("01"), 1, {}, true, QStringLiteral("h1"))};
    QTest::newRow("only history rows, switch off: listed anyway")
        << allHistory << 0 << false << QStringList{"h2", "h1"};
}

void TestJournalView::historyRule() {
    QFETCH(std::vector<FeedItem>, feed);
    QFETCH(int, segment);
    QFETCH(bool, showHist);
    QFETCH(QStringList, visible);
    const auto sorted = JournalView::sortedFeed(dayWith(feed));
    QCOMPARE(msgs(JournalView::visibleRows(sorted, segment, showHist)), visible);
}

// A feed far longer than a screen is held only as its newest rows per category and history
// flag; every segment and history choice lists the same newest rows as the whole feed, and the
// counts still describe the whole feed.
void TestJournalView::longFeedKeepsWhatTheScreenShows() {
    // The empty string stands for a row sent without a "cat" key. "Entries" differs from a known
    // category by case alone and so belongs to no segment but "all".
    const QStringList cats{"entries", "refusals", "errors", "", "Entries"};
    QJsonArray rows;
    std::vector<FeedItem> whole;
    quint32 seed = 7;
    const auto next = [&seed](quint32 range) {
        // The fixed seed gives the same feed on every run, so a failure can be repeated. Unsigned
        // overflow wraps by definition, and the upper 16 bits are taken because the low bits of
        // such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 6000; ++i) {
        // Mostly entries, so that group is cut; equal times are common.
        const quint32 pick = next(10);
        // Picks 0 to 5 give "entries" and 6 to 9 give cats[1] to cats[4], so about 60% are entries
        // and 10% each of the others.
        const QString cat = cats[int(pick < 6 ? 0 : pick - 5)];
        const bool hist = next(4) == 0;
        // 24 × 6 makes 144 different stamps for 6000 rows, about 41 rows to a stamp. With 50
        // possible indexes many rows tie in both keys, so feed order has to survive the cut as
        // well.
        const QString tk = QStringLiteral("%1:%2").arg(next(24), 2, 10, QChar(u'0')).arg(next(6));
        const QString msg = QStringLiteral("m%1").arg(i);
        QJsonObject row{{"tk", tk}, {"idx", qint64(next(50))}, {"msg", msg}, {"hist", hist}};
        if (!cat.isEmpty())
            row.insert("cat", cat);
        rows.append(row);
        // The same row goes into the uncut reference. The category must be nullopt where the JSON
        // has no key, or the two feeds would differ for a reason other than the cut.
        whole.push_back(item(tk, row.value("idx").toInteger(),
                             cat.isEmpty() ? std::nullopt : std::optional<QString>(cat), hist,
                             msg));
    }
    const auto decoded = JsonRead::decode<DashboardData>(
        QJsonDocument(QJsonObject{{"feed", rows}}).toJson(QJsonDocument::Compact));
    QVERIFY(decoded.value);
    const std::optional<DashboardData> held = *decoded.value;
    const std::optional<DashboardData> full = dayWith(whole);
    // Proves that rows were really dropped; without it the comparisons below could pass by
    // comparing two equal feeds.
    QVERIFY(held->feed->size() < whole.size());
    QVERIFY(held->feedWhole);
    // No category and history included selects all groups, so their recorded sizes must add up to
    // the 6000 rows sent, dropped ones among them.
    QCOMPARE(held->feedWhole->rowsIn(FeedBound::viewGroups(std::nullopt, true)),
             qint64(whole.size()));

    // The held feed is always passed with feedWhole, which tells visibleRows where rows are
    // missing. The reference is passed without it and is listed in full.
    const auto heldSorted = JournalView::sortedFeed(held);
    const auto fullSorted = JournalView::sortedFeed(full);
    for (int segment = 0; segment < 4; ++segment) {
        for (const bool showHist : {false, true}) {
            const auto shown =
                msgs(JournalView::visibleRows(heldSorted, segment, showHist, held->feedWhole));
            const auto all = msgs(JournalView::visibleRows(fullSorted, segment, showHist));
            // Its own newest rows, no row skipped, and at least as many as one group keeps.
            QCOMPARE(shown, all.mid(0, shown.size()));
            // A prefix check alone would accept an empty list. A segment shorter than keptPerGroup
            // must be listed whole, and a longer one must reach at least that many rows.
            QVERIFY(shown.size() >= std::min<qsizetype>(all.size(), FeedBound::keptPerGroup));
            const auto total = JournalView::captionTotal(held, heldSorted, segment, showHist);
            QCOMPARE(total, int(all.size()));
        }
    }
    // The held form needs the day data to count dropped history rows; for the full feed the sorted
    // list is enough.
    QCOMPARE(JournalView::historyCount(held, heldSorted), JournalView::historyCount(fullSorted));
    const auto heldItems = JournalView::segmentItems(held, heldSorted);
    const auto fullItems = JournalView::segmentItems(full, fullSorted);
    // No feedCounts were sent, so both numbers for "all" are derived: one from the record of the
    // whole feed, the other from the rows themselves.
    QCOMPARE(heldItems.front().count, fullItems.front().count);
    QCOMPARE(JournalView::totalCount(held), int(whole.size()));

    // A feed a screen shows whole is kept whole.
    const auto small = JsonRead::decode<DashboardData>(R"({"feed": [{"msg": "a"}, {"msg": "b"}]})");
    QCOMPARE(small.value->feed->size(), std::size_t(2));
    // An absent feedWhole is the sign that nothing was cut.
    QCOMPARE(small.value->feedWhole, std::nullopt);
}

// Rows newest first, as the dashboard sends them: "600e 10r" is 600 entries and then 10 older
// refusals, upper case for history rows; each row's message is its position.
static QJsonArray feedJson(const QString& pattern) {
    QJsonArray rows;
    for (const QString& token : pattern.split(u' ', Qt::SkipEmptyParts)) {
        // The last character is the kind and the rest is the number of copies, so "600E" means 600
        // history entries. Skipping empty parts keeps back() off an empty token.
        const QChar kind = token.back();
        const QString cat =
            kind.toLower() == u'e' ? QStringLiteral("entries") : QStringLiteral("refusals");
        for (int c = 0, copies = token.chopped(1).toInt(); c < copies; ++c) {
            const int n = int(rows.size());
            // The stamp falls by one for each row: row 0 gets 86399 and row 609 gets 85790. Zero
            // padding to five digits makes text order agree with number order, and because no two
            // stamps are equal the rising idx never decides the order.
            rows.append(
                QJsonObject{{"tk", QStringLiteral("05-01 %1").arg(86399 - n, 5, 10, QChar(u'0'))},
                            {"idx", n},
                            {"cat", cat},
                            {"hist", kind.isUpper()},
                            {"msg", QString::number(n)}});
        }
    }
    return rows;
}

void TestJournalView::longFeedViews_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("showHist");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("last");    // message of the last row listed
    QTest::addColumn<QString>("caption"); // before " · время Ташкент …"

    const Counts none;
    const Counts sent{std::map<QString, qint64>{{"all", 610}, {"entries", 600}, {"refusals", 10}}};
    // The 501st row of "Все" would be a refusal older than 100 entries that are not held.
    QTest::newRow("one group over: Все stops at the cut")
        << "600e 10r" << none << 0 << false << 500 << "499"
        << "Последние 500 из 610 записей";
    QTest::newRow("one group over: Входы") << "600e 10r" << none << 1 << false << 500 << "499"
                                           << "Последние 500 из 600 записей";
    // Refusals sit at positions 600 to 609 and are all held, so the cut among entries does not
    // shorten their list. Shown equals total, and the caption drops its "из" part.
    QTest::newRow("one group over: Отказы, not cut")
        << "600e 10r" << none << 2 << false << 10 << "609"
        << "Последние 10 записей";
    QTest::newRow("one group over: Ошибки, empty") << "600e 10r" << none << 3 << false << 0 << ""
                                                   << "Последние 0 записей";
    QTest::newRow("counts sent: Все") << "600e 10r" << sent << 0 << false << 500 << "499"
                                      << "Последние 500 из 610 записей";
    // The caption's total is the server's "all" count whatever the segment.
    QTest::newRow("counts sent: Отказы") << "600e 10r" << sent << 2 << false << 10 << "609"
                                         << "Последние 10 из 610 записей";
    // The ten refusals are newer than the cut, so they precede the 500 held entries: 510 rows, the
    // last at position 509.
    QTest::newRow("others newer than the cut: Все")
        << "10r 600e" << none << 0 << false << 510 << "509"
        << "Последние 510 из 610 записей";
    // Hidden history cannot cut the list. The 5 live entries and 3 refusals at positions 600 to
    // 607 are shown, and the total leaves the 600 history rows out.
    QTest::newRow("history over, switch off: Все")
        << "600E 5e 3r" << none << 0 << false << 8 << "607"
        << "Последние 8 записей";
    // With history listed, the list must stop at position 499: the live rows from 600 on are older
    // than 100 history rows that are not held. The total is 600 + 5 + 3.
    QTest::newRow("history over, switch on: Все")
        << "600E 5e 3r" << none << 0 << true << 500 << "499"
        << "Последние 500 из 608 записей";
    QTest::newRow("history over, switch on: Входы")
        << "600E 5e 3r" << none << 1 << true << 500 << "499"
        << "Последние 500 из 605 записей";
    QTest::newRow("history over, switch off: Входы")
        << "600E 5e 3r" << none << 1 << false << 5 << "604"
        << "Последние 5 записей";
    QTest::newRow("history over, switch on: Отказы")
        << "600E 5e 3r" << none << 2 << true << 3 << "607"
        << "Последние 3 записей";
    // Three newer refusals plus 500 held entries make 503. The two live entries lie beyond the cut
    // and appear only in the total, 3 + 600 + 2.
    QTest::newRow("history of another category: Все")
        << "3R 600E 2e" << none << 0 << true << 503 << "502"
        << "Последние 503 из 605 записей";
    QTest::newRow("under the bound") << "12e 3r" << none << 0 << false << 15 << "14"
                                     << "Последние 15 записей";
}

void TestJournalView::longFeedViews() {
    QFETCH(QString, feed);
    QFETCH(Counts, counts);
    QFETCH(int, segment);
    QFETCH(bool, showHist);
    QFETCH(int, shown);
    QFETCH(QString, last);
    QFETCH(QString, caption);

    QJsonObject day{{"feed", feedJson(feed)}};
    // The key is added only when counts are given, so the decoder meets a missing key and not an
    // empty object.
    if (counts) {
        QJsonObject map;
        for (const auto& [key, value] : *counts)
            map.insert(key, value);
        day.insert("feedCounts", map);
    }
    const auto decoded =
        JsonRead::decode<DashboardData>(QJsonDocument(day).toJson(QJsonDocument::Compact));
    QVERIFY(decoded.value);
    const std::optional<DashboardData> data = *decoded.value;
    const auto sorted = JournalView::sortedFeed(data);
    const auto rows = JournalView::visibleRows(sorted, segment, showHist, data->feedWhole);
    QCOMPARE(int(rows.size()), shown);
    QCOMPARE(rows.empty() ? QString() : *rows.back().msg, last);
    // Newest first.
    for (std::size_t i = 1; i < rows.size(); ++i)
        QVERIFY(rows[i - 1].msg->toInt() < rows[i].msg->toInt());
    // The number shown and the total are worked out separately and meet only here; the "из" form
    // appears when they differ, as with 10 rows against a sent total of 610.
    QCOMPARE(FeedWindow::caption(int(rows.size()),
                                 JournalView::captionTotal(data, sorted, segment, showHist)),
             caption + QStringLiteral(" · время Ташкент · ET. Тап по записи — показать целиком."));
}

void TestJournalView::contentAndReason() {
    QCOMPARE(JournalView::content(std::nullopt), JournalView::Content::placeholder);
    DashboardData d;
    // Data without a feed still counts as a journal; it is the `empty` flag that switches to the
    // no-data state.
    QCOMPARE(JournalView::content(d), JournalView::Content::journal);
    QVERIFY(!JournalView::noDataReason(d));
    d.empty = true;
    QCOMPARE(JournalView::content(d), JournalView::Content::noBotData);
    // Shown as sent: the folder it names is where the user looks for the journal.
    d.emptyReason = QStringLiteral("Журнал бота не найден в C:\\Users\\bot\\ATAS\\journal");
    QCOMPARE(JournalView::noDataReason(d), d.emptyReason);
    QCOMPARE(JournalView::historyLabel(3), QStringLiteral("Прогрев по истории (3)"));
}

void TestJournalView::subtitle() {
    QCOMPARE(JournalView::subtitle(InstrumentChoice::all),
             QStringLiteral("Журнал GC · для MGC выберите MGC"));
    QCOMPARE(JournalView::subtitle(InstrumentChoice::gc),
             QStringLiteral("Записи бота GC · пульс (heartbeat) скрыт"));
    QCOMPARE(JournalView::subtitle(InstrumentChoice::mgc),
             QStringLiteral("Записи бота MGC · пульс (heartbeat) скрыт"));
}

void TestJournalView::runsTotal_data() {
    QTest::addColumn<QList<int>>("runsPerDay");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no days: no text") << QList<int>{} << QString();
    // 10 + 10 + 1 = 21 ends in 1 but not in 11, so the singular form applies.
    QTest::newRow("21: one-form") << QList<int>{10, 10, 1} << "21 запуск";
    QTest::newRow("12: many-form") << QList<int>{6, 6} << "12 запусков";
    QTest::newRow("3: few-form") << QList<int>{1, 1, 1} << "3 запуска";
    // 111 ends in 11, and the teens rule takes precedence over its last digit 1.
    QTest::newRow("111: many-form") << QList<int>{100, 11} << "111 запусков";
    QTest::newRow("days beyond the listed three count")
        << QList<int>{1, 1, 1, 1, 1} << "5 запусков";
}

void TestJournalView::runsTotal() {
    QFETCH(QList<int>, runsPerDay);
    QFETCH(QString, expected);
    std::vector<Insights::CsvDay> days;
    for (int n : runsPerDay)
        days.push_back(dayOfRuns(n));
    QCOMPARE(JournalView::runsTotalText(days).value_or(QString()), expected);
}

void TestJournalView::daysToggle_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("allDays");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("toggle");
    QTest::newRow("none") << 0 << false << 0 << QString();
    QTest::newRow("exactly three: all, no toggle") << 3 << false << 3 << QString();
    QTest::newRow("three, switched on before") << 3 << true << 3 << QString();
    // The toggle appears once there are more than three days, and its number is all days, not the
    // hidden ones.
    QTest::newRow("four: three and the toggle") << 4 << false << 3 << "Показать все дни (4)";
    QTest::newRow("four, all shown") << 4 << true << 4 << "Свернуть";
}

void TestJournalView::daysToggle() {
    QFETCH(int, days);
    QFETCH(bool, allDays);
    QFETCH(int, listed);
    QFETCH(QString, toggle);
    QCOMPARE(JournalView::listedDays(days, allDays), listed);
    QCOMPARE(JournalView::daysToggleText(days, allDays).value_or(QString()), toggle);
}

void TestJournalView::hiddenRuns() {
    QVERIFY(!JournalView::hiddenRunsText(std::nullopt));
    DashboardData d;
    QVERIFY(!JournalView::hiddenRunsText(d));
    d.excludedFiles =
        std::vector<QString>{QStringLiteral("decisions_20261213_010000.csv: liveAccounts mismatch"),
                             QStringLiteral("decisions_20261213_020000.csv: счёт не из списка"),
                             QStringLiteral("decisions_20261213_030000.csv: broken")};
    // Of three excluded files two are counted: those whose reason speaks of the account, in
    // English or in Russian. "broken" is another kind of exclusion and stays out.
    QCOMPARE(*JournalView::hiddenRunsText(d),
             QStringLiteral("Ещё 2 запуска с другого счёта скрыты"));
}

QTEST_GUILESS_MAIN(TestJournalView)
#include "tst_journalview.moc"

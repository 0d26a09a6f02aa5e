/*
 * Checks that cutting a feed to a fixed number of rows per group still lets a view list its newest
 * rows without a gap and report how many rows it had in full. Short patterns are expanded into
 * FeedItem rows whose `msg` is their rank from the newest, so comparing messages compares order.
 * views() cuts such a list in memory and holds the entries of `boundViews` against the uncut list.
 * readCut() sends the rows as JSON and requires the bounded reader to give what a full read
 * followed by a cut gives, error text included.
 */
#include "model/dashboarddata.h"
#include "model/feedbound.h"
#include "model/jsonread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>

namespace {

// A feed written newest first: "600e 10r" is 600 entries and then 10 older refusals; e, r, x
// and o stand for "entries", "refusals", "errors" and a row without a category, upper case
// for a history row. Every row gets its own time unless `sameTime`, which leaves the order to
// the server's; `oldestFirst` sends the rows in the reverse order.
std::vector<FeedItem> boundFeed(const QString& pattern, bool sameTime, bool oldestFirst) {
    std::vector<FeedItem> feed;
    for (const QString& token : pattern.split(u' ', Qt::SkipEmptyParts)) {
        const QChar kind = token.back();
        // Digits before the last character are the count and a bare letter is one row: "10r" gives
        // 10, "r" gives 1.
        const int copies = token.size() > 1 ? token.chopped(1).toInt() : 1;
        for (int c = 0; c < copies; ++c) {
            FeedItem f;
            // Counted over the whole pattern, not per token: in "5e 2r" the refusals get 5 and 6.
            // The tests check order by this number through `msg`.
            const int n = int(feed.size());
            f.msg = QString::number(n);
            if (!sameTime) {
                // The time text is the same for these rows and `idx` alone sets them apart,
                // falling with age: row 0 gets 100000, row 1 gets 99999.
                f.tk = QStringLiteral("05-01 09:00:00");
                f.idx = 100000 - n;
            }
            switch (kind.toLower().unicode()) {
            case u'e':
                f.cat = QStringLiteral("entries");
                break;
            case u'r':
                f.cat = QStringLiteral("refusals");
                break;
            case u'x':
                f.cat = QStringLiteral("errors");
                break;
            default:
                break;
            }
            // Left unset, not false, on the other rows, so code that reads it has to supply the
            // default.
            if (kind.isUpper())
                f.hist = true;
            feed.push_back(f);
        }
    }
    if (oldestFirst)
        std::reverse(feed.begin(), feed.end());
    return feed;
}

// A filter on the feed: an empty `cat` admits every category, rows without one included, and
// `history` adds history rows to the others instead of selecting them alone.
struct BoundView {
    QString name;
    std::optional<QString> cat;
    bool history;
};

// views_data() lists its expected texts in this order and views() looks them up by index, so
// adding or moving an entry means changing the `expected` lists too.
const std::vector<BoundView> boundViews{
    {"Все", {}, false},
    {"Все с историей", {}, true},
    {"Входы", QStringLiteral("entries"), false},
    {"Входы с историей", QStringLiteral("entries"), true},
    {"Отказы", QStringLiteral("refusals"), false},
    {"Отказы с историей", QStringLiteral("refusals"), true},
};

// The view's rows of `feed` in display order, as their messages.
QStringList listedRows(std::vector<FeedItem> feed, const BoundView& view) {
    // The parameter is a copy, so the caller's feed keeps its order. The sort has to be stable:
    // rows with equal times stay as they were sent, which the `sameTime` cases rely on.
    std::stable_sort(feed.begin(), feed.end(), FeedBound::newerFirst);
    QStringList out;
    for (const FeedItem& f : feed)
        if ((!view.cat || f.cat == view.cat) && (view.history || !f.hist.value_or(false)))
            out << *f.msg;
    return out;
}

// The feed as the dashboard sends it; every row also has the fields read after its place.
QJsonArray feedJson(const std::vector<FeedItem>& feed) {
    QJsonArray out;
    for (const FeedItem& f : feed) {
        QJsonObject o{{"et", "01:00:00"}, {"kind", "fill"}, {"msg", *f.msg}};
        // An unset field is left out, not written as null, because null is a different input that
        // readCut_data() tries separately.
        if (f.tk)
            o.insert("tk", *f.tk);
        if (f.idx)
            o.insert("idx", *f.idx);
        if (f.cat)
            o.insert("cat", *f.cat);
        if (f.hist)
            o.insert("hist", *f.hist);
        // Messages 1, 5, 9 and so on get one more number, so that neighbouring rows differ in the
        // keys they carry.
        if (f.msg->toInt() % 4 == 1)
            o.insert("slOld", 2650.5);
        out.append(o);
    }
    return out;
}

} // namespace

// Qt Test calls a `_data` slot first and then the slot of the same name once for each row it
// added.
class TestFeedBound : public QObject {
    Q_OBJECT
private slots:
    void views_data();
    void views();
    void readCut_data();
    void readCut();
};

// An expected text such as "3/7" means that 3 rows can be listed and that the view has 7 in the
// uncut feed. Groups are bounded separately by category and by history flag, so a long group
// shortens only the views that draw on it.
void TestFeedBound::views_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("perGroup");
    QTest::addColumn<bool>("sameTime");
    QTest::addColumn<bool>("oldestFirst");
    // Per view of `boundViews`: rows listed / rows of the whole feed in that view.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("under the bound") << "3e 3r 2X" << 3 << false << false
                                     << QStringList{"6/6", "8/8", "3/3", "3/3", "3/3", "3/3"};
    // Past the cut entries come older refusals: a merged view stops before them.
    QTest::newRow("one group over, others older")
        << "5e 2r" << 3 << false << false << QStringList{"3/7", "3/7", "3/5", "3/5", "2/2", "2/2"};
    // Row 0 is a refusal, rows 1 to 3 are the kept entries, 4 and 5 are dropped, and refusal 6 is
    // older than both. The merged view ends at the first gap, after rows 0 to 3, hence 4/7.
    QTest::newRow("one group over, others around it")
        << "r 5e r" << 3 << false << false << QStringList{"4/7", "4/7", "3/5", "3/5", "2/2", "2/2"};
    QTest::newRow("sent oldest first")
        << "r 5e r" << 3 << false << true << QStringList{"4/7", "4/7", "3/5", "3/5", "2/2", "2/2"};
    // Entries are rows 0, 2, 4, 6 and refusals 1, 3, 5, 7, so 6 and 7 are dropped. The merged view
    // lists 0 to 5; the error in row 8 is kept but lies behind the gap.
    QTest::newRow("two groups over") << "e r e r e r e r x" << 3 << false << false
                                     << QStringList{"6/9", "6/9", "3/4", "3/4", "3/4", "3/4"};
    // Only the history entries exceed 3. With history off the view loses nothing (2/2); with it
    // on, rows 4 and 5 lie behind dropped row 3, which leaves 3/6.
    QTest::newRow("history rows over, switch on")
        << "4E e r" << 3 << false << false << QStringList{"2/2", "3/6", "1/1", "3/5", "1/1", "1/1"};
    QTest::newRow("history of another category over")
        << "R e 4E r" << 3 << false << false
        << QStringList{"2/2", "5/7", "1/1", "4/5", "1/1", "2/2"};
    // Equal times: the server's order decides, also around the newest dropped row.
    QTest::newRow("same time, other row before the drop")
        << "3e r e" << 3 << true << false << QStringList{"4/5", "4/5", "3/4", "3/4", "1/1", "1/1"};
    // Row 3 is the dropped entry and the refusal was sent after it, so the refusal falls behind
    // the gap: 3/5, against 4/5 in the case above.
    QTest::newRow("same time, other row after the drop")
        << "4e r" << 3 << true << false << QStringList{"3/5", "3/5", "3/4", "3/4", "1/1", "1/1"};
    QTest::newRow("600 entries, 10 older refusals")
        << "600e 10r" << 500 << false << false
        << QStringList{"500/610", "500/610", "500/600", "500/600", "10/10", "10/10"};
    QTest::newRow("600 history entries, 5 entries, 3 refusals")
        << "600E 5e 3r" << 500 << false << false
        << QStringList{"8/8", "500/608", "5/5", "500/605", "3/3", "3/3"};
}

void TestFeedBound::views() {
    QFETCH(QString, pattern);
    QFETCH(int, perGroup);
    QFETCH(bool, sameTime);
    QFETCH(bool, oldestFirst);
    QFETCH(QStringList, expected);

    const std::vector<FeedItem> feed = boundFeed(pattern, sameTime, oldestFirst);
    std::vector<FeedItem> kept = feed;
    // Trims `kept` in place and returns the totals of the full feed, or nothing when no row had to
    // go.
    const std::optional<FeedBound::Whole> cut = FeedBound::cut(kept, std::size_t(perGroup));
    if (cut) {
        QVERIFY(kept.size() < feed.size());
        // Kept rows stay in the server's order.
        QVERIFY(std::is_sorted(kept.begin(), kept.end(), [&](const FeedItem& a, const FeedItem& b) {
            return oldestFirst ? a.msg->toInt() > b.msg->toInt() : a.msg->toInt() < b.msg->toInt();
        }));
        // Counted over the uncut feed: the total has to include the history rows that were
        // dropped.
        const auto history = std::count_if(
            feed.begin(), feed.end(), [](const FeedItem& f) { return f.hist.value_or(false); });
        QCOMPARE(cut->historyRows(), qint64(history));
    }
    for (std::size_t v = 0; v < boundViews.size(); ++v) {
        const BoundView& view = boundViews[v];
        const QStringList truth = listedRows(feed, view);
        QStringList shown = listedRows(kept, view);
        const unsigned groups = FeedBound::viewGroups(view.cat, view.history);
        if (cut) {
            // When present, the number of leading rows before the first gap. For "5e 2r" at 3 per
            // group the merged view still holds 5 rows, and this shortens it to 3.
            if (const std::optional<qint64> exact = cut->exactRows(groups))
                shown = shown.mid(0, qsizetype(*exact));
        }
        const qint64 whole = cut ? cut->rowsIn(groups) : qint64(truth.size());
        // Compared as one text so that a failure names the view and shows both numbers.
        QCOMPARE(QStringLiteral("%1: %2/%3").arg(view.name).arg(shown.size()).arg(whole),
                 QStringLiteral("%1: %2").arg(view.name, expected[qsizetype(v)]));
        QCOMPARE(whole, qint64(truth.size()));
        // The view's own newest rows, with no row skipped.
        QCOMPARE(shown, truth.mid(0, shown.size()));
    }
}

// A `spoiled` of -1 leaves the feed as it is. No outcome is listed for a row, since readCut()
// works it out by reading the whole list.
void TestFeedBound::readCut_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("perGroup");
    QTest::addColumn<bool>("sameTime");
    QTest::addColumn<int>("spoiled"); // the row (in the order sent) given `key`: `value`
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    // Sent oldest first, "r 5e r" is r e e e e e r, its two oldest entries dropped at 3 per group.
    const QJsonValue none = QJsonValue::Undefined;
    // Counting from 0 in the order sent, rows 1 and 2 are the dropped ones and rows 3 to 5 the
    // kept entries; the `spoiled` numbers below are chosen by that.
    QTest::newRow("oldest first, cut") << "r 5e r" << 3 << false << -1 << "" << none;
    QTest::newRow("groups, history, no category")
        << "R e 4E r 3x 2o x" << 2 << false << -1 << "" << none;
    QTest::newRow("under the bound") << "3e 3r" << 3 << false << -1 << "" << none;
    QTest::newRow("nothing over the bound") << "3e 3r" << 2 << false << -1 << "" << none;
    QTest::newRow("same times") << "4e r" << 3 << true << -1 << "" << none;
    // Row 4 gets `idx` 1 while its neighbours have 99997 and 99999, so it breaks an otherwise
    // rising order and becomes the oldest entry.
    QTest::newRow("one row out of order") << "r 5e r" << 3 << false << 4 << "idx" << QJsonValue(1);
    QTest::newRow("dropped row, wrong text")
        << "r 5e r" << 3 << false << 1 << "msg" << QJsonValue(5);
    QTest::newRow("dropped row, wrong number")
        << "r 5e r" << 3 << false << 2 << "slNew" << QJsonValue("high");
    QTest::newRow("dropped row, wrong Boolean")
        << "r 5e r" << 3 << false << 2 << "hist" << QJsonValue(1);
    QTest::newRow("dropped row, fraction for an integer")
        << "r 5e r" << 3 << false << 1 << "idx" << QJsonValue(2.5);
    // A default QJsonValue is JSON null, unlike `none`, which is Undefined.
    QTest::newRow("dropped row, null") << "r 5e r" << 3 << false << 1 << "et" << QJsonValue();
    QTest::newRow("dropped row, unknown key")
        << "r 5e r" << 3 << false << 1 << "extra" << QJsonValue("x");
    QTest::newRow("kept row, wrong text")
        << "r 5e r" << 3 << false << 5 << "kind" << QJsonValue(true);
    QTest::newRow("a row not an object") << "r 5e r" << 3 << false << 1 << "" << QJsonValue(7);
    // Uses the bound built into the model, which also switches on the DashboardData check at the
    // end of readCut().
    QTest::newRow("long feed, oldest first")
        << "600E 700e 20r 5x" << int(FeedBound::keptPerGroup) << false << -1 << "" << none;
}

void TestFeedBound::readCut() {
    QFETCH(QString, pattern);
    QFETCH(int, perGroup);
    QFETCH(bool, sameTime);
    QFETCH(int, spoiled);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    QJsonArray sent = feedJson(boundFeed(pattern, sameTime, true));
    if (spoiled >= 0) {
        if (key.isEmpty()) {
            sent[spoiled] = value;
        } else {
            // toObject() returns a copy, so the changed row has to be written back into the array.
            QJsonObject row = sent[spoiled].toObject();
            row.insert(key, value);
            sent[spoiled] = row;
        }
    }

    // What reading the whole list and then cutting it gives.
    std::vector<FeedItem> whole;
    QString wholeWhy;
    const bool wholeRead =
        JsonRead::read(QJsonValue(sent), whole, &wholeWhy) == JsonRead::Status::Read;
    // After this `whole` holds the cut list, not the full one; the comparisons below depend on
    // that.
    const std::optional<FeedBound::Whole> cut =
        wholeRead ? FeedBound::cut(whole, std::size_t(perGroup)) : std::nullopt;

    QString why;
    const auto bounded = FeedBound::Bounded::fromJson(sent, &why, std::size_t(perGroup));
    // Both ways must accept or refuse the same feeds with the same message, so a fault in a row
    // that would be dropped anyway still counts.
    QCOMPARE(bounded.has_value(), wholeRead);
    QCOMPARE(why, wholeWhy);
    if (bounded) {
        QCOMPARE(bounded->rows.size(), whole.size());
        QVERIFY(bounded->rows == whole);
        QVERIFY(bounded->whole == cut);
    }

    // DashboardData::fromJson() is given no bound, so its result can be compared only when the row
    // used the built-in one. The feed must also be long enough to be cut.
    if (perGroup == int(FeedBound::keptPerGroup)) {
        QVERIFY(cut);
        const auto d = DashboardData::fromJson(QJsonObject{{"feed", sent}});
        QVERIFY(d && d->feed && d->feed == whole);
        QVERIFY(d->feedWhole == cut);
    }
}

QTEST_GUILESS_MAIN(TestFeedBound)
#include "tst_feedbound.moc"

// The kit's one list model: a new list changes it in place, by identity, with the fewest
// notices, and never starts it over. Every case replays the model's notices on a copy, as a
// view would, and checks the copy ends equal to the new list.
#include "ui/rowlist.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

// The smallest row that tells identity from content: `id` says which row it is, `value` can change
// while it stays the same row.
struct TestRow {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(int value MEMBER value)

public:
    QString id;
    int value = 0;
    // Compares both fields, so a row with a new value is unequal to its old self although its
    // identity matches.
    bool operator==(const TestRow&) const = default;
};

namespace {

// "a=1 b=2": rows by identity and value.
std::vector<TestRow> parse(const QString& text) {
    std::vector<TestRow> rows;
    // Skipping empty parts makes an empty string an empty list and not one nameless row.
    for (const QString& token : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(u'=');
        // A token without a value counts as zero, so "a" equals "a=0" and going from "a" to "a=1"
        // is a change of value.
        rows.push_back({parts[0], parts.value(1, QStringLiteral("0")).toInt()});
    }
    return rows;
}

// Rows t<from> onwards, each with its number as its value. A shifted range therefore agrees with
// the original wherever they overlap: numbered(2000, 1) shares t1 to t1999 with numbered(2000).
std::vector<TestRow> numbered(int count, int from = 0) {
    std::vector<TestRow> rows;
    for (int i = from; i < from + count; ++i)
        rows.push_back({QStringLiteral("t") + QString::number(i), i});
    return rows;
}

// The reverse of parse(), with zero values written out. Comparing strings makes a failure
// readable.
QString text(const std::vector<TestRow>& rows) {
    QStringList tokens;
    for (const TestRow& row : rows)
        tokens << row.id + u'=' + QString::number(row.value);
    return tokens.join(u' ');
}

// What a view sees: the notices replayed on its own copy of the rows.
struct Mirror {
    // Copies the rows first and listens from then on, so create it after the first setRows() and
    // before the one under test. The connections hold `this`: a Mirror must not be copied or
    // moved, and must live as long as the model still changes.
    explicit Mirror(RowList<TestRow>& model) : rows(model.rows()) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this, &model](const QModelIndex&, int first, int last) {
                             inserted += last - first + 1;
                             // Reads the new rows at the moment of the notice, so the model must
                             // already hold them at exactly these indexes. A model that made all
                             // its changes first and sent notices afterwards would leave the copy
                             // wrong.
                             for (int i = first; i <= last; ++i)
                                 rows.insert(rows.begin() + i, model.rows()[std::size_t(i)]);
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this](const QModelIndex&, int first, int last) {
                             removed += last - first + 1;
                             // `last` is inclusive in Qt's notice but the end of an erase is
                             // exclusive, hence the + 1.
                             rows.erase(rows.begin() + first, rows.begin() + last + 1);
                         });
        QObject::connect(
            &model, &QAbstractItemModel::rowsMoved, &model,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                // A move notice must carry a single row, so `moved` counts rows as well as
                // notices.
                QCOMPARE(first, last);
                ++moved;
                const TestRow row = rows[std::size_t(first)];
                rows.erase(rows.begin() + first);
                // Qt gives the target as the row to insert before, counted before the move.
                // Erasing shifts later rows down by one: a head sent to the tail of four has first
                // 0 and before 4, and goes in at 3. For a move towards the head, `before` is used
                // as it is.
                rows.insert(rows.begin() + (before > first ? before - 1 : before), row);
            });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this, &model](const QModelIndex& from, const QModelIndex& to,
                                        const QList<int>& roles) {
                             // Notices about other roles alone, such as the divider's, say nothing
                             // of the row's content and are left out of the count.
                             if (!roles.contains(RowListBase::RowRole))
                                 return;
                             for (int i = from.row(); i <= to.row(); ++i) {
                                 // Indexes are kept in the order they arrive and compared as a
                                 // list, so a repeated or out-of-order notice fails the case.
                                 changed << i;
                                 rows[std::size_t(i)] = model.rows()[std::size_t(i)];
                             }
                         });
        // A reset is counted but not replayed; the tests require zero.
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { ++resets; });
    }

    std::vector<TestRow> rows;
    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int resets = 0;
    QList<int> changed;
};

} // namespace

class TestRowList : public QObject {
    Q_OBJECT

private slots:
    void updatesInPlace_data();
    void updatesInPlace();
    void largeListsChangeOnlyWhatDiffers_data();
    void largeListsChangeOnlyWhatDiffers();
    void dividerFollowsTheLastRow();
};

// The counts are the fewest notices that turn one list into the other, so a correct but wasteful
// update fails as well. `changed` gives the indexes of rows that kept their identity but got a new
// value.
void TestRowList::updatesInPlace_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QList<int>>("changed");

    QTest::newRow("the same list") << "a=1 b=1 c=1"
                                   << "a=1 b=1 c=1" << 0 << 0 << 0 << QList<int>{};
    QTest::newRow("first fill") << ""
                                << "a b c" << 3 << 0 << 0 << QList<int>{};
    QTest::newRow("emptied") << "a b c"
                             << "" << 0 << 3 << 0 << QList<int>{};
    QTest::newRow("one value") << "a=1 b=1 c=1"
                               << "a=1 b=2 c=1" << 0 << 0 << 0 << QList<int>{1};
    // Row c keeps its value between changed neighbours, so index 2 must not be reported.
    QTest::newRow("neighbours' values") << "a b c d"
                                        << "a=1 b=1 c d=1" << 0 << 0 << 0 << QList<int>{0, 1, 3};
    QTest::newRow("arrives at the head") << "b c"
                                         << "a b c" << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("arrives in the middle") << "a c"
                                           << "a b c" << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("head arrives, tail leaves") << "b c d"
                                               << "a b c" << 1 << 1 << 0 << QList<int>{};
    QTest::newRow("scattered leave") << "a b c d e"
                                     << "b d" << 0 << 3 << 0 << QList<int>{};
    QTest::newRow("tail to head") << "a b c d"
                                  << "d a b c" << 0 << 0 << 1 << QList<int>{};
    QTest::newRow("head to tail") << "a b c d"
                                  << "b c d a" << 0 << 0 << 1 << QList<int>{};
    // One of the two can stay where it is, so swapping costs one move.
    QTest::newRow("two swap") << "a b c d"
                              << "a c b d" << 0 << 0 << 1 << QList<int>{};
    // Only one row of a reversed list can stay put, so four rows take 4 - 1 = 3 moves.
    QTest::newRow("reversed") << "a b c d"
                              << "d c b a" << 0 << 0 << 3 << QList<int>{};
    // c leaves, x and y arrive. The rows kept go from a b d e to e b d a, where b d is the longest
    // run still in order, so e and a move. Only e has a new value, reported at its new index 0.
    QTest::newRow("moves, arrivals, leavers and a value")
        << "a b c d e"
        << "e=1 x b d a y" << 2 << 1 << 2 << QList<int>{0};
    QTest::newRow("every identity new") << "a b"
                                        << "c d" << 2 << 2 << 0 << QList<int>{};
    // Equal identities are paired in order: the first two a rows keep their places and values, and
    // a=3 counts as the arrival. Any other pairing would report a change.
    QTest::newRow("repeated identities") << "a=1 a=2 b"
                                         << "a=1 a=2 a=3 b" << 1 << 0 << 0 << QList<int>{};
}

void TestRowList::updatesInPlace() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    RowList<TestRow> model;
    // Qt's own checker watches the model through both updates and fails the test if a notice or
    // index breaks the item model contract.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto id = [](const TestRow& row) { return row.id; };
    model.setRows(parse(before), id);
    Mirror view(model);

    model.setRows(parse(after), id);

    QCOMPARE(text(model.rows()), text(parse(after)));
    // The model alone could be right while its notices are not; the replayed copy shows that a
    // view would end up the same.
    QCOMPARE(text(view.rows), text(parse(after)));
    QCOMPARE(view.resets, 0);
    QTEST(view.inserted, "inserted");
    QTEST(view.removed, "removed");
    QTEST(view.moved, "moved");
    QTEST(view.changed, "changed");
}

void TestRowList::largeListsChangeOnlyWhatDiffers_data() {
    QTest::addColumn<std::vector<TestRow>>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QList<int>>("changed");

    std::vector<TestRow> rows = numbered(2000);
    rows[1234].value = -1;
    QTest::newRow("one value") << rows << 0 << 0 << 0 << QList<int>{1234};
    rows = numbered(2000);
    // Takes row 700 to the end. The 1299 rows after it shift up by one, yet a single move has to
    // describe it all.
    std::rotate(rows.begin() + 700, rows.begin() + 701, rows.end());
    QTest::newRow("one row to the end") << rows << 0 << 0 << 1 << QList<int>{};
    rows = numbered(2000);
    // Brings the last row to the front, where its value goes from 1999 to 5. The change is
    // expected at 0, the index after the move.
    std::rotate(rows.begin(), rows.end() - 1, rows.end());
    rows.front().value = 5;
    QTest::newRow("the last row to the head, changed") << rows << 0 << 0 << 1 << QList<int>{0};
    // t0 is gone from the head and t2000 is new at the tail; nothing between them may be touched.
    rows = numbered(2000, 1);
    QTest::newRow("one arrives, one leaves") << rows << 1 << 1 << 0 << QList<int>{};
}

void TestRowList::largeListsChangeOnlyWhatDiffers() {
    QFETCH(std::vector<TestRow>, after);
    RowList<TestRow> model;
    const auto id = [](const TestRow& row) { return row.id; };
    model.setRows(numbered(2000), id);
    Mirror view(model);

    model.setRows(after, id);

    QVERIFY(model.rows() == after);
    QVERIFY(view.rows == after);
    QCOMPARE(view.resets, 0);
    QTEST(view.inserted, "inserted");
    QTEST(view.removed, "removed");
    QTEST(view.moved, "moved");
    QTEST(view.changed, "changed");
}

// The divider depends on a row's position and not on its content, so a row can need a notice
// although nothing in it changed.
void TestRowList::dividerFollowsTheLastRow() {
    RowList<TestRow> model;
    const auto id = [](const TestRow& row) { return row.id; };
    model.setRows(parse("a b"), id);
    const auto divider = [&](int row) {
        return model.data(model.index(row), RowListBase::DividerRole).toBool();
    };
    QVERIFY(divider(0));
    QVERIFY(!divider(1));

    // A row arrives below the last: the old last gains its hairline, and says so.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRows(parse("a b c"), id);
    QVERIFY(divider(1));
    QVERIFY(!divider(2));
    // Collects the first row of each notice that names the divider role. Both the old last row, 1,
    // and the new one, 2, are expected.
    QList<int> told;
    for (const QList<QVariant>& args : changed)
        if (args[2].value<QList<int>>().contains(RowListBase::DividerRole))
            told << args[0].toModelIndex().row();
    // Sorted because the order of these notices does not matter here.
    std::sort(told.begin(), told.end());
    QCOMPARE(told, (QList<int>{1, 2}));
}

QTEST_GUILESS_MAIN(TestRowList)
#include "tst_rowlist.moc"

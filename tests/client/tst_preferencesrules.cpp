// The preferences' two rules over plain maps, with no file: the order in which room is made,
// and when a change of the app lock lands.
#include "client/preferencekeys.h"
#include "client/preferencesfit.h"
#include "client/preferencesmerge.h"

#include <QtTest>

#include <optional>

using PreferencesFile::LockEntry;
using PreferencesFile::Map;
using PreferencesFile::Times;

Q_DECLARE_METATYPE(std::optional<LockEntry>)

namespace {

const QString other = QStringLiteral("otherProgram.value");
const QString appName = QStringLiteral("quilmar.notOurs");
const QString marks = PreferenceKeys::alarmReads;
const QString theme = PreferenceKeys::theme;
const QString address = PreferenceKeys::baseURL;
const QString lock = PreferenceKeys::appLock;

QString text(int bytes, char c) {
    return QString(bytes, QLatin1Char(c));
}

// A file that holds one entry of each kind, each about `size` bytes, the lock on.
Map fileOfEachKind(int size) {
    return {{other, text(size, 'o')},
            {appName, text(size, 'n')},
            {marks, text(size, 'r')},
            {theme, text(size, 't')},
            {lock, true}};
}

// A file's identity: `inode` on one device, its size and change time as given.
LockEntry file(quint64 inode, qint64 size = 100, qint64 changedAt = 1797200000) {
    return {64769, inode, size, changedAt, 250000000};
}

// A map of `size` bytes in one line: another program's value, the app's theme and the lock.
Map filling(qsizetype size) {
    Map map{{theme, QStringLiteral("night")}, {lock, false}, {other, QString()}};
    map.insert(other, text(int(size - PreferencesFile::compactSize(map, {})), 'o'));
    return map;
}

} // namespace

class TestPreferencesRules : public QObject {
    Q_OBJECT

private slots:
    // Where room must be made, what the file holds leaves in one order, one entry more for
    // each step of need: another program's values, other names under the app's prefixes, the
    // read marks, the app's other values, and this copy's own changes last (given up, the
    // file's value of each stays); never the lock. Within a kind the largest goes
    // first.
    void roomIsMadeInOneOrder_data() {
        QTest::addColumn<Map>("held");
        QTest::addColumn<Map>("changes");
        QTest::addColumn<int>("steps"); // entries that must go for the text to fit
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<QStringList>("givenUp");
        const Map each = fileOfEachKind(200);
        const Map mine{{address, text(1000, 'u')}, {lock, false}};
        // Each step of need is a little over what one entry of 200 bytes gives (about 220).
        QTest::newRow("another program's value first")
            << each << mine << 1 << QStringList{other} << QStringList{};
        QTest::newRow("then other names under the app's prefixes")
            << each << mine << 2 << QStringList{other, appName} << QStringList{};
        QTest::newRow("then the read marks")
            << each << mine << 3 << QStringList{other, appName, marks} << QStringList{};
        QTest::newRow("then the app's other values")
            << each << mine << 4 << QStringList{other, appName, marks, theme} << QStringList{};
        QTest::newRow("this copy's changes last, the lock's never")
            << each << Map{{address, text(200, 'u')}, {lock, false}} << 5
            << QStringList{other, appName, marks, theme} << QStringList{address};
        QTest::newRow("a change the rest could not make room for is given up alone")
            << each << Map{{address, text(2000, 'u')}, {lock, false}} << 6 << QStringList{}
            << QStringList{address};
        QTest::newRow("this copy's largest change gives way after every other entry")
            << Map{{other, text(10, 'o')}} << Map{{theme, text(5000, 't')}} << 1
            << QStringList{other} << QStringList{};
        QTest::newRow("the largest of a kind first")
            << Map{{other, text(100, 'o')}, {QStringLiteral("another"), text(300, 'a')}}
            << Map{{theme, QStringLiteral("day")}} << 1 << QStringList{QStringLiteral("another")}
            << QStringList{};
        QTest::newRow("a change that takes no more room than the file's value is kept")
            << Map{{theme, text(400, 't')}, {marks, text(100, 'r')}}
            << Map{{theme, QStringLiteral("day")}} << 3 << QStringList{marks} << QStringList{};
    }
    void roomIsMadeInOneOrder() {
        QFETCH(Map, held);
        QFETCH(Map, changes);
        QFETCH(int, steps);
        QFETCH(QStringList, leftOut);
        QFETCH(QStringList, givenUp);
        Map values = held;
        values.insert(changes);
        const qsizetype full = PreferencesFile::compactSize(values, {});
        const qsizetype target = full - (steps - 1) * 230 - 20;
        const PreferencesFile::Fitted fitted =
            PreferencesFile::fit(held, {}, values, {}, changes.keys(), target, 1000);
        QCOMPARE(fitted.leftOut, leftOut);
        QCOMPARE(fitted.givenUp, givenUp);
        QVERIFY(fitted.fits);
        // The lock and the file's value of each change given up stay.
        QCOMPARE(fitted.values.value(lock), values.value(lock));
        for (const QString& key : givenUp)
            QCOMPARE(fitted.values.value(key), held.value(key));
        for (const QString& key : leftOut)
            QVERIFY(!fitted.values.contains(key));
    }

    // Where this copy's change is given up, everything that left for it comes back, to the
    // byte: the file as it was, however close to the bound it stood. A change that fits once
    // another program's value leaves takes that room and no more.
    void roomComesBackWhole_data() {
        QTest::addColumn<qsizetype>("under"); // bytes the file stands under the bound
        QTest::addColumn<int>("change");      // bytes of this copy's new address
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<QStringList>("givenUp");
        const qsizetype bound = PreferencesFile::maxFileBytes;
        const QStringList none;
        for (const qsizetype under : {30, 63, 300})
            QTest::addRow("%d B under the bound, a change larger than the file", int(under))
                << under << int(bound) << none << QStringList{address};
        QTest::newRow("30 B under the bound, a change that fits once the other value leaves")
            << qsizetype(30) << 1000 << QStringList{other} << none;
        QTest::newRow("300 B under the bound, a change that fits as it is")
            << qsizetype(300) << 200 << none << none;
    }
    void roomComesBackWhole() {
        QFETCH(qsizetype, under);
        QFETCH(int, change);
        QFETCH(QStringList, leftOut);
        QFETCH(QStringList, givenUp);
        const qsizetype bound = PreferencesFile::maxFileBytes;
        const Map held = filling(bound - under);
        QCOMPARE(PreferencesFile::compactSize(held, {}), bound - under);
        Map values = held;
        values.insert(address, text(change, 'u'));
        const PreferencesFile::Fitted fitted =
            PreferencesFile::fit(held, {}, values, {}, {address}, bound, 1000);
        QVERIFY(fitted.fits);
        QCOMPARE(fitted.leftOut, leftOut);
        QCOMPARE(fitted.givenUp, givenUp);
        QVERIFY(PreferencesFile::compactSize(fitted.values, fitted.times) <= bound);
        if (!givenUp.isEmpty())
            QCOMPARE(fitted.values, held);
        else
            QCOMPARE(fitted.values.value(address), values.value(address));
    }

    // Room is made of times too: a file of times alone names its largest member, not the lock,
    // and the lock's time stays.
    void timesLeaveAsValues() {
        Times times{{lock, 1000000000000}, {QStringLiteral("gone"), 7}};
        for (int i = 0; i < 50; ++i)
            times.insert(QStringLiteral("k%1").arg(i, 5, 10, QLatin1Char('0')), 1000000000000 + i);
        const Map values{{lock, true}};
        const PreferencesFile::Fitted fitted =
            PreferencesFile::fit(values, times, values, times, {}, 200, 2000000000000);
        QVERIFY(fitted.largestKey.startsWith(QLatin1Char('k')));
        QVERIFY(fitted.times.contains(lock));
        QCOMPARE(fitted.values, values);
        QVERIFY(PreferencesFile::compactSize(fitted.values, fitted.times) <= 200);
    }

    // An off lands only on the very file it was made against, an on on any: another inode (a
    // file put in its place), another size or change time (a write in place) is another file;
    // where either could not be read (none), only an on. Nothing at the path both times is the
    // same state.
    void lockLandsOnItsFile_data() {
        QTest::addColumn<std::optional<LockEntry>>("seen");
        QTest::addColumn<std::optional<LockEntry>>("held"); // as the write finds it
        QTest::addColumn<bool>("offLands");
        QTest::newRow("the same file") << std::optional(file(7)) << std::optional(file(7)) << true;
        QTest::newRow("nothing at the path both times")
            << std::optional(LockEntry()) << std::optional(LockEntry()) << true;
        QTest::newRow("another file in its place")
            << std::optional(file(7)) << std::optional(file(8)) << false;
        QTest::newRow("written in place, the same size")
            << std::optional(file(7)) << std::optional(file(7, 100, 1797200001)) << false;
        QTest::newRow("truncated in place, the same second")
            << std::optional(file(7)) << std::optional(file(7, 0)) << false;
        QTest::newRow("a file where there was none")
            << std::optional(LockEntry()) << std::optional(file(7)) << false;
        QTest::newRow("nothing left where the file was")
            << std::optional(file(7)) << std::optional(LockEntry()) << false;
        QTest::newRow("made where nothing could be read")
            << std::optional<LockEntry>() << std::optional(file(7)) << false;
        QTest::newRow("nothing can be read at the write")
            << std::optional(file(7)) << std::optional<LockEntry>() << false;
    }
    void lockLandsOnItsFile() {
        QFETCH(std::optional<LockEntry>, seen);
        QFETCH(std::optional<LockEntry>, held);
        QFETCH(bool, offLands);
        const Map values{{lock, true}, {theme, QStringLiteral("day")}};
        for (const bool on : {false, true}) {
            PreferencesFile::Changes changes;
            changes.set.insert(lock, on);
            changes.changedAt.insert(lock, 3000);
            changes.seenLock = seen;
            changes.now = 3000;
            const PreferencesFile::Merged merged =
                PreferencesFile::merge(values, {}, changes, held);
            const bool lands = on || offLands;
            QCOMPARE(PreferencesFile::lockLands(on, seen, held), lands);
            QCOMPARE(merged.applied.contains(lock), lands);
            QCOMPARE(merged.lost.contains(lock), !lands);
            QCOMPARE(merged.values.value(lock).toBool(), lands ? on : true);
            QCOMPARE(merged.values.value(theme), values.value(theme));
        }
    }

    // An older build's mark beside the lock leaves at every write, whatever the write changes:
    // that build's off then never lands over a file this build wrote since.
    void anOlderBuildsMarkLeaves() {
        const Map values{{lock, true},
                         {PreferenceKeys::olderLockMark, QStringLiteral("5f0c2a9e81d4b7c3")}};
        PreferencesFile::Changes themeOnly;
        themeOnly.set.insert(theme, QStringLiteral("day"));
        themeOnly.changedAt.insert(theme, 1);
        themeOnly.now = 2;
        const Map written = PreferencesFile::merge(values, {}, themeOnly, file(7)).values;
        QCOMPARE(written, (Map{{lock, true}, {theme, QStringLiteral("day")}}));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesRules)
#include "tst_preferencesrules.moc"

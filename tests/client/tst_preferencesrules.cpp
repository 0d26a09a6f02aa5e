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
const QString mark = PreferenceKeys::appLockMark;

QString text(int bytes, char c) {
    return QString(bytes, QLatin1Char(c));
}

// A file that holds one entry of each kind, each about `size` bytes, the lock on.
Map fileOfEachKind(int size) {
    return {{other, text(size, 'o')},
            {appName, text(size, 'n')},
            {marks, text(size, 'r')},
            {theme, text(size, 't')},
            {lock, true},
            {mark, QStringLiteral("m1")}};
}

LockEntry entry(bool on, const char* mark) {
    return {on, QString::fromLatin1(mark)};
}

} // namespace

class TestPreferencesRules : public QObject {
    Q_OBJECT

private slots:
    // Where room must be made, what the file holds leaves in one order, one entry more for
    // each step of need: another program's values, other names under the app's prefixes, the
    // read marks, the app's other values, and this copy's own changes last (given up, the
    // file's value of each stays); never the lock nor its mark. Within a kind the largest goes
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
        // The lock, its mark and the file's value of each change given up stay.
        QCOMPARE(fitted.values.value(lock), values.value(lock));
        QCOMPARE(fitted.values.value(mark), values.value(mark));
        for (const QString& key : givenUp)
            QCOMPARE(fitted.values.value(key), held.value(key));
        for (const QString& key : leftOut)
            QVERIFY(!fitted.values.contains(key));
    }

    // Room is made of times too: a file of times alone names its largest member, not the lock,
    // and the lock's time and mark stay.
    void timesLeaveAsValues() {
        Times times{{lock, 1000000000000}, {QStringLiteral("gone"), 7}};
        for (int i = 0; i < 50; ++i)
            times.insert(QStringLiteral("k%1").arg(i, 5, 10, QLatin1Char('0')), 1000000000000 + i);
        const Map values{{lock, true}, {mark, QStringLiteral("damaged-0123456789abcdef")}};
        const PreferencesFile::Fitted fitted =
            PreferencesFile::fit(values, times, values, times, {}, 200, 2000000000000);
        QVERIFY(fitted.largestKey.startsWith(QLatin1Char('k')));
        QVERIFY(fitted.times.contains(lock));
        QCOMPARE(fitted.values, values);
        QVERIFY(PreferencesFile::compactSize(fitted.values, fitted.times) <= 200);
    }

    // A change of the lock lands over the entry it was made against, and an on over any: where
    // another write of the lock came between (its own mark), damage (an entry of its own), or
    // the entry could not be told, only an on lands. A write of another key keeps the entry.
    void lockLandsOverItsEntry_data() {
        QTest::addColumn<std::optional<LockEntry>>("seen");
        QTest::addColumn<Map>("file"); // as the write finds it
        QTest::addColumn<bool>("offLands");
        const Map onM1{{lock, true}, {mark, QStringLiteral("m1")}};
        QTest::newRow("nothing written since") << std::optional(entry(true, "m1")) << onM1 << true;
        Map themeSince = onM1;
        themeSince.insert(theme, QStringLiteral("day"));
        QTest::newRow("another copy wrote another key since")
            << std::optional(entry(true, "m1")) << themeSince << true;
        QTest::newRow("another copy switched it off and on since")
            << std::optional(entry(true, "m1")) << Map{{lock, true}, {mark, QStringLiteral("m2")}}
            << false;
        QTest::newRow("another copy switched it off since")
            << std::optional(entry(true, "m1")) << Map{{lock, false}, {mark, QStringLiteral("m2")}}
            << false;
        QTest::newRow("an older build's file, no mark, unchanged")
            << std::optional(entry(true, "")) << Map{{lock, true}} << true;
        QTest::newRow("an older build's file switched since")
            << std::optional(entry(false, "")) << Map{{lock, true}} << false;
        QTest::newRow("a file of this build where an older build's was seen")
            << std::optional(entry(true, "")) << onM1 << false;
        Map damaged;
        Times times;
        QVERIFY(!PreferencesFile::decode(
            "{\"quilmar.appLock\":false,\"quilmar.appLockMark\":\"m1\"", damaged, times));
        QTest::newRow("damage since the change was made")
            << std::optional(entry(false, "m1")) << damaged << false;
        QTest::newRow("made against the damage it finds")
            << std::optional(PreferencesFile::lockEntryOf(damaged)) << damaged << true;
        Map otherDamage;
        QVERIFY(!PreferencesFile::decode("{\"quilmar.appLock\":", otherDamage, times));
        QTest::newRow("made against damage, other damage since")
            << std::optional(PreferencesFile::lockEntryOf(damaged)) << otherDamage << false;
        QTest::newRow("the entry could not be told when made")
            << std::optional<LockEntry>() << onM1 << false;
    }
    void lockLandsOverItsEntry() {
        QFETCH(std::optional<LockEntry>, seen);
        QFETCH(Map, file);
        QFETCH(bool, offLands);
        for (const bool on : {false, true}) {
            PreferencesFile::Changes changes;
            changes.set.insert(lock, on);
            changes.changedAt.insert(lock, 3000);
            changes.seenLock = seen;
            changes.now = 3000;
            const PreferencesFile::Merged merged =
                PreferencesFile::merge(file, {}, changes, QStringLiteral("mine"));
            const bool lands = on || offLands;
            QCOMPARE(merged.applied.contains(lock), lands);
            QCOMPARE(merged.lost.contains(lock), !lands);
            QCOMPARE(PreferencesFile::lockEntryOf(merged.values),
                     lands ? entry(on, "mine") : PreferencesFile::lockEntryOf(file));
        }
        QCOMPARE(PreferencesFile::lockLands(false, seen, std::nullopt), false);
    }

    // Two writes of the lock never leave the same entry, whatever the clocks; a write of any
    // other key leaves it as it was.
    void eachWriteOfTheLockIsAnEntryOfItsOwn() {
        PreferencesFile::Changes lockOn;
        lockOn.set.insert(lock, true);
        lockOn.seenLock = LockEntry();
        PreferencesFile::Changes themeOnly;
        themeOnly.set.insert(theme, QStringLiteral("day"));
        themeOnly.changedAt.insert(theme, 1);
        const Map first =
            PreferencesFile::merge({}, {}, lockOn, PreferencesFile::freshLockMark()).values;
        const Map second =
            PreferencesFile::merge(first, {}, lockOn, PreferencesFile::freshLockMark()).values;
        QVERIFY(PreferencesFile::lockEntryOf(first) != PreferencesFile::lockEntryOf(second));
        const Map third = PreferencesFile::merge(second, {{lock, 4000000000000}}, themeOnly,
                                                 PreferencesFile::freshLockMark())
                              .values;
        QCOMPARE(PreferencesFile::lockEntryOf(third), PreferencesFile::lockEntryOf(second));
        // A mark is never written on its own.
        PreferencesFile::Changes markOnly;
        markOnly.set.insert(mark, QStringLiteral("forged"));
        markOnly.changedAt.insert(mark, 5);
        QCOMPARE(PreferencesFile::merge(second, {}, markOnly, QStringLiteral("x")).values, second);
    }
};

QTEST_GUILESS_MAIN(TestPreferencesRules)
#include "tst_preferencesrules.moc"

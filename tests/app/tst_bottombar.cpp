/*
 * Checks the plain functions behind the bottom bar: the unread badge, the spoken tab label, tab
 * selection and the shrinking of titles. Most tests are table-driven: a _data slot fills named
 * rows, and Qt Test runs the slot of the same name once for each row. The badge test feeds alarms
 * and read marks through an AlarmInbox against a fixed clock, so no result depends on the time of
 * the run.
 */
#include "app/bottombar.h"
#include "store/alarmidentity.h"

#include <QTest>
#include <QTimeZone>

using BottomBar::Badge;
Q_DECLARE_METATYPE(Badge)
Q_DECLARE_METATYPE(std::vector<Alarm>)

namespace {
// The same instant as the millisecond stamp in alarm(), so each test alarm is raised exactly at
// now.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

// Kind and time are the same for each alarm built here, so only level and text tell two of them
// apart. Rows must use different texts, because badge() picks the alarms to mark by text.
Alarm alarm(const QString& text, const std::optional<QString>& level) {
    return Alarm{QStringLiteral("warn"), level, 1'700'000'000'000, text};
}

// The kind is not part of the identity. The id has to be built from the alarm's own fields, or the
// read mark would not match it.
QString idOf(const Alarm& a) {
    return alarmID(a.ms, a.level, a.text);
}
} // namespace

class TestBottomBar : public QObject {
    Q_OBJECT

private slots:
    void badge_data();
    void badge();
    void accessibilityLabel_data();
    void accessibilityLabel();
    void selection();
    void titlePointSize_data();
    void titlePointSize();
};

void TestBottomBar::badge_data() {
    QTest::addColumn<std::vector<Alarm>>("alarms");
    QTest::addColumn<QStringList>("readTexts");    // marked read 10 s ago (still listed)
    QTest::addColumn<QStringList>("expiredTexts"); // marked read 301 s ago (hidden)
    QTest::addColumn<Badge>("expected");

    const Alarm a = alarm("a", QStringLiteral("amber"));
    const Alarm b = alarm("b", QStringLiteral("amber"));
    const Alarm c = alarm("c", std::nullopt);
    const Alarm red = alarm("r", QStringLiteral("red"));
    const Alarm redUpper = alarm("R", QStringLiteral("Red"));

    QTest::newRow("none") << std::vector<Alarm>{} << QStringList{} << QStringList{} << Badge{};
    // An alarm without a level still counts: a, b and c give 3.
    QTest::newRow("three unread, none red")
        << std::vector{a, b, c} << QStringList{} << QStringList{} << Badge{3, false};
    QTest::newRow("one red") << std::vector{a, b, red} << QStringList{} << QStringList{}
                             << Badge{3, true};
    // The level is matched exactly: "Red" adds to the count of 2 but does not turn the badge red.
    QTest::newRow("level differs in case")
        << std::vector{a, redUpper} << QStringList{} << QStringList{} << Badge{2, false};
    // A read alarm leaves the count at once, although the Now tab still lists it.
    QTest::newRow("red read, still listed")
        << std::vector{a, red} << QStringList{"r"} << QStringList{} << Badge{1, false};
    // Both kinds of read mark take an alarm off the count: a was read 10 s ago, b 301 s ago, and
    // nothing is left.
    QTest::newRow("all read or hidden")
        << std::vector{a, b} << QStringList{"a"} << QStringList{"b"} << Badge{};
}

void TestBottomBar::badge() {
    QFETCH(std::vector<Alarm>, alarms);
    QFETCH(QStringList, readTexts);
    QFETCH(QStringList, expiredTexts);
    QFETCH(Badge, expected);

    // A fresh inbox for each row keeps read marks from leaking into the next one.
    AlarmInbox inbox;
    for (const Alarm& a : alarms) {
        // The text is optional, and reading it directly relies on alarm() having set it.
        if (readTexts.contains(*a.text))
            inbox.markRead({idOf(a)}, now.addSecs(-10));
        if (expiredTexts.contains(*a.text))
            inbox.markRead({idOf(a)}, now.addSecs(-301));
    }
    QCOMPARE(BottomBar::badge(alarms, inbox, now), expected);
}

void TestBottomBar::accessibilityLabel_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("label");

    QTest::newRow("now, nothing unread") << 0 << 0 << QStringLiteral("Сейчас");
    QTest::newRow("now, 3 unread") << 0 << 3 << QStringLiteral("Сейчас, предупреждений: 3");
    // Never grouped or shortened, also under a Russian default locale.
    QTest::newRow("now, 1200 unread")
        << 0 << 1200 << QStringLiteral("Сейчас, предупреждений: 1200");
    // The count of 3 is dropped here, because only index 0 speaks it.
    QTest::newRow("other tabs never count") << 4 << 3 << QStringLiteral("Журнал");
    QTest::newRow("settings") << 5 << 0 << QStringLiteral("Настройки");
    QTest::newRow("out of range") << 6 << 3 << QString();
}

void TestBottomBar::accessibilityLabel() {
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, label);
    // The default locale applies to the whole process, so it is set here and replaced with the C
    // locale at the end.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(BottomBar::accessibilityLabel(index, count), label);
    QCOMPARE(BottomBar::badgeText(120), QStringLiteral("120"));
    QLocale::setDefault(QLocale::c());
}

void TestBottomBar::selection() {
    QVERIFY(BottomBar::isSelected(3, 3));
    QVERIFY(!BottomBar::isSelected(3, 2));
    // A tab value outside the table selects no button.
    for (int i = 0; i < MainTab::count; ++i) {
        // Settings is index 5, so 6 is the first value past the table.
        QVERIFY(!BottomBar::isSelected(6, i));
        QVERIFY(!BottomBar::isSelected(-1, i));
    }
}

void TestBottomBar::titlePointSize_data() {
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("widest");
    QTest::addColumn<double>("cell");
    QTest::addColumn<double>("size");
    // A cell of 65 leaves 57 between the clearances.
    QTest::newRow("fits: the rule's size") << 10.5 << 57.0 << 65.0 << 10.5;
    // A title narrower than the room keeps its base size and is never enlarged.
    QTest::newRow("narrower still") << 14.0 << 30.0 << 65.0 << 14.0;
    // 10.5 × 57 ÷ 59 = 10.14…: down to the quarter point.
    QTest::newRow("a little too wide") << 10.5 << 59.0 << 65.0 << 10.0;
    // 14 × 44 ÷ 79 = 7.79…
    QTest::newRow("largest text, small phone") << 14.0 << 79.0 << 52.0 << 7.75;
    // A width of 0 returns the base size, so it must not reach the division.
    QTest::newRow("nothing measured") << 10.5 << 0.0 << 65.0 << 10.5;
    // A cell of 6 is smaller than the clearances of 8, which leaves -2; the result stops at 1
    // point.
    QTest::newRow("no room at all") << 10.5 << 59.0 << 6.0 << 1.0;
}

void TestBottomBar::titlePointSize() {
    QFETCH(double, base);
    QFETCH(double, widest);
    QFETCH(double, cell);
    QFETCH(double, size);
    QCOMPARE(BottomBar::titlePointSize(base, widest, cell), size);
}

QTEST_GUILESS_MAIN(TestBottomBar)
#include "tst_bottombar.moc"

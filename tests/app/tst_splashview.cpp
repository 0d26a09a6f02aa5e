/*
 * Pins down what the splash screen says and how it is laid out, by calling SplashView's functions
 * with plain values and comparing what they return. No view is built, so an application without a
 * GUI is enough. Each table function fills columns that its paired test fetches by name, so names
 * and types must agree on both sides. The only state reaching beyond a test is the locale, which
 * the progress test switches and then puts back.
 */
#include "app/splashview.h"

#include <QTest>
#include <QTimeZone>

#include <clocale>
#include <cmath>
#include <limits>

using OptDate = std::optional<QDateTime>;
using OptText = std::optional<QString>;
using Button = SplashView::Button;
// Qt Test takes a type as a table column only when the meta-type system knows it, and the optional
// types need this declaration for that.
Q_DECLARE_METATYPE(OptDate)
Q_DECLARE_METATYPE(OptText)

class TestSplashView : public QObject {
    Q_OBJECT

private slots:
    void stepLabel_data();
    void stepLabel();
    void offlineInfo_data();
    void offlineInfo();
    void offlineButtons();
    void progressPresentation_data();
    void progressPresentation();
    void topPadding();
    void gaps_data();
    void gaps();
};

void TestSplashView::stepLabel_data() {
    QTest::addColumn<SplashPhase>("phase");
    QTest::addColumn<SplashStep>("step");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("label");

    QTest::newRow("cache") << SplashPhase::loading << SplashStep::cache << false
                           << QStringLiteral("Загружаю сохранённые данные");
    QTest::newRow("connect") << SplashPhase::loading << SplashStep::connect << false
                             << QStringLiteral("Подключаюсь к серверу");
    QTest::newRow("position") << SplashPhase::loading << SplashStep::position << false
                              << QStringLiteral("Получаю позицию");
    QTest::newRow("data") << SplashPhase::loading << SplashStep::data << false
                          << QStringLiteral("Загружаю данные дня");
    QTest::newRow("ready") << SplashPhase::loading << SplashStep::ready << false
                           << QStringLiteral("Готово");
    // Offline names the failure whatever step the flow had reached.
    QTest::newRow("offline at data") << SplashPhase::offline << SplashStep::data << false
                                     << QStringLiteral("Нет связи с дашбордом");
    // An answer that could not be read is no lost link: the live pill's words.
    QTest::newRow("offline, answer unreadable")
        << SplashPhase::offline << SplashStep::data << true << QStringLiteral("Ответ не прочитан");
    // The pair to the row before: the unreadable flag changes the words only in the offline phase.
    // While loading, the step alone decides.
    QTest::newRow("loading, answer unreadable") << SplashPhase::loading << SplashStep::data << true
                                                << QStringLiteral("Загружаю данные дня");
}

void TestSplashView::stepLabel() {
    QFETCH(SplashPhase, phase);
    QFETCH(SplashStep, step);
    QFETCH(bool, unreadable);
    QFETCH(QString, label);
    QCOMPARE(SplashView::stepLabel(phase, step, unreadable), label);
}

void TestSplashView::offlineInfo_data() {
    QTest::addColumn<bool>("hasCache");
    QTest::addColumn<OptText>("failure");
    QTest::addColumn<OptDate>("cachedAt");
    QTest::addColumn<OptDate>("dataAt");
    QTest::addColumn<QString>("text");

    // 09:07 UTC on 5 March is 14:07 in Tashkent.
    const QDateTime saved(QDate(2026, 3, 5), QTime(9, 7, 30), QTimeZone::utc());
    // Tashkent is five hours ahead of UTC, so 23:59 on 6 March becomes 04:59 on 7 March. The late
    // hour makes a missing zone conversion show in the date as well as in the time.
    const QDateTime live(QDate(2026, 3, 6), QTime(23, 59), QTimeZone::utc());
    const OptText failure = QStringLiteral("Нет соединения с сервером.");

    QTest::newRow("cache time") << true << failure << OptDate(saved) << OptDate()
                                << QStringLiteral("Есть данные от 05.03 14:07\u00a0Ташкент");
    // Both times are given here: the text must carry 5 March from the cache, not 7 March from the
    // data.
    QTest::newRow("cache time wins over data time")
        << true << OptText() << OptDate(saved) << OptDate(live)
        << QStringLiteral("Есть данные от 05.03 14:07\u00a0Ташкент");
    // The day changes in Tashkent before it does in UTC.
    QTest::newRow("data time only") << true << OptText() << OptDate() << OptDate(live)
                                    << QStringLiteral("Есть данные от 07.03 04:59\u00a0Ташкент");
    QTest::newRow("saved data, no time")
        << true << failure << OptDate() << OptDate() << QStringLiteral("Есть сохранённые данные.");
    // Without saved data the times do not matter; the failure is named when known.
    QTest::newRow("no cache, failure")
        << false << failure << OptDate(saved) << OptDate() << *failure;
    // With neither saved data nor a failure to name, the panel still gets a full sentence rather
    // than an empty line.
    QTest::newRow("no cache, no failure")
        << false << OptText() << OptDate() << OptDate()
        << QStringLiteral("Сохранённых данных на устройстве нет.");
}

void TestSplashView::offlineInfo() {
    QFETCH(bool, hasCache);
    QFETCH(OptText, failure);
    QFETCH(OptDate, cachedAt);
    QFETCH(OptDate, dataAt);
    QFETCH(QString, text);

    // The flow is put into the offline phase by hand, so the text is tested without running the
    // steps that lead there. The two times are not part of the flow and go in as separate
    // arguments.
    SplashFlow flow(hasCache, true, 0);
    flow.phase = SplashPhase::offline;
    flow.failure = failure;
    QCOMPARE(SplashView::offlineInfo(flow, cachedAt, dataAt), text);
}

void TestSplashView::offlineButtons() {
    // Without saved data the panel is no dead end: the connection editor is a way out.
    const auto alone = SplashView::offlineButtons(false);
    // A failed comparison leaves the test function, so checking the size first keeps the indexing
    // below within bounds.
    QCOMPARE(alone.size(), std::size_t(2));
    QCOMPARE(alone[0], (Button{QStringLiteral("Повторить"), Button::Action::retry, true}));
    QCOMPARE(alone[1],
             (Button{QStringLiteral("Настройки подключения"), Button::Action::connection, false}));

    // With saved data there are still two buttons: going on takes the first place and the true
    // flag, retry moves to second with false, and the connection button gives up its place.
    const auto both = SplashView::offlineButtons(true);
    QCOMPARE(both.size(), std::size_t(2));
    QCOMPARE(both[0], (Button{QStringLiteral("Продолжить с сохранёнными"),
                              Button::Action::continueWithCache, true}));
    QCOMPARE(both[1], (Button{QStringLiteral("Повторить"), Button::Action::retry, false}));
}

void TestSplashView::progressPresentation_data() {
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<double>("fill");

    // NaN compares false with everything, so a clamp made of plain comparisons can let it through.
    // The last row expects it to act as 0 in both results.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("0") << 0.0 << QStringLiteral("0 процентов") << 0.0;
    // 0.125 is exact in binary, so 12.5 is a true half and must become 13; rounding to even would
    // give 12. The bar is not rounded to whole percents: 0.125 of the 200 wide track is 25, not
    // 26.
    QTest::newRow("0.125 rounds half up") << 0.125 << QStringLiteral("13 процентов") << 25.0;
    QTest::newRow("0.8") << 0.8 << QStringLiteral("80 процентов") << 160.0;
    QTest::newRow("1") << 1.0 << QStringLiteral("100 процентов") << 200.0;
    // The value is limited before both uses: 1.7 gives 100 and 200, not 170 and 340.
    QTest::newRow("above 1 fills the track") << 1.7 << QStringLiteral("100 процентов") << 200.0;
    QTest::newRow("negative fills nothing") << -0.5 << QStringLiteral("0 процентов") << 0.0;
    QTest::newRow("not a number") << nan << QStringLiteral("0 процентов") << 0.0;
}

void TestSplashView::progressPresentation() {
    QFETCH(double, progress);
    QFETCH(QString, spoken);
    QFETCH(double, fill);
    // Digits never follow the user's locale.
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    // The C library and Qt keep separate locales, so both are switched before the calls.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(SplashView::progressAccessibilityValue(progress), spoken);
    QCOMPARE(SplashView::barFillWidth(progress), fill);
    // Both settings hold for the whole process and would otherwise reach the tests that run later.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C.UTF-8");
}

void TestSplashView::topPadding() {
    // The brand block (165 high) sits in the middle of the window.
    QCOMPARE(SplashView::topPadding(800), 317.5);
    // The padding is half of what the block leaves free: (800 − 165) / 2 = 317.5, and nothing at
    // 165. At 100 the half would be −32.5, which is held at 0.
    QCOMPARE(SplashView::topPadding(165), 0.0);
    QCOMPARE(SplashView::topPadding(100), 0.0);
}

// The heights share out as top, 165 for the brand block, gap, status block and at least 16 below
// it. For 568 and 240 the top gets 568 − 165 − 52 − 240 − 16 = 95. With a status of 340 the top
// stops at 16 and the gap gets 568 − 16 − 165 − 340 − 16 = 31.
void TestSplashView::gaps_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("statusHeight");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("status");
    // Where everything fits, the brand block is centred and the gap is the full 52.
    QTest::newRow("tall window") << 844.0 << 240.0 << 339.5 << 52.0;
    // Centring gives (600 − 165) / 2 = 217.5. With 165, 52 and 149 added that makes 583.5, leaving
    // 16.5 at the bottom, so nothing has to give way yet.
    QTest::newRow("just fits") << 600.0 << 149.0 << 217.5 << 52.0;
    // Short windows: the space above the mark gives way first, down to 16 ...
    QTest::newRow("top gives way") << 568.0 << 240.0 << 95.0 << 52.0;
    // ... then the gap under the name, down to 20.
    QTest::newRow("gap gives way") << 568.0 << 340.0 << 16.0 << 31.0;
    // Here the sum would leave −17 for the gap, so it stays at 20. The content is then 16 + 165 +
    // 20 + 300 = 501 high, more than the window's 480.
    QTest::newRow("gap at its least") << 480.0 << 300.0 << 16.0 << 20.0;
    // A window shorter than the brand block keeps the Part's padding of 0.
    QTest::newRow("tiny") << 150.0 << 100.0 << 0.0 << 20.0;
}

void TestSplashView::gaps() {
    QFETCH(double, height);
    QFETCH(double, statusHeight);
    QFETCH(double, top);
    QFETCH(double, status);
    // Both distances are compared together because the gap shrinks only after the top has reached
    // its least.
    QCOMPARE(SplashView::gaps(height, statusHeight), (SplashView::Gaps{top, status}));
}

QTEST_GUILESS_MAIN(TestSplashView)
#include "tst_splashview.moc"

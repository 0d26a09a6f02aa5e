/*
 * Checks two free functions with tables of inputs: the choice of the root screen and the count of
 * whole seconds since a date. Both are called with plain values, without a store, a controller or
 * a clock, so each row stands alone. An empty optional stands for no refusal, no date or no
 * result.
 */
#include "app/rootview.h"
#include "ui/secondssince.h"

#include <QTest>
#include <QTimeZone>

using RootView::Screen;
using OptError = std::optional<APIError>;
using OptDate = std::optional<QDateTime>;
using OptSeconds = std::optional<qint64>;
// Test columns pass their values through the meta-type system, so the optional types have to be
// declared to it.
Q_DECLARE_METATYPE(OptError)
Q_DECLARE_METATYPE(OptDate)
Q_DECLARE_METATYPE(OptSeconds)

class TestRootView : public QObject {
    Q_OBJECT

private slots:
    void route_data();
    void route();
    void secondsSince_data();
    void secondsSince();
};

// The rows fix the order of precedence: unfinished onboarding or a missing token comes first, then
// a refusal, and the tabs only when neither applies.
void TestRootView::route_data() {
    QTest::addColumn<bool>("onboarding");
    QTest::addColumn<bool>("hasToken");
    QTest::addColumn<OptError>("denied");
    QTest::addColumn<Screen>("expected");

    QTest::newRow("no token") << false << false << OptError() << Screen::onboarding;
    // The token disappears while the dashboard refuses: onboarding wins.
    QTest::newRow("no token, refused")
        << false << false << OptError(APIError::unauthorized()) << Screen::onboarding;
    // The first-run connection is not finished although the token is already stored.
    QTest::newRow("onboarding not done") << true << true << OptError() << Screen::onboarding;
    QTest::newRow("401") << false << true << OptError(APIError::unauthorized())
                         << Screen::accessDenied;
    QTest::newRow("access login") << false << true << OptError(APIError::accessLogin())
                                  << Screen::accessDenied;
    QTest::newRow("connected") << false << true << OptError() << Screen::tabs;
}

void TestRootView::route() {
    QFETCH(bool, onboarding);
    QFETCH(bool, hasToken);
    QFETCH(OptError, denied);
    QFETCH(Screen, expected);
    QCOMPARE(RootView::route(onboarding, hasToken, denied), expected);
}

// Past dates give positive counts and future ones negative. Parts of a second are cut toward zero:
// 1900 ms gives 1, and -1900 ms gives -1, not -2.
void TestRootView::secondsSince_data() {
    QTest::addColumn<OptDate>("date");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<OptSeconds>("expected");

    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, QTimeZone::utc());
    QTest::newRow("no date") << OptDate() << now << OptSeconds();
    QTest::newRow("1.9 s before") << OptDate(now.addMSecs(-1900)) << now << OptSeconds(1);
    QTest::newRow("1.9 s after") << OptDate(now.addMSecs(1900)) << now << OptSeconds(-1);
    QTest::newRow("a day before") << OptDate(now.addDays(-1)) << now << OptSeconds(86400);
    QTest::newRow("invalid date") << OptDate(QDateTime()) << now << OptSeconds();
    // Server dates at the far ends of the calendar must not stop the program.
    const QDateTime far = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max() / 2 + 1,
                                                         QTimeZone::utc());
    // The two dates are 2^62 ms after the epoch and 2^62 + 1 ms before it. Their distance, 2^63 +
    // 1, exceeds the largest signed 64-bit value by 2, so no result is expected.
    const QDateTime early = QDateTime::fromMSecsSinceEpoch(
        std::numeric_limits<qint64>::min() / 2 - 1, QTimeZone::utc());
    // The row is added only if Qt accepts both dates; otherwise it would merely repeat the invalid
    // date case.
    if (far.isValid() && early.isValid())
        QTest::newRow("beyond 64 bits") << OptDate(early) << far << OptSeconds();
}

void TestRootView::secondsSince() {
    QFETCH(OptDate, date);
    QFETCH(QDateTime, now);
    QFETCH(OptSeconds, expected);
    // The leading colons are needed: inside the class the plain name means the test method.
    QCOMPARE(::secondsSince(date, now), expected);
}

QTEST_GUILESS_MAIN(TestRootView)
#include "tst_rootview.moc"

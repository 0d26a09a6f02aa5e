/*
 * Checks how the latest outcome of each API endpoint is stored and which verdicts follow from it.
 * Outcomes go through recordEndpoint, which updates a state map and a map of success times, and
 * returns whether the state changed. accessDenied and isOffline then read the state map alone.
 * Times are a fixed instant plus offsets, so results do not depend on the real clock.
 */
#include "store/endpointstate.h"

#include <QTest>
#include <QTimeZone>

using OptError = std::optional<APIError>;
Q_DECLARE_METATYPE(OptError)

namespace {
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

// Takes the text from the error itself, so text and kind cannot disagree. Successes call
// recordEndpoint directly, with both left empty.
bool recordError(EndpointStates& s, EndpointSuccessTimes& ok, APIEndpoint e, const APIError& err,
                 const QDateTime& at) {
    return recordEndpoint(s, ok, e, err.errorDescription(), err, at);
}
} // namespace

class TestEndpointState : public QObject {
    Q_OBJECT

private slots:
    void repeatedOutcomesPublishOnce();
    void verdicts_data();
    void verdicts();
};

void TestEndpointState::repeatedOutcomesPublishOnce() {
    EndpointStates states;
    EndpointSuccessTimes lastOk;

    QVERIFY(recordError(states, lastOk, APIEndpoint::data, APIError::http(500), t0));
    // The later time does not make this a new state: an equal failure returns false.
    QVERIFY(!recordError(states, lastOk, APIEndpoint::data, APIError::http(500), t0.addSecs(1)));
    QVERIFY(!lastOk.contains(APIEndpoint::data));

    // Failures that differ only in their text are different states.
    QVERIFY(recordError(states, lastOk, APIEndpoint::data, APIError::network("a"), t0.addSecs(2)));
    QVERIFY(recordError(states, lastOk, APIEndpoint::data, APIError::network("b"), t0.addSecs(3)));

    // A success replaces the failure; a repeated success publishes nothing but moves the time.
    QVERIFY(recordEndpoint(states, lastOk, APIEndpoint::data, std::nullopt, std::nullopt,
                           t0.addSecs(4)));
    // Success must clear both the text and the error of the previous failure. The extra
    // parentheses keep the macro from splitting the braced commas into separate arguments.
    QCOMPARE(states.at(APIEndpoint::data), (EndpointState{true, std::nullopt, std::nullopt}));
    QCOMPARE(lastOk.at(APIEndpoint::data), t0.addSecs(4));
    QVERIFY(!recordEndpoint(states, lastOk, APIEndpoint::data, std::nullopt, std::nullopt,
                            t0.addSecs(5)));
    // The time advanced although the call returned false, so that result says nothing about
    // whether lastOk changed.
    QCOMPARE(lastOk.at(APIEndpoint::data), t0.addSecs(5));
    QVERIFY(!lastOk.contains(APIEndpoint::position));
}

void TestEndpointState::verdicts_data() {
    QTest::addColumn<int>("endpoint");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<OptError>("kind");
    QTest::addColumn<OptError>("denied");
    QTest::addColumn<bool>("offline");

    const int data = int(APIEndpoint::data);
    const OptError none;
    // An endpoint of -1 makes verdicts() skip recording, which tests both verdicts on an empty
    // map.
    QTest::newRow("nothing recorded") << -1 << false << none << none << false;
    QTest::newRow("data ok") << data << false << none << none << false;
    // The denied column expects the error itself, not a flag. A refusal counts as denied and not
    // as offline.
    QTest::newRow("unauthorized") << data << true << OptError(APIError::unauthorized())
                                  << OptError(APIError::unauthorized()) << false;
    QTest::newRow("forbidden") << data << true << OptError(APIError::forbidden())
                               << OptError(APIError::forbidden()) << false;
    QTest::newRow("redirected with host")
        << data << true << OptError(APIError::redirected(QStringLiteral("login.example")))
        << OptError(APIError::redirected(QStringLiteral("login.example"))) << false;
    QTest::newRow("access login") << data << true << OptError(APIError::accessLogin())
                                  << OptError(APIError::accessLogin()) << false;
    // Offline covers more than lost connectivity: a 404 answer, a missing configuration and a
    // failure with no kind all give true, with no denial.
    QTest::newRow("http 404") << data << true << OptError(APIError::http(404)) << none << true;
    QTest::newRow("not configured")
        << data << true << OptError(APIError::notConfigured()) << none << true;
    QTest::newRow("failure without a kind") << data << true << none << none << true;
    // A refusal on position gives neither verdict, unlike the same error on data.
    QTest::newRow("refusal of another endpoint")
        << int(APIEndpoint::position) << true << OptError(APIError::unauthorized()) << none
        << false;
}

void TestEndpointState::verdicts() {
    QFETCH(int, endpoint);
    QFETCH(bool, failed);
    QFETCH(OptError, kind);
    QFETCH(OptError, denied);
    QFETCH(bool, offline);

    EndpointStates states;
    EndpointSuccessTimes lastOk;
    if (endpoint >= 0) {
        // The text is what marks a failure, since kind may be empty even when failed is true.
        const auto text = failed ? std::optional<QString>(QStringLiteral("сбой")) : std::nullopt;
        recordEndpoint(states, lastOk, APIEndpoint(endpoint), text, kind, t0);
    }
    QCOMPARE(accessDenied(states), denied);
    QCOMPARE(isOffline(states), offline);
}

// No application object is created; the cases pass times in and need no event loop.
QTEST_APPLESS_MAIN(TestEndpointState)
#include "tst_endpointstate.moc"

/*
 * Checks that WindowPhase follows a window's visibility and that TextScale takes its ratio from
 * QM_TEXT_SCALE. The phase test leads one window through show, minimize, restore and hide, so each
 * step starts from the state the last one left and the signal count runs on through them.
 */
#include "platform/textscale.h"
#include "platform/windowphase.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// The window's state read as the scene phase, and the text-size ratio the environment names.
class TestWindowPhase : public QObject {
    Q_OBJECT

private slots:
    void followsTheWindow();
    void textRatio_data();
    void textRatio();
};

void TestWindowPhase::followsTheWindow() {
    QWindow window;
    WindowPhase phase;
    QSignalSpy changes(&phase, &WindowPhase::phaseChanged);
    phase.watch(&window);
    QCOMPARE(phase.phase(), ScenePhase::background); // not shown yet
    QCOMPARE(changes.count(), 0);

    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(phase.phase(), ScenePhase::active, QM_TEST_WAIT_MS);
    QCOMPARE(changes.count(), 1);

    window.setVisibility(QWindow::Minimized);
    QTRY_COMPARE_WITH_TIMEOUT(phase.phase(), ScenePhase::background, QM_TEST_WAIT_MS);
    window.setVisibility(QWindow::Windowed);
    QTRY_COMPARE_WITH_TIMEOUT(phase.phase(), ScenePhase::active, QM_TEST_WAIT_MS);
    window.hide();
    QTRY_COMPARE_WITH_TIMEOUT(phase.phase(), ScenePhase::background, QM_TEST_WAIT_MS);
    // One signal each for shown, minimized, restored and hidden; a repeated signal for an
    // unchanged phase would push the count past 4.
    QCOMPARE(changes.count(), 4);

    // No window to follow: background.
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(phase.phase(), ScenePhase::active, QM_TEST_WAIT_MS);
    phase.watch(nullptr);
    // Compared without waiting: dropping the window has to change the phase inside watch() itself.
    QCOMPARE(phase.phase(), ScenePhase::background);
}

void TestWindowPhase::textRatio_data() {
    QTest::addColumn<QByteArray>("env");
    QTest::addColumn<double>("ratio");
    QTest::newRow("unset") << QByteArray() << 1.0;
    QTest::newRow("larger") << QByteArray("1.35") << 1.35;
    QTest::newRow("not a number") << QByteArray("big") << 1.0;
    QTest::newRow("comma is not a decimal point") << QByteArray("1,2") << 1.0;
}

void TestWindowPhase::textRatio() {
    QFETCH(QByteArray, env);
    QFETCH(double, ratio);
    // An empty array stands for no variable, so the "unset" row removes it instead of setting an
    // empty value.
    if (env.isEmpty())
        qunsetenv("QM_TEXT_SCALE");
    else
        qputenv("QM_TEXT_SCALE", env);
    QCOMPARE(TextScale::systemRatio(), ratio);
    qunsetenv("QM_TEXT_SCALE");
}

QTEST_MAIN(TestWindowPhase)
#include "tst_windowphase.moc"

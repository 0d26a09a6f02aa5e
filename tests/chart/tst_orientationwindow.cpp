#include "platform/orientationlock.h"
#include "platform/orientationwindow.h"

#include <QTest>
#include <QWindow>

Q_DECLARE_METATYPE(std::optional<QSize>)

class TestOrientationWindow : public QObject {
    Q_OBJECT

private slots:
    void turnedSize_data() {
        QTest::addColumn<QSize>("current");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<std::optional<QSize>>("turned");
        QTest::newRow("phone turns to landscape")
            << QSize(390, 844) << true << std::optional<QSize>(QSize(844, 390));
        QTest::newRow("phone already landscape")
            << QSize(844, 390) << true << std::optional<QSize>();
        QTest::newRow("phone turns back")
            << QSize(844, 390) << false << std::optional<QSize>(QSize(390, 844));
        QTest::newRow("phone stays portrait") << QSize(390, 844) << false << std::optional<QSize>();
        QTest::newRow("tablet keeps its shape")
            << QSize(768, 1024) << true << std::optional<QSize>();
        QTest::newRow("square phone counts as portrait")
            << QSize(400, 400) << true << std::optional<QSize>(QSize(400, 400));
        QTest::newRow("empty window") << QSize(0, 0) << true << std::optional<QSize>();
    }
    void turnedSize() {
        QFETCH(QSize, current);
        QFETCH(bool, allowed);
        QFETCH(std::optional<QSize>, turned);
        QCOMPARE(OrientationWindow::turnedSize(current, allowed), turned);
    }

    // The minimum turns with the window, so a landscape phone is not held to portrait's height.
    void windowTurnsAndBack() {
        QWindow window;
        window.setMinimumSize(QSize(320, 480));
        window.resize(390, 844);
        OrientationWindow::setLandscapeAllowed(&window, true);
        QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
        QCOMPARE(window.size(), QSize(844, 390));
        QCOMPARE(window.minimumSize(), QSize(480, 320));
        OrientationWindow::setLandscapeAllowed(&window, false);
        QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
        QCOMPARE(window.size(), QSize(390, 844));
        QCOMPARE(window.minimumSize(), QSize(320, 480));
        // Without a window only the mask changes.
        OrientationWindow::setLandscapeAllowed(nullptr, true);
        QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
        OrientationWindow::setLandscapeAllowed(nullptr, false);
    }
};

QTEST_MAIN(TestOrientationWindow)
#include "tst_orientationwindow.moc"

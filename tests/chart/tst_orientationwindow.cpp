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

    void windowTurnsAndBack_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("turned");
        QTest::addColumn<QSize>("byHand"); // what the user makes of it while landscape is allowed
        QTest::addColumn<QSize>("back");
        QTest::newRow("a phone turns and back")
            << QSize(390, 844) << QSize(844, 390) << QSize() << QSize(390, 844);
        // Landscape's minimum keeps it 480 wide; leaving must not keep it so.
        QTest::newRow("a phone the user turned back while turned")
            << QSize(390, 844) << QSize(844, 390) << QSize(480, 844) << QSize(480, 844);
        QTest::newRow("a phone already turned")
            << QSize(844, 390) << QSize(844, 390) << QSize() << QSize(390, 844);
        QTest::newRow("a tablet keeps its shape")
            << QSize(768, 1024) << QSize(768, 1024) << QSize() << QSize(768, 1024);
    }
    // The minimum turns with the window, so a landscape phone is not held to portrait's height,
    // and the window's own minimum comes back with portrait whatever shape the window has by
    // then; a second leave (the back button, then the view going) changes nothing more.
    void windowTurnsAndBack() {
        QFETCH(QSize, size);
        QFETCH(QSize, turned);
        QFETCH(QSize, byHand);
        QFETCH(QSize, back);
        QWindow window;
        window.setMinimumSize(QSize(320, 480));
        window.resize(size);
        OrientationWindow::setLandscapeAllowed(&window, true);
        QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
        QCOMPARE(window.size(), turned);
        QCOMPARE(window.minimumSize(), QSize(480, 320));
        if (byHand.isValid())
            window.resize(byHand);
        for (int leave = 0; leave < 2; ++leave) {
            OrientationWindow::setLandscapeAllowed(&window, false);
            QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
            QCOMPARE(window.size(), back);
            QCOMPARE(window.minimumSize(), QSize(320, 480));
        }
        // Opened again, it turns again.
        OrientationWindow::setLandscapeAllowed(&window, true);
        QCOMPARE(window.minimumSize(), QSize(480, 320));
        OrientationWindow::setLandscapeAllowed(&window, false);
        QCOMPARE(window.minimumSize(), QSize(320, 480));
    }

    // Without a window only the mask changes.
    void withoutAWindow() {
        OrientationWindow::setLandscapeAllowed(nullptr, true);
        QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
        OrientationWindow::setLandscapeAllowed(nullptr, false);
        QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
    }
};

QTEST_MAIN(TestOrientationWindow)
#include "tst_orientationwindow.moc"

#include "platform/orientationlock.h"

#include <QtTest>

class TestOrientationLock : public QObject {
    Q_OBJECT

private slots:
    // Portrait until the full-screen chart comes on screen; landscape (both sides) while it
    // is there; portrait again once it leaves, however often it is told.
    void chartTogglesLandscape() {
        QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
        OrientationLock::setLandscapeAllowed(true);
        QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
        OrientationLock::setLandscapeAllowed(true);
        QCOMPARE(OrientationLock::mask(), 24);
        OrientationLock::setLandscapeAllowed(false);
        QCOMPARE(OrientationLock::mask(), 2);
        OrientationLock::setLandscapeAllowed(false);
        QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
    }
};

QTEST_GUILESS_MAIN(TestOrientationLock)
#include "tst_orientationlock.moc"

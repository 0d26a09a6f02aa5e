#include "tutorial/tutorialspotlight.h"

#include <QSignalSpy>
#include <QTest>

// The dim's path: the overlay with the rounded hole cut out while it is shown.
class TstTutorialSpotlight : public QObject {
    Q_OBJECT

private slots:
    void path_data() {
        QTest::addColumn<QRectF>("hole");
        QTest::addColumn<QString>("path");
        const QString full = QStringLiteral("M 0 0 H 390.00 V 844.50 H 0 Z");
        QTest::newRow("no hole") << QRectF() << full;
        QTest::newRow("an empty hole is none") << QRectF(10, 10, 0, 40) << full;
        QTest::newRow("rounded by 16")
            << QRectF(10, 100, 370, 120.25)
            << full + " M 26.00 100.00 H 364.00 A 16.00 16.00 0 0 1 380.00 116.00 V 204.25"
                      " A 16.00 16.00 0 0 1 364.00 220.25 H 26.00 A 16.00 16.00 0 0 1 10.00 204.25"
                      " V 116.00 A 16.00 16.00 0 0 1 26.00 100.00 Z";
        // A low hole gets corners of half its height, so its sides never cross.
        QTest::newRow("corners at most half the side")
            << QRectF(0, 0, 100, 20)
            << full + " M 10.00 0.00 H 90.00 A 10.00 10.00 0 0 1 100.00 10.00 V 10.00"
                      " A 10.00 10.00 0 0 1 90.00 20.00 H 10.00 A 10.00 10.00 0 0 1 0.00 10.00"
                      " V 10.00 A 10.00 10.00 0 0 1 10.00 0.00 Z";
    }
    void path() {
        QFETCH(QRectF, hole);
        QFETCH(QString, path);
        TutorialSpotlight spotlight;
        spotlight.setSize({390, 844.5});
        spotlight.setHole(hole);
        spotlight.setShowHole(true);
        QCOMPARE(spotlight.path(), path);
        QCOMPARE(spotlight.hasHole(), !hole.isEmpty());
    }

    void holeOnlyWhileShownAndChangesOnlyWhenItMoves() {
        TutorialSpotlight spotlight;
        spotlight.setSize({390, 844});
        QSignalSpy spy(&spotlight, &TutorialSpotlight::pathChanged);
        spotlight.setHole({20, 100, 350, 120});
        // Not settled yet: the whole overlay is dimmed.
        QCOMPARE(spy.count(), 0);
        QVERIFY(!spotlight.hasHole());
        spotlight.setShowHole(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(spotlight.hasHole());
        // A frame report within the hole's own rectangle changes nothing.
        spotlight.setHole({20, 100, 350, 120});
        QCOMPARE(spy.count(), 1);
        spotlight.setHole({20, 90, 350, 120});
        QCOMPARE(spy.count(), 2);
        spotlight.setShowHole(false);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spotlight.path(), QString("M 0 0 H 390.00 V 844.00 H 0 Z"));
    }
};

QTEST_APPLESS_MAIN(TstTutorialSpotlight)
#include "tst_tutorialspotlight.moc"

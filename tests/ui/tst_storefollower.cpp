#include "storerig.h"
#include "ui/storefollower.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Publishes the day data's presence and the clock's tick, counting each kind of refresh.
class Probe : public StoreFollower {
    Q_OBJECT

public:
    using StoreFollower::Clock;
    explicit Probe(Clock clock = Clock::follow)
        : StoreFollower({&DashboardStore::dataChanged}, clock) {}

    bool hasData = false;
    qint64 seconds = -1;
    int refreshes = 0;
    int ticks = 0;

signals:
    void hasDataChanged();
    void secondsChanged();

protected:
    void refresh() override {
        ++refreshes;
        publish(hasData, store()->data().has_value(), &Probe::hasDataChanged);
        tick();
    }
    void tick() override {
        ++ticks;
        publish(seconds, store()->clock()->tick() / 5, &Probe::secondsChanged);
    }
};

} // namespace

class TestStoreFollower : public QObject {
    Q_OBJECT

private slots:
    // A value is published only when it differs; a burst of store signals is one refresh.
    void publishesOnlyChanges() {
        StoreRig rig;
        Probe probe;
        QSignalSpy dataSpy(&probe, &Probe::hasDataChanged);
        probe.setStore(rig.store.get());
        QCOMPARE(probe.refreshes, 1);
        QCOMPARE(dataSpy.count(), 0);

        rig.store->startLoops();
        QVERIFY(rig.answer(QStringLiteral("/api/data"), StoreRig::dayData()));
        QCoreApplication::processEvents();
        QCOMPARE(dataSpy.count(), 1);

        // Nothing new: a burst of signals is one refresh, and it publishes nothing.
        const int refreshes = probe.refreshes;
        emit rig.store->dataChanged();
        emit rig.store->dataChanged();
        emit rig.store->dataChanged();
        QCoreApplication::processEvents();
        QCOMPARE(probe.refreshes, refreshes + 1);
        QCOMPARE(dataSpy.count(), 1);
    }

    // The clock's tick re-evaluates only the time-dependent part, and only what moved emits.
    void tickRunsOnlyTheTimePart() {
        StoreRig rig;
        Probe probe;
        probe.setStore(rig.store.get());
        QSignalSpy secondsSpy(&probe, &Probe::secondsChanged);
        const int refreshes = probe.refreshes;
        for (int i = 0; i < 4; ++i) {
            rig.store->clock()->advance();
            QCoreApplication::processEvents();
        }
        QCOMPARE(probe.refreshes, refreshes);
        QCOMPARE(probe.ticks, refreshes + 4);
        QCOMPARE(secondsSpy.count(), 0);
        rig.store->clock()->advance();
        QCoreApplication::processEvents();
        QCOMPARE(secondsSpy.count(), 1);
    }

    // A hidden view does no work; shown again, it catches up once.
    void hiddenDoesNoWork() {
        StoreRig rig;
        Probe probe;
        probe.setStore(rig.store.get());
        probe.setActive(false);
        const int refreshes = probe.refreshes, ticks = probe.ticks;
        for (int i = 0; i < 3; ++i) {
            emit rig.store->dataChanged();
            rig.store->clock()->advance();
            QCoreApplication::processEvents();
        }
        QCOMPARE(probe.refreshes, refreshes);
        QCOMPARE(probe.ticks, ticks);
        probe.setActive(true);
        QCOMPARE(probe.refreshes, refreshes + 1);
        // Shown with only the clock behind: the time part alone.
        probe.setActive(false);
        rig.store->clock()->advance();
        QCoreApplication::processEvents();
        probe.setActive(true);
        QCOMPARE(probe.refreshes, refreshes + 1);
    }

    // Paced: a store change waits for the next tick and is shown with it in one refresh; a
    // clock that stops ticking holds it no longer than a second. A view-state change is not
    // held.
    void pacedChangesLandWithTheTick() {
        StoreRig rig;
        Probe probe(Probe::Clock::pace);
        probe.setStore(rig.store.get());
        const int refreshes = probe.refreshes, ticks = probe.ticks;
        emit rig.store->dataChanged();
        QCoreApplication::processEvents();
        QCOMPARE(probe.refreshes, refreshes);
        rig.store->clock()->advance();
        QCoreApplication::processEvents();
        QCOMPARE(probe.refreshes, refreshes + 1);
        // The full refresh covered the tick's part too.
        QCOMPARE(probe.ticks, ticks + 1);

        emit rig.store->dataChanged();
        QTRY_COMPARE_WITH_TIMEOUT(probe.refreshes, refreshes + 2, QM_TEST_WAIT_MS);

        // flush() shows a held change at once.
        emit rig.store->dataChanged();
        probe.flush();
        QCOMPARE(probe.refreshes, refreshes + 3);
    }

    // A replaced or destroyed store is no longer followed.
    void followsOnlyTheCurrentStore() {
        StoreRig rig;
        Probe probe;
        probe.setStore(rig.store.get());
        std::unique_ptr<DashboardStore> other = rig.makeStore();
        QSignalSpy storeSpy(&probe, &StoreFollower::storeChanged);
        probe.setStore(other.get());
        QCOMPARE(storeSpy.count(), 1);
        const int refreshes = probe.refreshes;
        emit rig.store->dataChanged();
        QCoreApplication::processEvents();
        QCOMPARE(probe.refreshes, refreshes);
        other.reset();
        QCOMPARE(probe.store(), nullptr);
        QCOMPARE(storeSpy.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestStoreFollower)
#include "tst_storefollower.moc"

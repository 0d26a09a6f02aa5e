#include "screens/trades/tradesviewmodel.h"
#include "store/uiclock.h"
#include "storerig.h"
#include "tradesfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace TradesFixture;

namespace {

QJsonObject dayBody(const QJsonArray& trades) {
    return StoreRig::dayData({{"tradingDay", "2024-03-05"}, {"trades", trades}});
}

const QJsonArray threeTrades{trade(1, "LONG", 120, 1), trade(2, "SHORT", -40, 2),
                             trade(3, "LONG", 0.5, 3)};

// The store shows this day, and the view models have taken it (at the end of the turn).
bool show(StoreRig& rig, const QJsonObject& body) {
    QSignalSpy published(rig.store.get(), &DashboardStore::dataChanged);
    rig.store->refreshData();
    if (!rig.answer(QStringLiteral("/api/data"), body))
        return false;
    if (!QTest::qWaitFor([&] { return published.count() > 0; }, QM_TEST_WAIT_MS))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// Counts every value the view model announces, by name.
class Announcements {
public:
    explicit Announcements(TradesViewModel& vm) {
        const QMetaObject* meta = vm.metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(m.name(), std::make_unique<QSignalSpy>(&vm, m));
        }
    }

    // "name×count" for every signal emitted since the last call.
    QStringList take() {
        QStringList seen;
        for (auto& [name, spy] : m_spies) {
            if (!spy->isEmpty())
                seen << QString::fromLatin1(name) + u'×' + QString::number(spy->count());
            spy->clear();
        }
        seen.sort();
        return seen;
    }

private:
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace

class TestTradesViewModel : public QObject {
    Q_OBJECT

private slots:
    void contentFollowsTheData() {
        StoreRig rig;
        TradesViewModel vm;
        vm.setStore(rig.store.get());
        QCOMPARE(vm.content(), TradesViewModel::Placeholder);
        QVERIFY(show(rig, dayBody({})));
        QCOMPARE(vm.content(), TradesViewModel::NoTrades);
        QVERIFY(show(rig, dayBody(threeTrades)));
        QCOMPARE(vm.content(), TradesViewModel::Trades);
        QCOMPARE(vm.rowViews().size(), 3);
        QVERIFY(show(rig, StoreRig::dayData({{"empty", true}, {"tradingDay", "2024-03-05"}})));
        QCOMPARE(vm.content(), TradesViewModel::NoBotData);
    }

    // Only what changed is announced: a tick with nothing new announces nothing, a filter moves
    // the filters and the list alone.
    void publishesOnlyWhatChanged() {
        StoreRig rig;
        TradesViewModel vm;
        vm.setStore(rig.store.get());
        QVERIFY(show(rig, dayBody(threeTrades)));
        Announcements announced(vm);

        rig.store->clock()->advance();
        rig.store->clock()->advance();
        QCoreApplication::processEvents();
        QCOMPARE(announced.take(), QStringList());

        QVERIFY(show(rig, dayBody(threeTrades)));
        QCOMPARE(announced.take(), QStringList());

        vm.setSeg(1);
        QCOMPARE(announced.take(), QStringList{"segChanged×1"});
        vm.flush();
        QCOMPARE(announced.take(), QStringList{"filtersChanged×1"});
        QCOMPARE(vm.rowViews().size(), 1); // +0.50 is break-even, not a win

        vm.scrubTo(0);
        vm.flush();
        QCOMPARE(announced.take(), (QStringList{"readoutChanged×1", "scrubChanged×1"}));

        // A fourth trade: the curve, the summary, the read-out (the last trade when not
        // scrubbing, here still the scrubbed one: unchanged), the filters and the list.
        QJsonArray four = threeTrades;
        four.append(trade(4, "SHORT", 10, 4));
        QVERIFY(show(rig, dayBody(four)));
        QCOMPARE(announced.take(),
                 (QStringList{"chartChanged×1", "filtersChanged×1", "summaryChanged×1"}));
    }

    // A hidden tab does no work however often the data or the clock change, and catches up
    // once when shown.
    void hiddenDoesNoWork() {
        StoreRig rig;
        TradesViewModel vm;
        vm.setStore(rig.store.get());
        QVERIFY(show(rig, dayBody(threeTrades)));
        Announcements announced(vm);

        vm.setActive(false);
        QCOMPARE(announced.take(), QStringList{"activeChanged×1"});
        QJsonArray four = threeTrades;
        four.append(trade(4, "SHORT", 10, 4));
        QVERIFY(show(rig, dayBody({})));
        QVERIFY(show(rig, dayBody(four)));
        rig.store->clock()->advance();
        QCoreApplication::processEvents();
        QCOMPARE(announced.take(), QStringList());
        QCOMPARE(vm.rowViews().size(), 3);

        vm.setActive(true);
        QCOMPARE(vm.rowViews().size(), 4);
        QCOMPARE(announced.take(),
                 (QStringList{"activeChanged×1", "chartChanged×1", "filtersChanged×1",
                              "readoutChanged×1", "summaryChanged×1"}));
    }
};

QTEST_MAIN(TestTradesViewModel)
#include "tst_tradesviewmodel.moc"

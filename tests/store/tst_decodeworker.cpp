#include "store/decodeworker.h"

#include <QSemaphore>
#include <QTest>

#include <memory>

// The worker is busy from the moment large work is given until its continuation has run, or
// has been dropped with its context: a tool that waits for the screens to settle relies on it.
class TestDecodeWorker : public QObject {
    Q_OBJECT

private slots:
    void smallWorkRunsAtOnce();
    void busyUntilTheContinuationHasRun();
    void continuationDroppedWithItsContext();
};

void TestDecodeWorker::smallWorkRunsAtOnce() {
    DecodeWorker worker;
    QObject context;
    QStringList order;
    worker.run(
        DecodeWorker::workerThreshold - 1, &context, [&order] { order << "work"; },
        [&order] { order << "then"; });
    QCOMPARE(order, (QStringList{"work", "then"}));
    QVERIFY(!worker.busy());
}

void TestDecodeWorker::busyUntilTheContinuationHasRun() {
    DecodeWorker worker;
    QObject context;
    QSemaphore go;
    QStringList order;
    worker.run(
        DecodeWorker::workerThreshold, &context, [&go] { go.acquire(); },
        [&order] { order << "first"; });
    worker.run(
        DecodeWorker::workerThreshold, &context, [] {}, [&order] { order << "second"; });
    QVERIFY(worker.busy());
    go.release();
    // The work is done on the worker, but its results are not in until the continuations ran.
    worker.waitForDone();
    QVERIFY(worker.busy());
    QVERIFY(order.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!worker.busy(), QM_TEST_WAIT_MS);
    QCOMPARE(order, (QStringList{"first", "second"}));
}

void TestDecodeWorker::continuationDroppedWithItsContext() {
    DecodeWorker worker;
    auto context = std::make_unique<QObject>();
    bool ran = false;
    worker.run(
        DecodeWorker::workerThreshold, context.get(), [] {}, [&ran] { ran = true; });
    worker.waitForDone();
    QVERIFY(worker.busy());
    context.reset();
    QVERIFY(!worker.busy());
    QCoreApplication::processEvents();
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(TestDecodeWorker)
#include "tst_decodeworker.moc"

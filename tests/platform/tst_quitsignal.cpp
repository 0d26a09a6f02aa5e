#include "platform/quitsignal.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// SIGTERM, as a desktop sends at log-out, ends the app through its normal quit: the event loop
// returns and what follows it in `main` runs, where the process would otherwise die at once.
class TestQuitSignal : public QObject {
    Q_OBJECT

private slots:
    void sigtermEndsTheLoopNormally() {
        QuitSignal::install();
        QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(aboutToQuit.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestQuitSignal)
#include "tst_quitsignal.moc"

#include "platform/quitsignal.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

bool ignored(int signal) {
    struct sigaction now {};
    return ::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

} // namespace

// SIGTERM, as a desktop sends at log-out, SIGINT (Ctrl+C) and SIGHUP (the terminal closed) end
// the app through its normal quit: the event loop returns and what follows it in `main` runs,
// where the process would otherwise die at once.
class TestQuitSignal : public QObject {
    Q_OBJECT

private slots:
    // Started under `nohup` or as a script's background job, the app outlives the terminal's
    // signals as asked; SIGTERM still ends it cleanly.
    void signalsIgnoredAtTheStartStayIgnored() {
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGHUP, SIG_IGN);
        QuitSignal::install();
        QVERIFY(ignored(SIGINT));
        QVERIFY(ignored(SIGHUP));
        QVERIFY(!ignored(SIGTERM));
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
    }

    void endsTheLoopNormally_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM: the desktop's log-out") << int(SIGTERM);
        QTest::newRow("SIGINT: Ctrl+C in the terminal") << int(SIGINT);
        QTest::newRow("SIGHUP: the terminal closed") << int(SIGHUP);
    }
    void endsTheLoopNormally() {
        QFETCH(int, signal);
        QuitSignal::install();
        QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(aboutToQuit.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestQuitSignal)
#include "tst_quitsignal.moc"

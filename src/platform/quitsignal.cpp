#include "platform/quitsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace QuitSignal {

namespace {

// The signal handler may only write to a descriptor; the event loop reads the other end.
int wakeFds[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost by a failed write.
    if (::write(wakeFds[0], &byte, 1) < 0) {
    }
    errno = saved;
}

} // namespace

void install() {
    if (!QCoreApplication::instance())
        return;
    if (wakeFds[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0)
            return;
        auto* notifier =
            new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char bytes[16];
            while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
            }
            QCoreApplication::quit();
        });
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A terminal's signals that the starter chose to ignore (`nohup`, a script's background
        // job) stay ignored: the app was meant to outlive them.
        struct sigaction before {};
        if (signal != SIGTERM && ::sigaction(signal, nullptr, &before) == 0 &&
            before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace QuitSignal

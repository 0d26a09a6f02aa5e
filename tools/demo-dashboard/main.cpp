// The demo dashboard: a simulated bot behind a self-signed HTTPS server on 127.0.0.1.
#include "dashboardserver.h"
#include "scenario.h"
#include "selfsignedcert.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/rand.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <pthread.h>
#include <thread>

namespace {

// Accepts the text only if all of it is one number in the range of T. from_chars ignores the
// locale and takes no leading blank or plus sign, so "8443 " and "+1" both fail. Characters
// outside Latin-1 turn into question marks and fail as well.
template <typename T> bool parseNumber(const QString& text, T* out) {
    const QByteArray bytes = text.toLatin1();
    const auto [end, ec] =
        std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), *out);
    return ec == std::errc() && end == bytes.constData() + bytes.size() && !bytes.isEmpty();
}

// Returns the code so that main() can print and leave in one statement. Bad options use 2,
// failures while starting up use 1.
int fail(const QString& message, int code = 1) {
    std::fprintf(stderr, "quillowmarsten-demo-dashboard: %s\n", message.toUtf8().constData());
    return code;
}

// 24 random bytes become 48 hex digits, which usableToken() accepts. If the generator fails the
// result is empty, and callers must treat that as an error.
QByteArray randomToken() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex();
}

// A token travels in an HTTP header: visible ASCII only, no blanks.
bool usableToken(const QByteArray& token) {
    if (token.isEmpty())
        return false;
    // Whether char is signed does not matter: a byte from 0x80 up is either negative and caught by
    // the first test, or large and caught by the second.
    for (char c : token)
        if (c <= 0x20 || c >= 0x7f)
            return false;
    return true;
}

// The token kept in `path` (owner-only), made and stored there on the first run, so a person
// pastes it into the app once rather than after every start.
std::optional<QByteArray> tokenFromFile(const QString& path, QString* error) {
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(path);
            return std::nullopt;
        }
        // Trimming removes the newline written after the token. An existing but empty file gives
        // an empty token, which main() then refuses; it is not replaced by a new one.
        return existing.read(4096).trimmed();
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create %1").arg(info.absolutePath());
        return std::nullopt;
    }
    const QByteArray token = randomToken();
    QSaveFile file(path);
    // The permissions are narrowed before the token is written, so its bytes do not pass through a
    // file that others can read. QSaveFile puts the file in place only on commit(), so a failed
    // attempt leaves no partial file that the next start would take for a stored token.
    if (token.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(token + '\n') != token.size() + 1 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return std::nullopt;
    }
    return token;
}

bool writeCertificate(const QString& path, const QByteArray& pem, QString* error) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pem) != pem.size()) {
        *error = file.errorString();
        return false;
    }
    // Unlike the token file this one is readable by everyone: a certificate is public, and the
    // client that has to trust it may run under another account.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Until commit() the data sits in a temporary file, so any return before this point leaves an
    // earlier certificate untouched.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillowmarsten-demo-dashboard"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated read-only bot dashboard over HTTPS on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("Port to listen on; 0 picks a free one."),
                                     QStringLiteral("N"), QStringLiteral("8443"));
    const QCommandLineOption tokenOpt(
        QStringLiteral("token"), QStringLiteral("Read-only token to accept (random when absent)."),
        QStringLiteral("T"));
    const QCommandLineOption tokenFileOpt(
        QStringLiteral("token-file"),
        QStringLiteral("Keep the token in this file (made with a random token when missing)."),
        QStringLiteral("PATH"));
    const QCommandLineOption certOpt(QStringLiteral("cert-out"),
                                     QStringLiteral("Where to write the CA certificate (PEM)."),
                                     QStringLiteral("PATH"));
    const QCommandLineOption scenarioOpt(QStringLiteral("scenario"),
                                         QStringLiteral("One of: %1.").arg(ScenarioText::allRaw()),
                                         QStringLiteral("NAME"), QStringLiteral("normal"));
    const QCommandLineOption delayOpt(QStringLiteral("delay-ms"),
                                      QStringLiteral("Delay of every answer in the slow scenario."),
                                      QStringLiteral("MS"), QStringLiteral("3000"));
    const QCommandLineOption speedOpt(QStringLiteral("speed"),
                                      QStringLiteral("Simulated seconds per real second."),
                                      QStringLiteral("X"), QStringLiteral("1"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Seed of the simulation."), QStringLiteral("N"),
                                     QStringLiteral("20261214"));
    const QCommandLineOption openOpt(
        QStringLiteral("always-open"),
        QStringLiteral("Let the simulated market trade around the clock (weekends too)."));
    parser.addOptions({portOpt, tokenOpt, tokenFileOpt, certOpt, scenarioOpt, delayOpt, speedOpt,
                       seedOpt, openOpt});
    // process() itself ends the program for --help and for unknown options, so the code below sees
    // only well-formed command lines.
    parser.process(app);

    ServerOptions options;
    int port = 0;
    if (!parseNumber(parser.value(portOpt), &port) || port < 0 || port > 65535)
        return fail(QStringLiteral("--port must be 0 to 65535"), 2);
    const std::optional<Scenario> scenario = ScenarioText::fromRaw(parser.value(scenarioOpt));
    if (!scenario)
        return fail(QStringLiteral("--scenario must be one of: %1").arg(ScenarioText::allRaw()), 2);
    options.scenario = *scenario;
    if (!parseNumber(parser.value(delayOpt), &options.delayMs) || options.delayMs < 0 ||
        options.delayMs > 120000)
        return fail(QStringLiteral("--delay-ms must be 0 to 120000"), 2);
    // The comparisons are negated on purpose: from_chars accepts "nan", every comparison with NaN
    // is false, and so the plain forms would let it through.
    if (!parseNumber(parser.value(speedOpt), &options.speed) || !(options.speed >= 0.1) ||
        !(options.speed <= 600))
        return fail(QStringLiteral("--speed must be 0.1 to 600"), 2);
    if (!parseNumber(parser.value(seedOpt), &options.sim.seed))
        return fail(QStringLiteral("--seed must be a whole number"), 2);
    options.sim.alwaysOpen = parser.isSet(openOpt);
    if (parser.isSet(tokenOpt) && parser.isSet(tokenFileOpt))
        return fail(QStringLiteral("--token and --token-file exclude each other"), 2);
    if (parser.isSet(tokenFileOpt)) {
        QString error;
        const std::optional<QByteArray> stored = tokenFromFile(parser.value(tokenFileOpt), &error);
        if (!stored)
            return fail(error);
        options.token = *stored;
    } else {
        options.token =
            parser.isSet(tokenOpt) ? parser.value(tokenOpt).trimmed().toUtf8() : randomToken();
    }
    // Checks the token from all three sources, and also catches the empty result of a failed
    // randomToken().
    if (!usableToken(options.token))
        return fail(QStringLiteral("--token must be visible ASCII without blanks"), 2);

    QString certPath = parser.value(certOpt);
    if (certPath.isEmpty()) {
        // The runtime location can be empty, for instance when the session has no such directory;
        // the temporary directory is used then.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        certPath = QDir(runtime.isEmpty() ? QDir::tempPath() : runtime)
                       .filePath(QStringLiteral("quillowmarsten-demo-ca.pem"));
    }
    // Made absolute because the path is printed for use by other programs, which may run in
    // another directory.
    certPath = QFileInfo(certPath).absoluteFilePath();

    QString error;
    const std::optional<SelfSignedCert> cert = SelfSignedCert::create(7, &error);
    if (!cert)
        return fail(QStringLiteral("cannot make the certificate: %1").arg(error));
    if (!writeCertificate(certPath, cert->certificatePem(), &error))
        return fail(QStringLiteral("cannot write %1: %2").arg(certPath, error));

    // Signals are taken by one waiting thread; every server thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before any thread is started, since a thread that does not block these signals
    // could receive one and end the process by default action. A blocked signal stays pending
    // until sigwait() takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that hangs up mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    // The server sets up TLS from raw pointers into the certificate object, so that object is
    // created first and outlives the server.
    DashboardServer server(*cert, options);
    if (!server.isValid())
        return fail(QStringLiteral("cannot set up TLS"));
    // Binding is separate from serving so that the real port is known before it is printed. With
    // --port 0 only the returned value is usable.
    const int bound = server.bind(port);
    if (bound <= 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));

    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(bound);
    // One line with everything a starting program needs: address, token and certificate path. It
    // is printed after binding, so a client that reads it can connect at once.
    std::printf("READY %s token=%s ca=%s\n", base.toUtf8().constData(), options.token.constData(),
                certPath.toUtf8().constData());
    std::printf("Demo dashboard on %s (scenario %s, speed %sx%s)\n", base.toUtf8().constData(),
                ScenarioText::raw(options.scenario).toUtf8().constData(),
                QByteArray::number(options.speed).constData(),
                options.sim.alwaysOpen ? ", market always open" : "");
    std::printf("Read-only token: %s\n", options.token.constData());
    std::printf("Trust this CA certificate in the client: %s\n", certPath.toUtf8().constData());
    std::printf("Try: curl --cacert %s -H \"Authorization: Bearer <token>\" %s/api/data?inst=GC\n",
                certPath.toUtf8().constData(), base.toUtf8().constData());
    std::printf("Stop with Ctrl+C.\n");
    // Output to a pipe is buffered in full, and run() does not return in normal use, so without
    // this flush a waiting reader would not see the READY line.
    std::fflush(stdout);

    // The thread holds its own copy of the signal set and is detached because nobody joins it: it
    // either waits or ends the whole process.
    std::thread([signals]() mutable {
        int sig = 0;
        sigwait(&signals, &sig);
        // Idle keep-alive connections would hold the worker pool until they time out;
        // nothing needs saving, so the server leaves at once.
        std::fflush(stdout);
        // _Exit() runs no destructors and does not flush streams, which is why stdout is flushed
        // just before. The code 0 makes Ctrl+C and SIGTERM count as a normal end.
        std::_Exit(0);
    }).detach();
    server.run();
    return 0;
}

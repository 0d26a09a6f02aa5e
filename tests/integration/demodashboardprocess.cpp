/*
 * Runs the demo server as a child process and learns its address and token from the one line it
 * prints when ready. start() launches it, blocks until that line can be read, checks its shape and
 * only then fills the fields behind the getters. Failures in start() go through fail(), which
 * keeps the reason and stops the child. stop() may be called again after the child has ended and
 * then just reports how it went.
 */
#include "demodashboardprocess.h"

#include <QFile>

DemoDashboardProcess::~DemoDashboardProcess() {
    stop();
}

bool DemoDashboardProcess::fail(const QString& why) {
    m_error = why;
    stop();
    return false;
}

bool DemoDashboardProcess::start(const QString& scenario, const QStringList& extraArguments) {
    if (m_process.state() != QProcess::NotRunning)
        return fail(QStringLiteral("already running"));
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder: ") + m_dir.errorString());
    const QString caPath = m_dir.filePath(QStringLiteral("ca.pem"));
    m_process.setProgram(QStringLiteral(QM_DEMO_DASHBOARD));
    m_process.setArguments(
        QStringList{"--port", "0", "--cert-out", caPath, "--scenario", scenario} + extraArguments);
    // Standard output stays readable here for the ready line, while the server's error output
    // passes on to the test's own.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();

    // However long a busy machine takes; CTest stops a server that never gets ready.
    while (!m_process.canReadLine()) {
        // A server that crashed or could not be launched will print nothing more, so waiting on
        // would never end.
        if (m_process.state() == QProcess::NotRunning)
            return fail(QStringLiteral("the server ended before it was ready"));
        m_process.waitForReadyRead(1000);
    }
    const QByteArray line = m_process.readLine().trimmed();
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 4 || parts[0] != "READY" || !parts[2].startsWith("token=") ||
        parts[3] != "ca=" + QFile::encodeName(caPath))
        return fail(QStringLiteral("unexpected first line: ") + QString::fromUtf8(line));
    const QUrl base(QString::fromLatin1(parts[1]), QUrl::StrictMode);
    // port() gives -1 when the address names none.
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.port() <= 0)
        return fail(QStringLiteral("unreadable address: ") + QString::fromUtf8(parts[1]));
    m_baseURL = base;
    // sizeof counts the closing null, so 7 - 1 = 6 characters are skipped: "token=abc" gives
    // "abc".
    m_token = QString::fromLatin1(parts[2].mid(qsizetype(sizeof("token=") - 1)));
    m_caPath = caPath;
    m_error.clear();
    return true;
}

bool DemoDashboardProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_process.terminate();
    m_process.waitForFinished(-1);
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

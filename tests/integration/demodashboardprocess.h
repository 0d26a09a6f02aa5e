#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// One demo dashboard on a free port of 127.0.0.1, known through the first line it prints:
// "READY https://127.0.0.1:<port> token=<token> ca=<path>". Its random token never appears on
// the command line. The server is stopped when this object goes.
class DemoDashboardProcess {
public:
    DemoDashboardProcess() = default;
    DemoDashboardProcess(const DemoDashboardProcess&) = delete;
    DemoDashboardProcess& operator=(const DemoDashboardProcess&) = delete;
    ~DemoDashboardProcess();

    // Starts the server with a scenario and further options; false (see errorString) when it
    // does not report ready within the wait.
    bool start(const QString& scenario = QStringLiteral("normal"),
               const QStringList& extraArguments = {});
    // Asks the server to end and waits; true when it ended by itself with exit code 0.
    bool stop();

    QUrl baseURL() const { return m_baseURL; }
    QString token() const { return m_token; }
    // The server's self-signed CA certificate (public part only).
    QString caPath() const { return m_caPath; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& why);

    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_baseURL;
    QString m_token;
    QString m_caPath;
    QString m_error;
};

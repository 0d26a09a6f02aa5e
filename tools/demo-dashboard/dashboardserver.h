#pragma once

#include "scenario.h"
#include "selfsignedcert.h"
#include "simulation.h"

#include <QByteArray>
#include <QJsonDocument>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
} // namespace httplib

struct ServerOptions {
    QByteArray token; // the one read-only token accepted
    Scenario scenario = Scenario::normal;
    int delayMs = 3000; // for the slow scenario
    double speed = 1.0; // simulated seconds per real second
    SimOptions sim;
};

// The HTTPS dashboard: read-only GET /api/* answers from the simulation, with token
// check, ETags and the chosen scenario.
class DashboardServer {
public:
    DashboardServer(const SelfSignedCert& cert, ServerOptions options);
    ~DashboardServer();

    bool isValid() const;
    // Binds to 127.0.0.1; port 0 picks a free one. Returns the port, or -1.
    int bind(int port);
    // Serves until the process ends.
    void run();

private:
    enum class Gate { pass, answered };

    Gate gate(const httplib::Request& req, httplib::Response& res) const;
    bool authorized(const httplib::Request& req) const;
    // `tagSuffix`, when given, is added to the ETag after a "-" (see the narrow day data).
    void answer(const httplib::Request& req, httplib::Response& res, const QJsonDocument& doc,
                const QByteArray& tagSuffix = {}) const;
    static void error(httplib::Response& res, int status, const char* message);
    bool instrument(const httplib::Request& req, httplib::Response& res, QString* inst) const;
    qint64 simNow() const;
    void routes();

    ServerOptions m_opt;
    std::unique_ptr<httplib::SSLServer> m_server;
    mutable std::mutex m_simMutex;
    std::unique_ptr<Simulation> m_sim; // guarded by m_simMutex
    qint64 m_startWallMs = 0;
    std::chrono::steady_clock::time_point m_startSteady;
};

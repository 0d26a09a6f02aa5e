/*
 * Serves simulated dashboard answers as JSON over HTTPS on the loopback address. A request first
 * meets gate(), which may answer it outright; otherwise its route checks the query, builds a
 * result while holding the simulation mutex, and hands it to answer(), which serializes it, tags
 * it and sends either the body or a 304. The scenario picked at construction acts at three places:
 * in the gate, in single routes and on the finished body. The owner must construct, check
 * isValid(), bind() and only then call run(), which blocks.
 */
#include "dashboardserver.h"

#include <httplib.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "cpp-httplib must be built with OpenSSL support (CPPHTTPLIB_OPENSSL_SUPPORT)"
#endif

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <charconv>
#include <thread>
#include <utility>

namespace {

constexpr char kJson[] = "application/json; charset=utf-8";
constexpr char kLoginHost[] = "quillowmarsten-demo.cloudflareaccess.com";

QByteArray trimmed(const std::string& s) {
    return QByteArray::fromStdString(s).trimmed();
}

// Compares without an early exit, so the answer time does not reveal the token.
bool sameSecret(const QByteArray& given, const QByteArray& expected) {
    // The size test runs first because CRYPTO_memcmp reads the same number of bytes from both
    // buffers. An empty expected token matches nothing, not even an empty header.
    return given.size() == expected.size() && !expected.isEmpty() &&
           CRYPTO_memcmp(given.constData(), expected.constData(), std::size_t(expected.size())) ==
               0;
}

// Weak comparison: a leading W/ is dropped on both sides, so W/"ab" matches "ab". The quotes stay
// part of the comparison, and a lone * matches whatever the current tag is.
bool etagMatches(const std::string& header, const QByteArray& etag) {
    const QByteArray bare = etag.startsWith("W/") ? etag.mid(2) : etag;
    for (QByteArray candidate : QByteArray::fromStdString(header).split(',')) {
        candidate = candidate.trimmed();
        if (candidate == "*")
            return true;
        if (candidate.startsWith("W/"))
            candidate = candidate.mid(2);
        if (candidate == bare)
            return true;
    }
    return false;
}

// The feed mark in an If-None-Match header: what follows the last "-" of its first entity tag
// (the narrow day data's ETags end in one); empty when there is none.
QByteArray feedMarkIn(const std::string& header) {
    // split() yields at least one element even for an empty header, so first() is valid here.
    QByteArray tag = QByteArray::fromStdString(header).split(',').first().trimmed();
    if (tag.startsWith("W/"))
        tag = tag.mid(2);
    // The size test also rejects a single quote character, which would pass both the startsWith
    // and the endsWith test.
    if (tag.size() < 2 || !tag.startsWith('"') || !tag.endsWith('"'))
        return {};
    tag = tag.mid(1, tag.size() - 2);
    // For W/"12ab-9f3c" the result is 9f3c. Both parts of a tag made by answer() are hex digits,
    // so the last dash can only be the separator; a tag without a suffix gives an empty mark.
    const qsizetype dash = tag.lastIndexOf('-');
    return dash < 0 ? QByteArray() : tag.mid(dash + 1);
}

// Fingerprint of the feed: the first 12 hex digits of a SHA-1 over its compact JSON. QJsonObject
// keeps its keys sorted, so equal content gives equal bytes and an equal mark.
QByteArray feedMark(const QJsonObject& feed) {
    return QCryptographicHash::hash(QJsonDocument(feed).toJson(QJsonDocument::Compact),
                                    QCryptographicHash::Sha1)
        .toHex()
        .left(12);
}

// gate() sends this page with status 200, so a client sees success with HTML where it expected
// JSON and has to notice the content type or the failed parse.
const char kLoginPage[] = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Sign in ・ Cloudflare Access</title>
<link rel="stylesheet" href="https://quillowmarsten-demo.cloudflareaccess.com/cdn-cgi/access/assets/login.css">
</head><body class="cf-access">
<main><h1>Sign in to Quillowmarsten dashboard</h1>
<p>This application is protected by Cloudflare Access.</p>
<form method="post" action="https://quillowmarsten-demo.cloudflareaccess.com/cdn-cgi/access/login">
<label>Email <input type="email" name="email"></label><button type="submit">Send me a code</button>
</form></main></body></html>
)";

} // namespace

DashboardServer::DashboardServer(const SelfSignedCert& cert, ServerOptions options)
    : m_opt(std::move(options)) {
    X509* x509 = cert.certificate();
    EVP_PKEY* key = cert.privateKey();
    // The callback runs while the SSLServer is being constructed, and a false result leaves it
    // without a usable context, which isValid() then reports. The last call confirms that
    // certificate and key belong together.
    m_server = std::make_unique<httplib::SSLServer>([x509, key](SSL_CTX& ctx) {
        return SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) == 1 &&
               SSL_CTX_use_certificate(&ctx, x509) == 1 && SSL_CTX_use_PrivateKey(&ctx, key) == 1 &&
               SSL_CTX_check_private_key(&ctx) == 1;
    });
    // Both clocks are read side by side: the wall time is the origin of simulated time, and the
    // steady time measures how far it has moved since.
    m_startWallMs = QDateTime::currentMSecsSinceEpoch();
    m_startSteady = std::chrono::steady_clock::now();
    // The options parameter has been moved from by now, so the settings must be read from m_opt.
    m_sim = std::make_unique<Simulation>(m_startWallMs, m_opt.sim);
    routes();
}

// Defaulted here rather than in the header because the header only forward-declares
// httplib::SSLServer, and unique_ptr needs the complete type to delete it.
DashboardServer::~DashboardServer() = default;

bool DashboardServer::isValid() const {
    return m_server && m_server->is_valid();
}

int DashboardServer::bind(int port) {
    // The two library calls report differently: one returns the chosen port or -1, the other only
    // success, so the requested port is handed back for it.
    if (port == 0)
        return m_server->bind_to_any_port("127.0.0.1");
    return m_server->bind_to_port("127.0.0.1", port) ? port : -1;
}

void DashboardServer::run() {
    m_server->listen_after_bind();
}

qint64 DashboardServer::simNow() const {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - m_startSteady)
                             .count();
    // Elapsed real time is scaled by the speed: at speed 60, 2,500 ms after the start gives start
    // + 150,000 ms. The steady clock keeps this from jumping when the system time is changed.
    return m_startWallMs + qint64(double(elapsed) * m_opt.speed);
}

// Either header is enough. A wrong X-Api-Token does not end the check; the Authorization header is
// still tried.
bool DashboardServer::authorized(const httplib::Request& req) const {
    if (req.has_header("X-Api-Token") &&
        sameSecret(trimmed(req.get_header_value("X-Api-Token")), m_opt.token))
        return true;
    if (req.has_header("Authorization")) {
        const QByteArray value = trimmed(req.get_header_value("Authorization"));
        // For "bearer  abc" the space is at 6, the scheme is compared in lower case, and trimming
        // the rest gives abc. A value without a space yields -1 and is refused.
        const int space = value.indexOf(' ');
        if (space > 0 && value.left(space).toLower() == "bearer" &&
            sameSecret(value.mid(space + 1).trimmed(), m_opt.token))
            return true;
    }
    return false;
}

void DashboardServer::error(httplib::Response& res, int status, const char* message) {
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("error"), QString::fromUtf8(message)}})
            .toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(body.constData(), std::size_t(body.size()), kJson);
}

// Runs before routing, and the order of the checks decides which answer wins: a POST without a
// token gets 401 rather than 405, and the forbidden scenario shows its 403 only to a GET with the
// right token. Gate::answered means that the response is complete and must not be routed further.
DashboardServer::Gate DashboardServer::gate(const httplib::Request& req,
                                            httplib::Response& res) const {
    // rfind() with position 0 is a prefix test, so /x/api/data is refused, and so is /api without
    // its closing slash.
    if (req.path.rfind("/api/", 0) != 0) {
        error(res, 404, "not found");
        return Gate::answered;
    }
    // Cloudflare Access stands in front of the dashboard: it answers before any token check.
    if (m_opt.scenario == Scenario::redirect) {
        res.status = 302;
        // The path is percent-encoded because it becomes a query value: /api/data travels as
        // %2Fapi%2Fdata.
        res.set_header("Location", std::string("https://") + kLoginHost +
                                       "/cdn-cgi/access/login/127.0.0.1?kid=demo&redirect_url=" +
                                       httplib::detail::encode_query_param(req.path));
        return Gate::answered;
    }
    if (m_opt.scenario == Scenario::loginPage) {
        res.status = 200;
        res.set_content(kLoginPage, "text/html; charset=utf-8");
        return Gate::answered;
    }
    // In the unauthorized scenario even the right token is refused.
    if (m_opt.scenario == Scenario::unauthorized || !authorized(req)) {
        res.set_header("WWW-Authenticate", "Bearer realm=\"quillowmarsten-demo\"");
        error(res, 401, "unauthorized");
        return Gate::answered;
    }
    if (req.method != "GET") {
        res.set_header("Allow", "GET");
        error(res, 405, "method not allowed: the dashboard is read-only");
        return Gate::answered;
    }
    if (m_opt.scenario == Scenario::forbidden) {
        error(res, 403, "forbidden");
        return Gate::answered;
    }
    // The wait holds up only the worker thread of this request. It happens before the route takes
    // the simulation mutex, so other requests are not queued behind it.
    if (m_opt.scenario == Scenario::slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_opt.delayMs));
    return Gate::pass;
}

void DashboardServer::answer(const httplib::Request& req, httplib::Response& res,
                             const QJsonDocument& doc, const QByteArray& tagSuffix) const {
    QByteArray body = doc.toJson(QJsonDocument::Compact);
    // The cut comes before hashing, so the ETag describes the bytes that are really sent.
    if (m_opt.scenario == Scenario::brokenJson)
        body.truncate(body.size() / 2);
    // The tag is 20 hex digits of the body's SHA-1 in quotes, with an optional dash and suffix.
    // With a 12-digit feed mark that makes 20 + 1 + 12 + 2 = 35 characters.
    const QByteArray etag =
        '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20) +
        (tagSuffix.isEmpty() ? QByteArray() : '-' + tagSuffix) + '"';
    res.set_header("ETag", etag.toStdString());
    // no-cache lets a client store the answer but makes it ask again before reuse, which is when
    // If-None-Match comes in. Both headers are set before the 304 branch so that a 304 carries
    // them too.
    res.set_header("Cache-Control", "no-cache");
    if (req.has_header("If-None-Match") &&
        etagMatches(req.get_header_value("If-None-Match"), etag)) {
        res.status = 304;
        return;
    }
    res.status = 200;
    res.set_content(body.constData(), std::size_t(body.size()), kJson);
}

// Leaves GC in *inst when the parameter is absent. On false the 400 has already been written to
// res, so the caller must return without answering again.
bool DashboardServer::instrument(const httplib::Request& req, httplib::Response& res,
                                 QString* inst) const {
    *inst = QStringLiteral("GC");
    if (!req.has_param("inst"))
        return true;
    const QString given = QString::fromStdString(req.get_param_value("inst"));
    if (!Simulation::isInstrument(given)) {
        error(res, 400, "inst must be GC or MGC");
        return false;
    }
    *inst = given;
    return true;
}

void DashboardServer::routes() {
    using httplib::Request;
    using httplib::Response;
    m_server->set_pre_routing_handler([this](const Request& req, Response& res) {
        return gate(req, res) == Gate::answered ? httplib::Server::HandlerResponse::Handled
                                                : httplib::Server::HandlerResponse::Unhandled;
    });
    // Fills in a JSON body for a 404 that has none, such as an unknown path under /api/. A 404
    // written by a route already has its own message and is left alone.
    m_server->set_error_handler([](const Request&, Response& res) {
        if (res.body.empty() && res.status == 404)
            error(res, 404, "not found");
    });
    m_server->set_keep_alive_timeout(30);
    // As a web server in front of a real dashboard does: the library's default closes a
    // connection after five requests, and the app then paid a new TLS handshake every few
    // seconds.
    m_server->set_keep_alive_max_count(1000);

    // This flag and withSim are locals of routes(), which returns before the first request is
    // served. The handlers therefore capture them by value; capturing by reference would leave
    // them dangling.
    const bool empty = m_opt.scenario == Scenario::empty;

    // Each route reads the simulation under the lock after moving it to the present.
    auto withSim = [this](auto&& build) {
        std::lock_guard lock(m_simMutex);
        // The clock is read inside the lock, so with a positive speed the times passed to
        // advanceTo() do not go backwards when several worker threads compete.
        m_sim->advanceTo(simNow());
        // The result is returned by value, so serializing and sending happen after the mutex is
        // released.
        return build(*m_sim);
    };

    m_server->Get("/api/data", [=, this](const Request& req, Response& res) {
        QString inst;
        if (!instrument(req, res, &inst))
            return;
        // A missing parameter reads as an empty string, so anything but exactly "1" means the full
        // form.
        const bool lite = req.get_param_value("lite") == "1";
        const QString file = QString::fromStdString(req.get_param_value("file"));
        if (lite && file.isEmpty() && m_opt.scenario == Scenario::noLite) {
            error(res, 400, "lite form not supported");
            return;
        }
        // Tested before the file name, so in the empty scenario a request for a journal file gets
        // the empty day as well.
        if (empty) {
            answer(req, res, QJsonDocument(withSim([](const Simulation& sim) {
                       return Simulation::emptyDayData(sim.now());
                   })));
            return;
        }
        if (!file.isEmpty()) {
            // Only names of the bot's own journal are looked up; nothing reaches the file system.
            const std::optional<QJsonObject> summary =
                withSim([&](const Simulation& sim) { return sim.fileData(inst, file); });
            if (!summary)
                error(res, 404, "unknown journal file");
            else
                answer(req, res, QJsonDocument(*summary));
            return;
        }
        // The full answer's tag has no suffix. A later narrow request that names it yields an
        // empty mark, which cannot equal a 12-digit one, so the feed is sent.
        if (!lite) {
            answer(req, res, QJsonDocument(withSim([&](const Simulation& sim) {
                       return sim.dayData(inst, false);
                   })));
            return;
        }
        // The narrow form leaves the feed out only for a client that holds it already: the
        // app carries a missing feed over from its previous answer, so the feed comes again
        // whenever it changed since the answer the request's ETag names (that ETag ends in a
        // mark of the feed it carried or that its holder carried over), and to a first request.
        auto [data, feed] = withSim([&](const Simulation& sim) {
            return std::pair(sim.dayData(inst, true), sim.journalFeed(inst));
        });
        const QByteArray mark = feedMark(feed);
        const bool held = req.has_header("If-None-Match") &&
                          feedMarkIn(req.get_header_value("If-None-Match")) == mark;
        if (!held)
            for (auto it = feed.begin(); it != feed.end(); ++it)
                data.insert(it.key(), it.value());
        // The mark goes into the tag even when the feed was left out, so the client's next request
        // still names the feed it holds. Say the first answer is A-m with the feed: the next, B-m,
        // comes without it, and if nothing changes after that, a request naming B-m gets a 304.
        answer(req, res, QJsonDocument(data), mark);
    });

    m_server->Get("/api/position", [=, this](const Request& req, Response& res) {
        QString inst;
        if (!instrument(req, res, &inst))
            return;
        // Status and body equal those for an unknown path, so a client sees a dashboard that lacks
        // this endpoint. A bad inst is still answered with 400 first.
        if (m_opt.scenario == Scenario::noPosition) {
            error(res, 404, "not found");
            return;
        }
        answer(req, res, QJsonDocument(withSim([&](const Simulation& sim) {
                   return empty ? Simulation::emptyPosition(sim.now()) : sim.position(inst);
               })));
    });

    m_server->Get("/api/bars", [=, this](const Request& req, Response& res) {
        QString inst;
        if (!instrument(req, res, &inst))
            return;
        if (req.has_param("tf") && req.get_param_value("tf") != "1m") {
            error(res, 400, "tf must be 1m");
            return;
        }
        int limit = 240;
        if (req.has_param("limit")) {
            const std::string text = req.get_param_value("limit");
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
            // The whole text must be a number: "60x" stops early, an empty value and one too large
            // for int give an error code, and "-5" parses but falls below 1. Zero is refused too.
            if (ec != std::errc() || end != text.data() + text.size() || limit < 1) {
                error(res, 400, "limit must be a whole number from 1");
                return;
            }
            // A large limit is lowered rather than refused: 5000 becomes 1440, the minutes of one
            // day.
            limit = std::min(limit, 1440);
        }
        answer(req, res, QJsonDocument(withSim([&](const Simulation& sim) {
                   return sim.bars(inst, empty ? 0 : limit);
               })));
    });

    m_server->Get("/api/files", [=, this](const Request& req, Response& res) {
        QString inst;
        if (!instrument(req, res, &inst))
            return;
        answer(req, res, QJsonDocument(withSim([&](const Simulation& sim) {
                   return empty ? QJsonArray() : sim.files(inst);
               })));
    });

    m_server->Get("/api/journal-days", [=, this](const Request& req, Response& res) {
        QString inst;
        if (!instrument(req, res, &inst))
            return;
        answer(req, res, QJsonDocument(withSim([&](const Simulation& sim) {
                   return empty ? Simulation::emptyJournalDays(sim.now()) : sim.journalDays(inst);
               })));
    });

    m_server->Get("/api/telegram", [=, this](const Request& req, Response& res) {
        QString inst;
        if (!instrument(req, res, &inst))
            return;
        answer(req, res,
               QJsonDocument(withSim([&](const Simulation& sim) { return sim.telegram(inst); })));
    });

    // Neither this route nor /api/info depends on the instrument, so an inst parameter is not
    // checked here.
    m_server->Get("/api/markets", [=, this](const Request& req, Response& res) {
        answer(req, res,
               QJsonDocument(withSim([](const Simulation& sim) { return sim.markets(); })));
    });

    m_server->Get("/api/info", [=, this](const Request& req, Response& res) {
        answer(req, res, QJsonDocument(withSim([](const Simulation& sim) { return sim.info(); })));
    });
}

/*
 * Starts a demo dashboard program as a child process and checks its HTTPS answers and its command
 * line. A wrapper launches the program, learns the port from the first line of its standard
 * output, and turns each request into a blocking call that returns a plain record. The tests of
 * normal behaviour share one server started in initTestCase, each scenario row starts its own, and
 * the option tests run the program directly. No request can be made before start() has succeeded,
 * since that sets the base address and the certificate path.
 */
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslCertificateExtension>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

// Must not contain a space, because start() splits the READY line at spaces, and must be longer
// than five characters for the prefix row of tokenGate.
const QByteArray kToken = "demo-test-token-41";

// A copy of what the tests need from a reply, so that the reply can be deleted as soon as the
// request returns.
struct Answer {
    // Stays 0 when no HTTP response arrived, for instance after a failed TLS handshake.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray body;
    QByteArray contentType;
    QByteArray etag;
    QByteArray location;
    QByteArray allow;
    // Gives an empty object for a body that is broken or is an array, so callers that expect a
    // list parse the body themselves.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One demo dashboard process on a free port, read through its READY line.
class DemoServer {
public:
    // Returns true once the server has announced itself as expected. Port 0 leaves the choice of a
    // free port to the system, so several servers can run side by side.
    bool start(const QString& scenario, const QStringList& extra = {}) {
        if (!m_dir.isValid())
            return false;
        m_ca = m_dir.filePath("ca.pem");
        m_process.setProgram(QStringLiteral(QM_DEMO_DASHBOARD));
        m_process.setArguments(QStringList{"--port", "0", "--cert-out", m_ca, "--token",
                                           QString::fromLatin1(kToken), "--scenario", scenario} +
                               extra);
        // Errors go straight to the test's own output, while standard output stays readable here
        // for the READY line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // Waits in slices of one second. A silent slice alone is no failure; only silence from a
        // process that is no longer running gives up, so a slow start is tolerated.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(1000) && m_process.state() != QProcess::Running)
                return false;
        const QByteArray line = m_process.readLine().trimmed();
        // READY https://127.0.0.1:<port> token=<token> ca=<path>
        const QList<QByteArray> parts = line.split(' ');
        // The token and the path must be the ones passed in. A space in the temporary path would
        // give more than four parts and make the start fail.
        if (parts.size() != 4 || parts[0] != "READY" || parts[2] != "token=" + kToken ||
            parts[3] != "ca=" + QFile::encodeName(m_ca))
            return false;
        m_base = QUrl(QString::fromLatin1(parts[1]));
        // QUrl reports -1 when an address names no port, so this also refuses a line without one.
        return m_base.isValid() && m_base.scheme() == "https" && m_base.port() > 0;
    }

    // Ends the process in the destructor body, before the members go, so the directory with the
    // certificate still exists while the program shuts down.
    ~DemoServer() {
        if (m_process.state() != QProcess::NotRunning) {
            // However long a busy machine takes to let it end; CTest stops one that hangs.
            m_process.terminate();
            m_process.waitForFinished(-1);
        }
    }

    QString caPath() const { return m_ca; }

    // A GET (or another verb) that trusts the printed CA; the redirect is never followed.
    Answer request(const QString& pathAndQuery, const QList<QPair<QByteArray, QByteArray>>& headers,
                   const QByteArray& verb = "GET", bool trustCa = true) {
        QUrl url = m_base;
        // Without a question mark q is -1, and left(-1) yields the whole string. For
        // "/api/data?inst=GC" q is 9, which gives the path "/api/data" and the query "inst=GC".
        const qsizetype q = pathAndQuery.indexOf('?');
        url.setPath(pathAndQuery.left(q));
        if (q >= 0)
            url.setQuery(pathAndQuery.mid(q + 1));
        QNetworkRequest req(url);
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
        // A copy of the default configuration: adding the certificate here leaves later untrusting
        // requests unaffected.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        if (trustCa)
            ssl.addCaCertificates(QSslCertificate::fromPath(m_ca));
        req.setSslConfiguration(ssl);
        for (const auto& [name, value] : headers)
            req.setRawHeader(name, value);
        // Qt keeps a connection's TLS verdict per host: an untrusting exchange gets its own
        // manager.
        QNetworkAccessManager untrusting;
        QNetworkAccessManager& nam = trustCa ? m_nam : untrusting;
        // A network manager is the parent of its replies and deletes them. The reply is declared
        // after the manager, so it is destroyed first and is not deleted twice.
        std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(req, verb));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after 30 seconds. A timeout has no mark of its own: the fields below are
        // then read from the unfinished reply. With the loop as context, the timer does nothing
        // once the loop is gone.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer a;
        a.errorText = reply->errorString();
        // A missing attribute is an invalid QVariant, which toInt() turns into 0.
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.error = reply->error();
        a.body = reply->readAll();
        a.contentType = reply->rawHeader("Content-Type");
        a.etag = reply->rawHeader("ETag");
        a.location = reply->rawHeader("Location");
        a.allow = reply->rawHeader("Allow");
        return a;
    }

    // Adds the valid bearer token, so tests about something other than access need not repeat it.
    // Extra headers are set after it.
    Answer get(const QString& pathAndQuery,
               const QList<QPair<QByteArray, QByteArray>>& extra = {}) {
        QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + kToken}};
        return request(pathAndQuery, headers + extra);
    }

private:
    QTemporaryDir m_dir;
    QString m_ca;
    QProcess m_process;
    QUrl m_base;
    QNetworkAccessManager m_nam;
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Headers)

class TestDemoDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void certificateIsTheOnlyTrust();
    void tokenGate_data();
    void tokenGate();
    void readsOnly_data();
    void readsOnly();
    void etagAnswersNotModified();
    void instrumentChoosesTheBot_data();
    void instrumentChoosesTheBot();
    void narrowFormLeavesOutTheJournal();
    void narrowFormPollingReceivesTheFeed();
    void barsHonourTimeFrameAndLimit_data();
    void barsHonourTimeFrameAndLimit();
    void fileSummaryOnlyForItsOwnJournal();
    void scenarios_data();
    void scenarios();
    void refusesBadOptions();
    void tokenFileKeepsOneToken();

private:
    // Shared by the tests that need the normal scenario, so none of them may assume that it is the
    // first to ask.
    std::unique_ptr<DemoServer> m_server;
};

void TestDemoDashboard::initTestCase() {
    m_server = std::make_unique<DemoServer>();
    // If this fails, Qt Test runs none of the test functions, so they can rely on a started
    // server.
    QVERIFY(m_server->start("normal"));
}

void TestDemoDashboard::certificateIsTheOnlyTrust() {
    QFile file(m_server->caPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pem = file.readAll();
    // The program hands out the certificate for clients to trust; its key must not be in the same
    // file.
    QVERIFY(!pem.contains("PRIVATE KEY"));
    const QList<QSslCertificate> certs = QSslCertificate::fromData(pem);
    QCOMPARE(certs.size(), 1);
    const QSslCertificate cert = certs.first();
    QVERIFY(cert.expiryDate() <= QDateTime::currentDateTimeUtc().addDays(8));
    bool isCa = false;
    // Qt presents this extension as a map with a "ca" entry. Without the extension isCa stays
    // false and the check fails.
    for (const QSslCertificateExtension& ext : cert.extensions())
        if (ext.name() == "basicConstraints")
            isCa = ext.value().toMap().value("ca").toBool();
    QVERIFY(isCa);

    // Without the printed CA the handshake fails: nothing relaxes verification.
    const Answer untrusted =
        m_server->request("/api/markets", {{"X-Api-Token", kToken}}, "GET", false);
    // The handshake ends before any HTTP is spoken, so there is no status, although the token sent
    // was right.
    QCOMPARE(untrusted.status, 0);
    QCOMPARE(untrusted.error, QNetworkReply::SslHandshakeFailedError);
}

void TestDemoDashboard::tokenGate_data() {
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<int>("status");
    QTest::newRow("no token") << Headers{} << 401;
    QTest::newRow("wrong bearer") << Headers{{"Authorization", "Bearer nope"}} << 401;
    // The Authorization header needs the word Bearer in front; the bare token counts only in
    // X-Api-Token.
    QTest::newRow("token without scheme") << Headers{{"Authorization", kToken}} << 401;
    // Guards against a comparison that stops at the length of what was sent.
    QTest::newRow("token prefix") << Headers{{"X-Api-Token", kToken.left(5)}} << 401;
    QTest::newRow("bearer") << Headers{{"Authorization", "Bearer " + kToken}} << 200;
    QTest::newRow("x-api-token") << Headers{{"X-Api-Token", kToken}} << 200;
    // One right header is enough, even beside a wrong one.
    QTest::newRow("wrong bearer, right x-api-token")
        << Headers{{"Authorization", "Bearer nope"}, {"X-Api-Token", kToken}} << 200;
}

void TestDemoDashboard::tokenGate() {
    QFETCH(Headers, headers);
    QFETCH(int, status);
    for (const char* path : {"/api/data?inst=GC", "/api/markets", "/api/position"}) {
        const Answer a = m_server->request(path, headers);
        QCOMPARE(a.status, status);
        QVERIFY(a.contentType.startsWith("application/json"));
        // Refusals carry a JSON object too, so a client can parse the body whatever the status.
        QVERIFY(!a.json().isEmpty());
    }
}

void TestDemoDashboard::readsOnly_data() {
    QTest::addColumn<QByteArray>("verb");
    QTest::newRow("POST") << QByteArray("POST");
    QTest::newRow("PUT") << QByteArray("PUT");
    QTest::newRow("DELETE") << QByteArray("DELETE");
    QTest::newRow("PATCH") << QByteArray("PATCH");
}

void TestDemoDashboard::readsOnly() {
    QFETCH(QByteArray, verb);
    const Answer a = m_server->request("/api/data", {{"X-Api-Token", kToken}}, verb);
    QCOMPARE(a.status, 405);
    // HTTP expects a 405 answer to name the permitted methods in Allow.
    QCOMPARE(a.allow, QByteArray("GET"));
    // The token is checked first: an anonymous write learns nothing more than 401.
    QCOMPARE(m_server->request("/api/data", {}, verb).status, 401);
}

void TestDemoDashboard::etagAnswersNotModified() {
    // The journal file list changes only when the bot writes; retry if it just did.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Answer first = m_server->get("/api/files?inst=GC");
        QCOMPARE(first.status, 200);
        // An entity tag is a quoted string; a size above 2 means there is something between the
        // quotes.
        QVERIFY(first.etag.startsWith('"') && first.etag.endsWith('"') && first.etag.size() > 2);
        const Answer again = m_server->get("/api/files?inst=GC", {{"If-None-Match", first.etag}});
        // A new tag means the list changed between the two requests, so the attempt proves nothing
        // and is repeated. A 200 with the same tag is not excused and fails at the next check.
        if (again.status == 200 && again.etag != first.etag)
            continue;
        QCOMPARE(again.status, 304);
        QVERIFY(again.body.isEmpty());
        QCOMPARE(again.etag, first.etag);
        const Answer other = m_server->get("/api/files?inst=GC", {{"If-None-Match", "\"other\""}});
        QCOMPARE(other.status, 200);
        QCOMPARE(QJsonDocument::fromJson(other.body).array().isEmpty(), false);
        // The other instrument's list is another resource with its own tag.
        QCOMPARE(m_server->get("/api/files?inst=MGC", {{"If-None-Match", first.etag}}).status, 200);
        return;
    }
    QFAIL("the file list kept changing");
}

// Besides the name, the tick cost tells the two apart: 10 for GC and 1 for MGC. A swapped name
// alone would not pass.
void TestDemoDashboard::instrumentChoosesTheBot_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<double>("tickCost");
    QTest::newRow("none is GC") << ""
                                << "GC" << 10.0;
    QTest::newRow("GC") << "?inst=GC"
                        << "GC" << 10.0;
    QTest::newRow("MGC") << "?inst=MGC"
                         << "MGC" << 1.0;
}

void TestDemoDashboard::instrumentChoosesTheBot() {
    QFETCH(QString, query);
    QFETCH(QString, instrument);
    QFETCH(double, tickCost);
    const QJsonObject d = m_server->get("/api/data" + query).json();
    QCOMPARE(d.value("instrument").toString(), instrument);
    QCOMPARE(d.value("live").toObject().value("instrument").toString(), instrument);
    QCOMPARE(d.value("tickCost").toDouble(), tickCost);
    const QJsonArray files =
        QJsonDocument::fromJson(m_server->get("/api/files" + query).body).array();
    QVERIFY(!files.isEmpty());
    // The list has the newest journal first, and an answer to a request without a file name is
    // about that one.
    QCOMPARE(d.value("file").toString(), files.first().toObject().value("name").toString());
    const QString telegramFile =
        m_server->get("/api/telegram" + query).json().value("file").toString();
    // The path has Windows separators: the instrument's folder between backslashes, then the file
    // name.
    QVERIFY(telegramFile.endsWith("\\" + instrument + "\\" + d.value("file").toString()));
}

void TestDemoDashboard::narrowFormLeavesOutTheJournal() {
    // A client that holds the feed: the answer named by its ETag carried it.
    const Answer first = m_server->get("/api/data?lite=1&inst=MGC");
    QVERIFY(first.json().contains("feed"));
    const Answer again =
        m_server->get("/api/data?lite=1&inst=MGC", {{"If-None-Match", first.etag}});
    const QJsonObject lite = again.json();
    // An empty file parameter in place of lite asks for the full form, which is the one that lists
    // the files.
    const QJsonObject full = m_server->get("/api/data?file=&inst=MGC").json();
    QVERIFY(!lite.contains("files"));
    QVERIFY(full.contains("files"));
    // Left out, unless the feed changed in between (then it comes again, whole).
    if (lite.contains("feed"))
        QVERIFY(lite.value("feed") != first.json().value("feed"));
    // The counts belong to the feed, so either both are there or neither is.
    QCOMPARE(lite.contains("feedCounts"), lite.contains("feed"));
    for (const char* key : {"trades", "signals", "live", "stats", "alarms"})
        QVERIFY(lite.contains(key));
    // A request covers one instrument, so asking for both at once is refused.
    QCOMPARE(m_server->get("/api/data?inst=ALL").status, 400);
}

void TestDemoDashboard::narrowFormPollingReceivesTheFeed() {
    // A new client, and one whose ETag names no answer of this feed, get the feed whole.
    for (const QByteArray& tag :
         {QByteArray(), QByteArray("\"0123-456789abcdef\""), QByteArray("W/\"x\"")}) {
        const QList<QPair<QByteArray, QByteArray>> headers =
            tag.isEmpty() ? QList<QPair<QByteArray, QByteArray>>{}
                          : QList<QPair<QByteArray, QByteArray>>{{"If-None-Match", tag}};
        const Answer a = m_server->get("/api/data?lite=1", headers);
        QCOMPARE(a.status, 200);
        QVERIFY2(!a.json().value("feed").toArray().isEmpty(), tag.constData());
        QVERIFY(a.json().value("feedCounts").isObject());
    }

    // Polling as the app does (its last ETag sent back, a missing feed carried over): at any
    // moment the feed it holds is the dashboard's. The full form of the same simulated second
    // tells.
    QByteArray etag;
    // Declared outside the loop because it has to survive polls whose answer leaves the feed out.
    QJsonValue feed;
    int compared = 0;
    // Polls until three of them met the full form in the same second, however slowly they go.
    while (compared < 3) {
        const Answer a = m_server->get("/api/data?lite=1", {{"If-None-Match", etag}});
        QVERIFY(a.status == 200 || a.status == 304);
        // A 304 has no body, so the held tag and the held feed both stay valid as they are.
        if (a.status == 200) {
            etag = a.etag;
            // A 200 without a feed moves the tag forward and keeps the old feed. Overwriting it
            // with the missing value would lose what the client holds.
            if (a.json().contains("feed"))
                feed = a.json().value("feed");
        }
        const QJsonObject full = m_server->get("/api/data?file=").json();
        // The two requests are made one after the other, so the feed may change in between. They
        // are compared only if both name the same second; other rounds are not counted.
        if (a.status == 200 && full.value("nowUtc") == a.json().value("nowUtc")) {
            QCOMPARE(feed, full.value("feed"));
            ++compared;
        }
        QTest::qWait(400); // the pace of the polls, not a wait for anything
    }
}

void TestDemoDashboard::barsHonourTimeFrameAndLimit_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bars");
    QTest::newRow("defaults") << "" << 200 << 240;
    QTest::newRow("1m, 20") << "?tf=1m&limit=20&inst=MGC" << 200 << 20;
    QTest::newRow("one") << "?tf=1m&limit=1" << 200 << 1;
    QTest::newRow("full day") << "?tf=1m&limit=1440&inst=GC" << 200 << 1440;
    // A day has 24 * 60 = 1440 minutes. A larger limit is cut to that and answered, whereas 0 is
    // refused.
    QTest::newRow("above a day") << "?tf=1m&limit=5000" << 200 << 1440;
    QTest::newRow("other time frame") << "?tf=5m&limit=20" << 400 << 0;
    QTest::newRow("zero") << "?tf=1m&limit=0" << 400 << 0;
    // The whole text has to be a number; reading just the leading 20 would wrongly give 200.
    QTest::newRow("not a number") << "?tf=1m&limit=20x" << 400 << 0;
    QTest::newRow("unknown instrument") << "?tf=1m&limit=20&inst=SI" << 400 << 0;
}

void TestDemoDashboard::barsHonourTimeFrameAndLimit() {
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(int, bars);
    const Answer a = m_server->get("/api/bars" + query);
    // Prints the network error text on failure, which a plain comparison of numbers would not
    // show.
    QVERIFY2(a.status == status, qPrintable(a.errorText));
    if (status != 200)
        return;
    const QJsonArray list = a.json().value("bars").toArray();
    QCOMPARE(list.size(), bars);
    // Bars run from oldest to newest, with t in seconds since the epoch.
    const double newest = list.last().toObject().value("t").toDouble();
    // Accepts a newest bar up to four days, or 345600 seconds, away from the present in either
    // direction.
    QVERIFY(std::abs(newest - QDateTime::currentSecsSinceEpoch()) < 24 * 3600 * 4);
}

void TestDemoDashboard::fileSummaryOnlyForItsOwnJournal() {
    const QJsonArray files =
        QJsonDocument::fromJson(m_server->get("/api/files?inst=GC").body).array();
    // Two journals are needed: index 0 is the latest, and index 1 is the older one asked for
    // below.
    QVERIFY(files.size() >= 2);
    const QString older = files.at(1).toObject().value("name").toString();
    const Answer summary = m_server->get("/api/data?inst=GC&file=" + older);
    QCOMPARE(summary.status, 200);
    QCOMPARE(summary.json().value("file").toString(), older);
    QCOMPARE(summary.json().value("isLatest").toBool(), false);

    // Three ways to name no journal: a path leading out of the folder, a well-formed name that
    // does not exist, and a real name with a folder in front. The slashes are already
    // percent-encoded because the names go into the query as written.
    for (const QString& name :
         {QStringLiteral("..%2F..%2Fetc%2Fpasswd"), QStringLiteral("decisions_20000101_000000.csv"),
          QStringLiteral("%2Ftmp%2F") + older}) {
        const Answer refused = m_server->get("/api/data?inst=GC&file=" + name);
        QCOMPARE(refused.status, 404);
    }
    // A GC journal name is not an MGC journal.
    QCOMPARE(m_server->get("/api/data?inst=MGC&file=" + older).status, 404);
}

// The check column selects the extra checks in scenarios() by exact text. A tag that matches no
// branch there adds no check and raises no error, so both places have to change together.
void TestDemoDashboard::scenarios_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("check");
    QTest::newRow("unauthorized") << "unauthorized"
                                  << "/api/data" << 401 << "application/json"
                                  << "";
    QTest::newRow("forbidden") << "forbidden"
                               << "/api/markets" << 403 << "application/json"
                               << "";
    // Any content type passes for this row, since every string starts with the empty one.
    QTest::newRow("redirect") << "redirect"
                              << "/api/data" << 302 << ""
                              << "login host";
    QTest::newRow("login page") << "login-page"
                                << "/api/data" << 200 << "text/html"
                                << "html";
    QTest::newRow("no position") << "no-position"
                                 << "/api/position" << 404 << "application/json"
                                 << "data still answers";
    QTest::newRow("no narrow form") << "no-lite"
                                    << "/api/data?lite=1" << 400 << "application/json"
                                    << "full form answers";
    QTest::newRow("broken json") << "broken-json"
                                 << "/api/data" << 200 << "application/json"
                                 << "unparsable";
    QTest::newRow("empty bot") << "empty"
                               << "/api/data" << 200 << "application/json"
                               << "empty";
    QTest::newRow("slow") << "slow"
                          << "/api/markets" << 200 << "application/json"
                          << "delayed";
}

void TestDemoDashboard::scenarios() {
    QFETCH(QString, scenario);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, contentType);
    QFETCH(QString, check);
    DemoServer server;
    // Each scenario gets the delay option, but only the row tagged "delayed" looks at the time
    // taken.
    QVERIFY(server.start(scenario, {"--delay-ms", "400"}));
    QElapsedTimer clock;
    // Started after the server is ready, so its start-up time does not count as delay.
    clock.start();
    const Answer a = server.get(path);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(a.status, status);
    QVERIFY2(a.contentType.startsWith(contentType.toLatin1()), a.contentType.constData());
    if (check == "login host") {
        // The redirect is not followed, so the target is only read from the header and no outside
        // host is contacted.
        const QUrl location(QString::fromLatin1(a.location));
        QCOMPARE(location.scheme(), QStringLiteral("https"));
        QVERIFY(location.host().endsWith(".cloudflareaccess.com"));
    } else if (check == "html") {
        QVERIFY(a.body.startsWith("<!DOCTYPE html>"));
        QVERIFY(a.body.toLower().contains("cloudflare access"));
    } else if (check == "data still answers") {
        // Only the position is missing in this scenario; the rest of the dashboard goes on
        // answering.
        QCOMPARE(server.get("/api/data").status, 200);
    } else if (check == "full form answers") {
        QCOMPARE(server.get("/api/data?file=").status, 200);
    } else if (check == "unparsable") {
        QJsonParseError error;
        QJsonDocument::fromJson(a.body, &error);
        QVERIFY(error.error != QJsonParseError::NoError);
        // An empty body would be a parse error as well; this makes sure that there really is
        // broken text.
        QVERIFY(!a.body.isEmpty());
    } else if (check == "empty") {
        QCOMPARE(a.json().value("empty").toBool(), true);
        QVERIFY(!a.json().value("emptyReason").toString().isEmpty());
        QCOMPARE(QJsonDocument::fromJson(server.get("/api/files").body).array().size(), 0);
        QVERIFY(server.get("/api/bars").json().value("bars").toArray().isEmpty());
    } else if (check == "delayed") {
        // Leaves 10 ms of slack below the 400 asked for. There is no upper bound, so a busy
        // machine does not fail the test.
        QVERIFY(elapsed >= 390);
    }
}

void TestDemoDashboard::refusesBadOptions() {
    for (const QStringList& args :
         {QStringList{"--scenario", "chaos"}, QStringList{"--port", "70000"},
          QStringList{"--token", "two words"}, QStringList{"--speed", "0"}}) {
        QProcess p;
        p.start(QStringLiteral(QM_DEMO_DASHBOARD), args);
        // Waits without a limit, so a program that accepted one of these options and kept running
        // would block here instead of failing.
        QVERIFY(p.waitForFinished(-1));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardOutput().contains("READY"));
    }
}

// The first run writes a random token to the file, owner-only; the next run accepts the same.
void TestDemoDashboard::tokenFileKeepsOneToken() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "state" is not created here, so the program has to make it before it can write
    // the token.
    const QString tokenFile = dir.filePath(QStringLiteral("state/token"));
    auto runOnce = [&]() -> QByteArray {
        QProcess p;
        p.start(QStringLiteral(QM_DEMO_DASHBOARD),
                {"--port", "0", "--cert-out", dir.filePath("ca.pem"), "--token-file", tokenFile});
        // With no time limit, the wait returns false only when nothing more can come, such as when
        // the process has ended. The empty token then fails the caller's check.
        while (!p.canReadLine())
            if (!p.waitForReadyRead(-1))
                return {};
        const QByteArray line = p.readLine().trimmed();
        p.terminate();
        // The run must be over before the next one starts, so that the second finds a finished
        // token file.
        p.waitForFinished(-1);
        const QList<QByteArray> parts = line.split(' ');
        // "token=" has six characters, so mid(6) is the token itself.
        return parts.size() == 4 && parts[2].startsWith("token=") ? parts[2].mid(6) : QByteArray();
    };
    const QByteArray first = runOnce();
    QVERIFY(first.size() >= 32);
    QFile file(tokenFile);
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), first);
    // No token is passed on the command line, so an equal one in a new process must come from the
    // file.
    QCOMPARE(runOnce(), first);

    QProcess both;
    // The two ways to give a token exclude each other, and using both ends with the same exit code
    // as a bad value.
    both.start(QStringLiteral(QM_DEMO_DASHBOARD), {"--token", "abc", "--token-file", tokenFile});
    QVERIFY(both.waitForFinished(-1));
    QCOMPARE(both.exitCode(), 2);
}

QTEST_GUILESS_MAIN(TestDemoDashboard)
#include "tst_demodashboard.moc"

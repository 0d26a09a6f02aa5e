/*
 * Checks the Qt HTTP transport over real loopback connections: what its completion receives, and
 * what reaches the wire. A typical test puts bytes built by response() into a LocalServer's
 * script, sends a request and waits until the completion has filled a Result. The heads the server
 * recorded then show whether a request went out, how often and with which headers. Server and test
 * share one thread, so a wait must keep the event loop running, as the QTRY macros and qWait do.
 * The tests that need a certificate make it with the openssl tool in a temporary folder and are
 * skipped where that fails.
 */
#include "client/apiclient.h"
#include "client/qthttptransport.h"
#include "model/jsonvalue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Each line in `headers` must bring its own CRLF, since Content-Length follows directly behind it;
// an empty value is fine and leaves only the two headers added here. The length is counted from
// `body`, so the two always agree.
QByteArray response(const QByteArray& statusLine, const QByteArray& body,
                    const QByteArray& headers = "Content-Type: application/json\r\n") {
    return "HTTP/1.1 " + statusLine + "\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// A one-request-per-connection HTTP server on 127.0.0.1 that records what arrives and answers
// from a script keyed by path; an empty answer leaves the client waiting.
class LocalServer : public QObject {
public:
    // Takes ownership of `server`, which may be a plain or a TLS one. Port 0 lets the system
    // choose a free port; a fixed one is for taking over the address of an earlier server. Failing
    // to listen aborts the whole run, as no test could go on.
    explicit LocalServer(QTcpServer* server, quint16 port = 0) : m_server(server) {
        m_server->setParent(this);
        // This signal comes once a connection is in the queue that accept() empties. With a
        // QSslServer that is after the handshake, so a client that refuses the certificate leaves
        // nothing in `requests`.
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &LocalServer::accept);
        if (!m_server->listen(QHostAddress::LocalHost, port))
            qFatal("cannot listen");
    }
    // The address is written as a number because the test certificates name an IP address, not a
    // host name.
    QString base(const char* scheme) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_server->serverPort());
    }
    quint16 port() const { return m_server->serverPort(); }
    // Keyed by path without the query. A path that is not here gives an empty answer, so the
    // client is left waiting.
    QMap<QByteArray, QByteArray> script;
    QList<QByteArray> requests; // request heads as received

private:
    void accept() {
        // One signal may stand for several queued connections, so the queue is emptied each time.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            // A head may arrive in several pieces. The buffer is shared with the handler below, so
            // it outlives this call and keeps the pieces together, one buffer per connection.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n"))
                    return;
                // The blank line ends the head and is itself left out, so the last header in a
                // recorded head has no CRLF behind it.
                const QByteArray head = buffer->left(buffer->indexOf("\r\n\r\n"));
                buffer->clear();
                requests.append(head);
                // The second word of the request line: "GET /b?x=1 HTTP/1.1" gives "/b?x=1".
                // value() returns an empty path where there is no second word, instead of failing.
                const QByteArray path = head.split(' ').value(1);
                // The query is cut off for the lookup only: "/api/telegram?inst=MGC" finds the
                // entry "/api/telegram", while the recorded head keeps the whole target.
                const QByteArray answer = script.value(
                    path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?')));
                if (!answer.isEmpty()) {
                    socket->write(answer);
                    // Closes only after the written bytes have gone out. The close is also what
                    // ends an answer that carries no Content-Length.
                    socket->disconnectFromHost();
                }
            });
        }
    }
    QTcpServer* m_server;
};

// Catches what a completion delivers. sink() captures `this`, so the object must stay in place,
// neither moved nor destroyed, for as long as the completion may still be called.
struct Result {
    // Empty until the completion runs, which keeps "nothing yet" apart from a failure.
    std::optional<HttpResult> value;
    HttpTransport::Completion sink() {
        return [this](HttpResult r) { value = std::move(r); };
    }
    // Null both before the completion ran and when it brought a failure; failure() mirrors this.
    // Tests therefore wait on `value` first, so that an unexpected failure ends the wait at once.
    const HttpAnswer* answer() const { return value ? std::get_if<HttpAnswer>(&*value) : nullptr; }
    const TransportFailure* failure() const {
        return value ? std::get_if<TransportFailure>(&*value) : nullptr;
    }
};

HttpRequest get(const QString& url, HttpHeaders headers = {}, int timeout = 60) {
    return HttpRequest{QUrl(url), std::move(headers), timeout};
}

// The CRLF before the name and the colon behind it make this match a whole header name: "Cookie"
// is not found in "Set-Cookie:". Both sides are lowered, as header names ignore case.
bool headerSent(const QByteArray& head, const QByteArray& name) {
    return head.toLower().contains("\r\n" + name.toLower() + ":");
}

// A self-signed authority certificate for `subjectAltName` with its key, as the demo dashboard
// makes one at every start; false when openssl could not make it.
bool makeCertificate(const QTemporaryDir& dir, const QString& name, const QString& altName) {
    // The key goes to "<name>.key" and the certificate to "<name>.pem", where tlsServer() looks
    // for them. The key is left without a passphrase so that it can be read back directly. CA:TRUE
    // lets one certificate serve as both the server's own and the authority to trust.
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-keyout", dir.filePath(name + ".key"), "-out",
                   dir.filePath(name + ".pem"), "-days", "1", "-subj", "/CN=" + name, "-addext",
                   "subjectAltName=" + altName, "-addext", "basicConstraints=critical,CA:TRUE"});
    // Waits without a time limit. The first check also fails when openssl is not installed; the
    // exit status rules out a crash, whose exit code means nothing.
    return openssl.waitForFinished(-1) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

// Needs a makeCertificate() with the same `name` before it; null when either file cannot be
// opened. The server returned has no parent yet: LocalServer takes it over.
QSslServer* tlsServer(const QTemporaryDir& dir, const QString& name) {
    QFile certFile(dir.filePath(name + ".pem")), keyFile(dir.filePath(name + ".key"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return nullptr;
    auto* tls = new QSslServer;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(certFile.readAll()));
    // The algorithm must match the prime256v1 key that openssl made; read as another kind, the key
    // would be null.
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls->setSslConfiguration(config);
    return tls;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot named without that ending then runs once per row.
class TestQtHttpTransport : public QObject {
    Q_OBJECT
private slots:
    void redirectIsAnAnswerAndNotFollowed();
    void statusWinsOverQtError_data();
    void statusWinsOverQtError();
    void cookiesNeitherKeptNorSent();
    void wholeExchangeTimeout();
    void longAnswerIsCutOff_data();
    void longAnswerIsCutOff();
    void cancelledRequestNeverCallsBack();
    void connectionRefused();
    void headerInjectionRefused();
    void extraCaIsTheOnlyTrust();
    void caFileOnlyWhenRegular_data();
    void caFileOnlyWhenRegular();
    void refusedCertificateIsNamed_data();
    void refusedCertificateIsNamed();
};

void TestQtHttpTransport::redirectIsAnAnswerAndNotFollowed() {
    LocalServer server(new QTcpServer);
    server.script["/first"] = response("302 Found", {}, "Location: /second\r\n");
    server.script["/second"] = response("200 OK", "{}");
    QtHttpTransport transport;
    Result result;
    // The token is there for the last check: the one request that arrives must carry it.
    transport.send(get(server.base("http") + "/first", {{"Authorization", "Bearer t0k"}}),
                   result.sink());
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    QVERIFY(result.answer());
    QCOMPARE(result.answer()->status, 302);
    // The location comes back as the server wrote it, relative and not resolved against the
    // request's address.
    QCOMPARE(headerValue(result.answer()->headers, "location"), QByteArray("/second"));
    QTest::qWait(200); // a quiet interval: a followed redirect would reach the server in it
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(headerSent(server.requests.first(), "Authorization"));
}

void TestQtHttpTransport::statusWinsOverQtError_data() {
    QTest::addColumn<QByteArray>("statusLine");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<int>("status");
    // A challenge is the case where Qt's network access would look for credentials and might ask
    // again; the test also checks that a single request arrived.
    QTest::newRow("401 with a challenge")
        << QByteArray("401 Unauthorized")
        << QByteArray("WWW-Authenticate: Basic realm=\"x\"\r\nContent-Type: application/json\r\n")
        << 401;
    QTest::newRow("403") << QByteArray("403 Forbidden") << QByteArray() << 403;
    QTest::newRow("404") << QByteArray("404 Not Found") << QByteArray() << 404;
    QTest::newRow("500") << QByteArray("500 Internal Server Error") << QByteArray() << 500;
    QTest::newRow("304") << QByteArray("304 Not Modified") << QByteArray() << 304;
}

void TestQtHttpTransport::statusWinsOverQtError() {
    QFETCH(QByteArray, statusLine);
    QFETCH(QByteArray, headers);
    QFETCH(int, status);
    LocalServer server(new QTcpServer);
    // HTTP allows no body in a 304, so this row sends and expects none.
    const QByteArray body = status == 304 ? QByteArray() : QByteArray(R"({"e":1})");
    server.script["/x"] = response(statusLine, body, headers);
    QtHttpTransport transport;
    Result result;
    transport.send(get(server.base("http") + "/x"), result.sink());
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    // On failure the transport's own detail is printed, which tells a broken exchange from a wrong
    // status.
    QVERIFY2(result.answer(), result.failure() ? qPrintable(result.failure()->detail) : "");
    QCOMPARE(result.answer()->status, status);
    QCOMPARE(result.answer()->body, body);
    QCOMPARE(server.requests.size(), 1);
}

void TestQtHttpTransport::cookiesNeitherKeptNorSent() {
    LocalServer server(new QTcpServer);
    server.script["/a"] = response("200 OK", "{}", "Set-Cookie: session=abc; Path=/\r\n");
    server.script["/b"] = response("200 OK", "{}");
    QtHttpTransport transport;
    Result first, second;
    transport.send(get(server.base("http") + "/a"), first.sink());
    // The first answer must be in before the second request goes out, otherwise there would be no
    // cookie yet to send. Its Path=/ covers "/b" too, so a cookie store would return it.
    QTRY_VERIFY_WITH_TIMEOUT(first.answer(), QM_TEST_WAIT_MS);
    transport.send(get(server.base("http") + "/b"), second.sink());
    QTRY_VERIFY_WITH_TIMEOUT(second.answer(), QM_TEST_WAIT_MS);
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(!headerSent(server.requests.at(1), "Cookie"));
}

void TestQtHttpTransport::wholeExchangeTimeout() {
    LocalServer server(new QTcpServer); // never answers
    QtHttpTransport transport;
    Result result;
    // The server accepts and records the request but has no script for "/hang", so only the
    // request's own timeout of 1 can end the exchange.
    transport.send(get(server.base("http") + "/hang", {}, 1), result.sink());
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    QVERIFY(result.failure());
    QCOMPARE(result.failure()->kind, TransportFailure::Kind::timeout);
}

void TestQtHttpTransport::longAnswerIsCutOff_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("refused");
    // 65536 letters and four bytes of brackets and quotes make 65540 bytes, far over the limit of
    // 4096 set in the test.
    const QByteArray body = "[\"" + QByteArray(64 * 1024, 'x') + "\"]";
    QTest::newRow("announced length") << response("200 OK", body) << true;
    // Nothing announces the size here, so the excess can be noticed only while the body is
    // arriving.
    QTest::newRow("no length, read to the end")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + body << true;
    // Size goes before status: an error page that is too long is a failure, not an answer with
    // 500.
    QTest::newRow("an error page too") << response("500 Internal Server Error", body) << true;
    // Exactly 4096 bytes still pass, so the limit is inclusive. The cut leaves broken JSON, which
    // does not matter because the transport hands over bytes unparsed.
    QTest::newRow("at the limit") << response("200 OK", body.left(4096)) << false;
}

void TestQtHttpTransport::longAnswerIsCutOff() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, refused);
    LocalServer server(new QTcpServer);
    server.script["/big"] = answer;
    QtHttpTransport transport;
    transport.setAnswerLimit(4096);
    Result result;
    transport.send(get(server.base("http") + "/big"), result.sink());
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    if (!refused) {
        QVERIFY(result.answer());
        QCOMPARE(result.answer()->body.size(), 4096);
        return;
    }
    QVERIFY(result.failure());
    QCOMPARE(result.failure()->kind, TransportFailure::Kind::tooLarge);
    // The text is fixed and does not follow setAnswerLimit(): it names 8 МБ although the limit
    // here is 4096 bytes.
    QCOMPARE(result.failure()->message(), QStringLiteral("ответ сервера больше 8 МБ"));
}

void TestQtHttpTransport::cancelledRequestNeverCallsBack() {
    LocalServer server(new QTcpServer);
    QtHttpTransport transport;
    Result result;
    const auto id = transport.send(get(server.base("http") + "/hang"), result.sink());
    // Cancelling waits until the server has the request, so that it hits an exchange under way and
    // not one still unsent.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, QM_TEST_WAIT_MS);
    transport.cancel(id);
    QTest::qWait(200); // a quiet interval: a call back would come in it
    QVERIFY(!result.value.has_value());
}

void TestQtHttpTransport::connectionRefused() {
    quint16 port;
    {
        // Listening briefly yields a port number that was free; the probe closes at the end of the
        // block, so the request then meets a port with no listener.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QtHttpTransport transport;
    Result result;
    transport.send(get(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), result.sink());
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    QVERIFY(result.failure());
    QCOMPARE(result.failure()->kind, TransportFailure::Kind::connectionRefused);
    // The transport supplies only the reason; APIError::network() puts the general words in front
    // of it.
    QCOMPARE(APIError::network(result.failure()->message()).errorDescription(),
             QStringLiteral("Нет связи с сервером: сервер отклонил соединение"));
}

void TestQtHttpTransport::headerInjectionRefused() {
    LocalServer server(new QTcpServer);
    server.script["/x"] = response("200 OK", "{}");
    QtHttpTransport transport;
    Result result;
    // Sent as it stands, the line break in the value would start a second header, X-Evil.
    transport.send(get(server.base("http") + "/x", {{"X-Api-Token", "tok\r\nX-Evil: 1"}}),
                   result.sink());
    // Even a request refused at once reports later, through the event loop. Otherwise the
    // completion could run before the caller holds the id that send() returns.
    QVERIFY(!result.value.has_value()); // never inside send()
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    QVERIFY(result.failure());
    QCOMPARE(result.failure()->kind, TransportFailure::Kind::invalidRequest);
    QTest::qWait(100); // a quiet interval: a request would reach the server in it
    QVERIFY(server.requests.isEmpty());
}

void TestQtHttpTransport::extraCaIsTheOnlyTrust() {
    QTemporaryDir dir;
    const QString certPath = dir.filePath("cert.pem");
    const QString keyPath = dir.filePath("key.pem");
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-keyout", keyPath, "-out", certPath, "-days", "1", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-addext",
                   "basicConstraints=critical,CA:TRUE"});
    if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0)
        QSKIP("openssl could not make a test certificate");
    QFile certFile(certPath), keyFile(keyPath);
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));

    auto* tls = new QSslServer;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(certFile.readAll()));
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls->setSslConfiguration(config);
    // From here the LocalServer owns `tls`.
    LocalServer server(tls);
    server.script["/api/telegram"] = response("200 OK", R"({"dropped":3})", "ETag: \"t1\"\r\n");

    // Without the extra authority the certificate is refused, never ignored.
    {
        // A transport of its own, so that this refusal is seen with no authority added and leaves
        // no state for the one below.
        QtHttpTransport transport;
        Result result;
        transport.send(get(server.base("https") + "/api/telegram"), result.sink());
        QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
        QVERIFY(result.failure());
        QCOMPARE(result.failure()->kind, TransportFailure::Kind::untrustedCertificate);
        QVERIFY(server.requests.isEmpty());
    }

    QtHttpTransport transport;
    // A missing file and a PEM file that holds only a key are both refused, and neither keeps the
    // good file after them from being accepted.
    QVERIFY(!transport.trustExtraCaFile(dir.filePath("missing.pem")));
    QVERIFY(!transport.trustExtraCaFile(keyPath));
    QVERIFY(transport.trustExtraCaFile(certPath));
    APIClient client(transport);
    APIConfig api;
    api.baseURL = QUrl(server.base("https"));
    api.token = QStringLiteral("t0k");
    api.tokenHeader = TokenHeader::xApiToken;
    api.inst = QStringLiteral("MGC");
    std::optional<FetchResult<JSONValue>> result;
    // The whole path from client to server is used here: the endpoint, the `inst` query and the
    // token header are built by APIClient, the trust comes from the transport.
    client.fetch<JSONValue>(APIEndpoint::telegram, api, {}, false,
                            [&](FetchResult<JSONValue> r) { result = std::move(r); });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), QM_TEST_WAIT_MS);
    const auto* fetched = std::get_if<Fetched<JSONValue>>(&*result);
    if (!fetched)
        QFAIL(qPrintable(std::get<APIError>(*result).errorDescription()));
    QCOMPARE(fetched->payload.member(u"dropped")->number(), 3.0);
    // The tag is stored under the path with its query, and its quotes are part of the value.
    QCOMPARE(client.etag("/api/telegram?inst=MGC"), QStringLiteral("\"t1\""));
    // The attempt refused above never got as far as sending a request, so this is the only one.
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests.first().startsWith("GET /api/telegram?inst=MGC HTTP/1.1"));
    QVERIFY(server.requests.first().contains("\r\nX-Api-Token: t0k"));
    QVERIFY(server.requests.first().contains("\r\nUser-Agent: Quillowmarsten-iOS/2.4 (read-only)"));
}

// The CA file is read without blocking and only where it is a regular file of sensible size; a
// FIFO in its place held the start for good, waiting for a writer. The log says why one is
// refused.
void TestQtHttpTransport::caFileOnlyWhenRegular_data() {
    // `there` picks what is put at the path; `told` is the end of the expected warning, and empty
    // means the file must be accepted.
    QTest::addColumn<QString>("there");
    QTest::addColumn<QString>("told");
    QTest::newRow("a PEM") << "pem" << QString();
    QTest::newRow("a FIFO") << "fifo"
                            << "is a FIFO, not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "is a folder, not a regular file";
    QTest::newRow("over a mebibyte") << "large"
                                     << "is larger than 1048576 bytes";
    QTest::newRow("nothing") << "none"
                             << "does not exist";
    // A small regular file, so it passes the checks of kind and size and is refused only for its
    // content.
    QTest::newRow("text") << "text"
                          << "holds no certificate";
}

void TestQtHttpTransport::caFileOnlyWhenRegular() {
    QFETCH(QString, there);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath("ca.pem");
    if (there == "pem") {
        if (!makeCertificate(dir, "ca", "IP:127.0.0.1"))
            QSKIP("openssl could not make a test certificate");
    } else if (there == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (there == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (there == "large" || there == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray line(63, 'A');
        // Each line is 64 bytes with its newline. 16384 of them make exactly 1048576 bytes, so
        // 16385 come to 1048640, one line over the limit; the "text" row writes a single line.
        for (int i = 0; i < (there == "large" ? 16385 : 1); ++i)
            QCOMPARE(file.write(line + '\n'), 64);
    }
    const QRegularExpression says(QRegularExpression::escape(path) + ".*");
    if (!told.isEmpty()) {
        const QRegularExpression why("^CA file \"" + QRegularExpression::escape(path) +
                                     "\" refused: it " + QRegularExpression::escape(told) + "$");
        // The expected warning is taken once, and the test fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, why);
    }
    // Any other warning that names the path fails the test: for a good PEM there may be none, for
    // a refused file no second one.
    QTest::failOnWarning(says);

    QtHttpTransport transport;
    QCOMPARE(transport.trustExtraCaFile(path), told.isEmpty());
}

void TestQtHttpTransport::refusedCertificateIsNamed_data() {
    QTest::addColumn<QString>("before"); // the certificate served before a restart; empty: none
    QTest::addColumn<QString>("served");
    QTest::addColumn<QString>("trusted"); // the extra authority; empty: none
    QTest::newRow("own certificate, no extra authority") << ""
                                                         << "first"
                                                         << "";
    QTest::newRow("another authority's certificate") << ""
                                                     << "second"
                                                     << "first";
    // The trust is the same as in the row above; what differs is that the transport has already
    // had a good exchange at this very address.
    QTest::newRow("dashboard restarted with a new certificate") << "first"
                                                                << "second"
                                                                << "first";
    QTest::newRow("certificate of another address") << ""
                                                    << "elsewhere"
                                                    << "elsewhere";
}

// However the dashboard's certificate fails, the user reads why in Russian, never the TLS
// library's English text.
void TestQtHttpTransport::refusedCertificateIsNamed() {
    QFETCH(QString, before);
    QFETCH(QString, served);
    QFETCH(QString, trusted);
    QTemporaryDir dir;
    if (!makeCertificate(dir, "first", "IP:127.0.0.1") ||
        !makeCertificate(dir, "second", "IP:127.0.0.1") ||
        !makeCertificate(dir, "elsewhere", "IP:127.0.0.2"))
        QSKIP("openssl could not make a test certificate");
    // One transport serves both halves of the test, so whatever it keeps from the first server is
    // still there when the second one presents its certificate.
    QtHttpTransport transport;
    if (!trusted.isEmpty())
        QVERIFY(transport.trustExtraCaFile(dir.filePath(trusted + ".pem")));

    // Stays 0, any free port, unless an earlier server ran.
    quint16 port = 0;
    if (!before.isEmpty()) {
        QSslServer* tls = tlsServer(dir, before);
        QVERIFY(tls);
        // Lives only in this block: leaving it closes the port, which the second server needs free
        // in order to listen there.
        LocalServer earlier(tls);
        earlier.script["/api/data"] = response("200 OK", "{}");
        port = earlier.port();
        Result result;
        transport.send(get(earlier.base("https") + "/api/data"), result.sink());
        QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
        // The first exchange must succeed, or the row would not show a restart but a server
        // refused from the start.
        QVERIFY(result.answer());
    }
    QSslServer* tls = tlsServer(dir, served);
    QVERIFY(tls);
    LocalServer server(tls, port);
    server.script["/api/data"] = response("200 OK", "{}");
    Result result;
    transport.send(get(server.base("https") + "/api/data"), result.sink());
    QTRY_VERIFY_WITH_TIMEOUT(result.value.has_value(), QM_TEST_WAIT_MS);
    QVERIFY(result.failure());
    QCOMPARE(result.failure()->kind, TransportFailure::Kind::untrustedCertificate);
    QCOMPARE(APIError::network(result.failure()->message()).errorDescription(),
             QStringLiteral("Нет связи с сервером: сертификат дашборда не является доверенным"));
    // The refusal comes in the handshake, before any request head, and with it any token, would be
    // sent.
    QVERIFY(server.requests.isEmpty());
}

// Runs on a QCoreApplication, so no display is needed, yet there is the event loop that sockets
// and waits depend on. The moc file included below is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestQtHttpTransport)
#include "tst_qthttptransport.moc"

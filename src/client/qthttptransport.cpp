#include "client/qthttptransport.h"

#include "client/fileplace.h"
#include "platform/regularfile.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTransport, "quillowmarsten.transport")

namespace {

// The largest CA file read. Every public authority in one PEM bundle is about 220 KB; a file
// of a dashboard's own authority is a few KB. A file past this is no CA file (a wrong path to
// a log or an image) and is not read whole.
constexpr qint64 maxCaFileBytes = 1024 * 1024;

// What lies at `path` (a link followed), for a message on why it is not read.
const char* kindOf(const QString& path) {
    switch (FilePlace::typeAt(path)) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return "not a regular file";
    }
}

// Keeps no cookie and offers none: the dashboard must not be able to tie requests together.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

bool hasLineBreakOrNul(const QByteArray& text) {
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

TransportFailure failureOf(QNetworkReply::NetworkError error, const QString& detail) {
    using Kind = TransportFailure::Kind;
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return {Kind::timeout, detail};
    case QNetworkReply::HostNotFoundError:
        return {Kind::hostNotFound, detail};
    case QNetworkReply::ConnectionRefusedError:
        return {Kind::connectionRefused, detail};
    case QNetworkReply::RemoteHostClosedError:
        return {Kind::connectionClosed, detail};
    case QNetworkReply::SslHandshakeFailedError:
        return {Kind::tls, detail};
    default:
        return {Kind::other, detail};
    }
}

// Errors below 100 are failures of the connection itself (closed, timed out, TLS): the answer,
// even with a status line, did not arrive whole.
bool isConnectionError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
}

} // namespace

QtHttpTransport::QtHttpTransport(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)),
      m_tls(QSslConfiguration::defaultConfiguration()) {
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager->setCookieJar(new NoCookieJar(m_manager));
    m_manager->setCache(nullptr);
    m_manager->setAutoDeleteReplies(false);
}

QtHttpTransport::~QtHttpTransport() {
    for (const InFlight& flight : std::as_const(m_inFlight)) {
        if (!flight.reply)
            continue;
        flight.reply->disconnect(this);
        flight.reply->abort();
        flight.reply->deleteLater();
    }
}

bool QtHttpTransport::trustExtraCaFile(const QString& path) {
    // Read without blocking: a FIFO in its place would hold the start before any window shows,
    // and a caught SIGTERM would not end the wait.
    const RegularFile::Contents file = RegularFile::read(path, maxCaFileBytes);
    switch (file.outcome) {
    case RegularFile::Outcome::read:
        break;
    case RegularFile::Outcome::absent:
        qCWarning(lcTransport).nospace() << "CA file " << path << " refused: it does not exist";
        return false;
    case RegularFile::Outcome::notRegular:
        qCWarning(lcTransport).nospace()
            << "CA file " << path << " refused: it is " << kindOf(path) << ", not a regular file";
        return false;
    case RegularFile::Outcome::tooLarge:
        qCWarning(lcTransport).nospace()
            << "CA file " << path << " refused: it is larger than " << maxCaFileBytes << " bytes";
        return false;
    case RegularFile::Outcome::failed:
        qCWarning(lcTransport).nospace() << "CA file " << path << " refused: it cannot be read";
        return false;
    }
    const QByteArray& bytes = file.bytes;
    QList<QSslCertificate> certificates = QSslCertificate::fromData(bytes, QSsl::Pem);
    if (certificates.isEmpty())
        certificates = QSslCertificate::fromData(bytes, QSsl::Der);
    certificates.erase(std::remove_if(certificates.begin(), certificates.end(),
                                      [](const QSslCertificate& c) { return c.isNull(); }),
                       certificates.end());
    if (certificates.isEmpty()) {
        qCWarning(lcTransport).nospace()
            << "CA file " << path << " refused: it holds no certificate";
        return false;
    }
    trustExtraCaCertificates(certificates);
    return true;
}

void QtHttpTransport::trustExtraCaCertificates(const QList<QSslCertificate>& certificates) {
    m_tls.addCaCertificates(certificates);
}

HttpTransport::RequestId QtHttpTransport::send(const HttpRequest& request, Completion done) {
    const RequestId id = ++m_nextId;

    // A value typed by the user must not be able to add headers of its own.
    const bool injected =
        std::any_of(request.headers.cbegin(), request.headers.cend(), [](const auto& header) {
            return hasLineBreakOrNul(header.first) || hasLineBreakOrNul(header.second);
        });
    if (injected) {
        m_inFlight.insert(id, {nullptr, std::move(done), false});
        QTimer::singleShot(0, this, [this, id] {
            const auto flight = m_inFlight.take(id);
            if (flight.done)
                flight.done(TransportFailure{TransportFailure::Kind::invalidRequest, {}});
        });
        return id;
    }

    QNetworkRequest qrequest(request.url);
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(name, value);
    qrequest.setSslConfiguration(m_tls);
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
    qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                          QNetworkRequest::AlwaysNetwork);
    qrequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    const int own = std::max(1, request.timeoutSeconds);
    qrequest.setTransferTimeout(std::min(idleTimeoutSeconds, own) * 1000);

    QNetworkReply* reply = m_manager->get(qrequest);
    m_inFlight.insert(id, {reply, std::move(done), false});
    connect(reply, &QNetworkReply::finished, this, [this, id] { finished(id); });
    connect(reply, &QNetworkReply::sslErrors, this, [this, id](const QList<QSslError>& errors) {
        const auto it = m_inFlight.find(id);
        if (it != m_inFlight.end() && !errors.isEmpty())
            it->certificateRefused = true;
    });

    // The announced length refuses a long answer before its body; the bytes received so far
    // catch one sent without a length or with a false one.
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, id](qint64 received, qint64 total) {
                if (received <= m_answerLimit && total <= m_answerLimit)
                    return;
                const auto it = m_inFlight.find(id);
                if (it == m_inFlight.end() || it->tooLarge)
                    return;
                it->tooLarge = true;
                it->reply->abort();
            });

    auto* whole = new QTimer(reply);
    whole->setSingleShot(true);
    connect(whole, &QTimer::timeout, this, [this, id] {
        const auto it = m_inFlight.find(id);
        if (it == m_inFlight.end())
            return;
        it->timedOut = true;
        it->reply->abort();
    });
    whole->start(std::min(exchangeTimeoutSeconds, own) * 1000);
    return id;
}

void QtHttpTransport::cancel(RequestId id) {
    const auto flight = m_inFlight.take(id);
    if (!flight.reply)
        return;
    flight.reply->disconnect(this);
    flight.reply->abort();
    flight.reply->deleteLater();
}

void QtHttpTransport::finished(RequestId id) {
    const auto flight = m_inFlight.take(id);
    if (!flight.reply)
        return;
    QNetworkReply* reply = flight.reply;
    reply->deleteLater();

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (flight.tooLarge) {
        flight.done(TransportFailure{TransportFailure::Kind::tooLarge, {}});
        return;
    }
    if (flight.timedOut) {
        flight.done(TransportFailure{TransportFailure::Kind::timeout, reply->errorString()});
        return;
    }
    // A 4xx/5xx answer is flagged as an error by Qt too; the status decides what it means.
    if (!status.isValid() || isConnectionError(error)) {
        if (flight.certificateRefused)
            flight.done(TransportFailure{TransportFailure::Kind::untrustedCertificate,
                                         reply->errorString()});
        else
            flight.done(failureOf(error, reply->errorString()));
        return;
    }
    HttpAnswer answer;
    answer.status = status.toInt();
    const auto pairs = reply->rawHeaderPairs();
    answer.headers.reserve(pairs.size());
    for (const auto& pair : pairs)
        answer.headers.append(pair);
    answer.body = reply->readAll();
    answer.url = reply->url();
    flight.done(std::move(answer));
}

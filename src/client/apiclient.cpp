/*
 * Turns an endpoint and its settings into an HTTPS request, sends it through the transport and
 * sorts the answer into data, "unchanged" or an error. An exchange completes the query, looks up a
 * stored ETag, builds the request and, once the answer is in, validates it before calling back.
 * The map of calls ties this together: an id in it means a callback is still owed, and whoever
 * removes the id settles the call. Stored ETags live in a second map behind a lock.
 */
#include "client/apiclient.h"

#include "client/instrumentchoice.h"
#include "model/trimmedtext.h"

#include <QMutexLocker>
#include <QStringList>
#include <QTimer>

namespace {

// An item without a value becomes a bare name, while an empty value keeps its equals sign. Names
// and values are encoded separately, so a value "a&b" becomes "a%26b" and cannot split the query.
QByteArray encodeQuery(const QueryItems& items) {
    QByteArrayList parts;
    parts.reserve(items.size());
    for (const QueryItem& item : items) {
        QByteArray part = QUrl::toPercentEncoding(item.name);
        if (item.value)
            part += '=' + QUrl::toPercentEncoding(*item.value);
        parts.append(part);
    }
    return parts.join('&');
}

// Skips JSON whitespace and the bytes of a UTF-8 byte order mark, then judges by the first other
// byte. An empty or blank body gives false.
bool startsLikeJSON(const QByteArray& body) {
    for (char c : body) {
        // Where char is signed, 0xEF would be negative and miss its case without the cast.
        switch (static_cast<unsigned char>(c)) {
        case 0x20:
        case 0x09:
        case 0x0A:
        case 0x0D:
        case 0xEF:
        case 0xBB:
        case 0xBF:
            continue;
        default:
            return c == '[' || c == '{';
        }
    }
    return false;
}

} // namespace

APIClient::APIClient(HttpTransport& transport, QObject* parent)
    : QObject(parent), m_transport(transport) {}

APIClient::~APIClient() {
    // Entries without a request id belong to deferred failures; their timers are bound to this
    // object and end with it.
    for (const auto& request : std::as_const(m_calls)) {
        if (request)
            m_transport.cancel(*request);
    }
}

APIResult<HttpRequest> APIClient::makeRequest(APIEndpoint endpoint, const APIConfig& config,
                                              const QueryItems& items,
                                              const std::optional<QString>& etag) {
    QUrl url = config.baseURL;
    // The token is never sent in clear.
    if (url.scheme().isEmpty() || url.scheme().toLower() != QLatin1String("https"))
        return APIError::insecureURL();
    if (!url.isValid() || url.host().isEmpty())
        return APIError::badURL();

    // Dropping trailing slashes makes base paths "/api" and "/api/" give the same address. The
    // path is read and set in encoded form, so escapes already in it survive.
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + raw(endpoint), QUrl::TolerantMode);
    // A null string removes the query altogether, including one that came with the base URL; the
    // fragment below is dropped the same way.
    if (items.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(QString::fromLatin1(encodeQuery(items)), QUrl::StrictMode);
    url.setFragment(QString());
    if (!url.isValid())
        return APIError::badURL();

    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = endpoint == APIEndpoint::position ? 5 : 60;
    const auto add = [&request](const QByteArray& name, const QByteArray& value) {
        request.headers.append(std::pair(name, value));
    };
    add("Accept", "application/json");
    add("User-Agent", "Quillowmarsten-iOS/2.4 (read-only)");
    // ETags came from the wire as bytes and go back byte for byte.
    if (const auto tag = trimmedNonEmpty(etag))
        add("If-None-Match", tag->toLatin1());
    if (const auto token = trimmedNonEmpty(config.token)) {
        if (config.tokenHeader == TokenHeader::xApiToken)
            add("X-Api-Token", token->toUtf8());
        else
            add("Authorization", "Bearer " + token->toUtf8());
    }
    // The two values work only as a pair, so when either is missing or blank neither header is
    // sent.
    const auto cfId = trimmedNonEmpty(config.cfAccessClientId);
    const auto cfSecret = trimmedNonEmpty(config.cfAccessClientSecret);
    if (cfId && cfSecret) {
        add("CF-Access-Client-Id", cfId->toUtf8());
        add("CF-Access-Client-Secret", cfSecret->toUtf8());
    }
    return request;
}

// Gives true for a 304, false for an answer whose body should be read as JSON, and an error
// otherwise. The order of the checks decides which error wins.
APIResult<bool> APIClient::validate(const HttpAnswer& answer) {
    if (!answer.status)
        return APIError::network(QStringLiteral("нет HTTP-ответа"));
    const int status = *answer.status;
    // Must come before the redirect range, which also contains 304.
    if (status == 304)
        return true;
    if (status >= 300 && status <= 399) {
        std::optional<QString> host;
        if (const auto location = headerValue(answer.headers, "Location")) {
            // A relative Location such as "/login" has no host, so the redirect is then reported
            // without one.
            const QUrl target(QString::fromUtf8(*location), QUrl::StrictMode);
            if (target.isValid() && !target.host().isEmpty())
                host = target.host();
        }
        return APIError::redirected(host);
    }
    const QString contentType =
        QString::fromLatin1(headerValue(answer.headers, "Content-Type").value_or(QByteArray()))
            .toLower();
    // Tested before the status codes, because a login page can come with 200 as well as 403, and
    // the login error tells more than "forbidden".
    if (looksLikeAccessLogin(answer.body, contentType, answer.url))
        return APIError::accessLogin();
    if (status == 403)
        return APIError::forbidden();
    if (status == 401)
        return APIError::unauthorized();
    if (status < 200 || status > 299)
        return APIError::http(status);
    // Either sign is enough: a JSON type passes with the body unread, so parsing can still fail
    // later, and a JSON-looking body passes under a missing or different type.
    if (contentType.contains(QLatin1String("json")) || startsLikeJSON(answer.body))
        return false;
    return APIError::notJSON(contentType.isEmpty() ? std::nullopt
                                                   : std::optional<QString>(contentType));
}

// The answering host is tried first, then the first 4096 bytes of the body. A declared type other
// than HTML rules a login page out; with no type at all, one of the named markers must appear, as
// plain markup counts only under an HTML type.
bool APIClient::looksLikeAccessLogin(const QByteArray& body, const QString& contentTypeLower,
                                     const QUrl& responseURL) {
    static const QString loginDomain = QStringLiteral(QM_CF_LOGIN_DOMAIN).toLower();
    if (const QString host = responseURL.host();
        !host.isEmpty() && host.toLower().endsWith(loginDomain))
        return true;
    const bool html = contentTypeLower.contains(QLatin1String("html"));
    if (!contentTypeLower.isEmpty() && !html)
        return false;
    // fromUtf8 replaces every invalid or cut-off sequence with U+FFFD.
    const QString head = QString::fromUtf8(body.left(4096)).toLower();
    if (head.contains(loginDomain) || head.contains(QLatin1String("cf-access")) ||
        head.contains(QLatin1String("cloudflare access")))
        return true;
    if (!html)
        return false;
    return head.contains(QLatin1String("<html")) || head.contains(QLatin1String("<!doctype"));
}

// The key holds the endpoint and query but not the base URL or token, so tags outlive a change of
// either until clearETags() runs. Item order matters: "a=1&b=2" and "b=2&a=1" are separate keys.
QString APIClient::cacheKey(APIEndpoint endpoint, const QueryItems& items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const QueryItem& item : items)
        parts.append(item.name + u'=' + item.value.value_or(QString()));
    return raw(endpoint) + u'?' + parts.join(u'&');
}

// Keeps at most 200 characters, not code units: a message of 300 emoji, two units each, is cut at
// unit 400.
APIError APIClient::decodingError(const QString& message) {
    constexpr int limit = 200;
    qsizetype cut = 0;
    for (int count = 0; cut < message.size() && count < limit; ++count) {
        // A character outside the basic plane takes two code units; keep the pair whole.
        cut += message.at(cut).isHighSurrogate() && cut + 1 < message.size() ? 2 : 1;
    }
    return APIError::decoding(message.left(cut));
}

std::optional<QString> APIClient::etag(const QString& key) const {
    QMutexLocker locker(&m_lock);
    const auto it = m_etags.constFind(key);
    if (it == m_etags.cend())
        return std::nullopt;
    return *it;
}

void APIClient::storeETag(const QString& key, const HttpAnswer& answer) {
    if (!answer.status)
        return;
    const auto header = headerValue(answer.headers, "ETag");
    if (!header)
        return;
    // Latin-1 maps each byte to one character, which lets makeRequest restore the same bytes. A
    // missing or blank header leaves the earlier tag in place.
    const QString tag = QString::fromLatin1(*header).trimmed();
    if (tag.isEmpty())
        return;
    QMutexLocker locker(&m_lock);
    m_etags.insert(key, tag);
}

void APIClient::clearETags() {
    QMutexLocker locker(&m_lock);
    m_etags.clear();
}

// An unknown or already finished id is ignored. For a deferred failure, erasing the entry is the
// whole cancellation: its timer then finds no id and stays silent.
void APIClient::cancel(CallId id) {
    const auto it = m_calls.constFind(id);
    if (it == m_calls.cend())
        return;
    if (*it)
        m_transport.cancel(**it);
    m_calls.erase(it);
}

// Delivers the result from the event loop, so the caller of exchange() has its id before the
// callback runs.
void APIClient::finishLater(CallId id, std::function<void()> finish) {
    m_calls.insert(id, std::nullopt);
    QTimer::singleShot(0, this, [this, id, finish = std::move(finish)] {
        if (m_calls.remove(id))
            finish();
    });
}

APIClient::CallId APIClient::exchange(APIEndpoint endpoint, const APIConfig& config,
                                      const QueryItems& items, bool conditional,
                                      std::function<void(Exchange)> done) {
    const CallId id = ++m_nextId;
    // The key and the request are both built from the completed items, so a tag is sent back only
    // for the same full query.
    const QueryItems completed = addInstQuery(endpoint, items, config.inst);
    const QString key = cacheKey(endpoint, completed);
    const std::optional<QString> sentTag = conditional ? etag(key) : std::nullopt;

    auto request = makeRequest(endpoint, config, completed, sentTag);
    if (auto* error = std::get_if<APIError>(&request)) {
        finishLater(id, [done = std::move(done), error = *error] { done(error); });
        return id;
    }

    const auto requestId =
        m_transport.send(std::get<HttpRequest>(request),
                         [this, id, key, sentTag, done = std::move(done)](HttpResult result) {
                             // A cancelled call ends here without a callback. Removing the id
                             // first also means the call already counts as finished while its
                             // callback runs.
                             if (!m_calls.remove(id))
                                 return;
                             if (auto* failure = std::get_if<TransportFailure>(&result)) {
                                 // The server answered: too long to read is no lost link.
                                 if (failure->kind == TransportFailure::Kind::tooLarge)
                                     return done(APIError::answerTooLarge(failure->message()));
                                 return done(APIError::network(failure->message()));
                             }
                             auto& answer = std::get<HttpAnswer>(result);
                             const auto checked = validate(answer);
                             if (auto* error = std::get_if<APIError>(&checked))
                                 return done(*error);
                             if (std::get<bool>(checked)) {
                                 // A 304 is only meaningful as the answer to a tag we sent.
                                 if (sentTag)
                                     return done(FetchUnchanged{});
                                 return done(APIError::http(304));
                             }
                             // No tag is stored here; the key travels with the answer so that the
                             // receiver can pass both to storeETag().
                             done(Checked{std::move(answer), key});
                         });
    // The id is registered once send() has returned, so this relies on the transport answering
    // later: a callback run inside send() would find no id and drop its result.
    m_calls.insert(id, requestId);
    return id;
}

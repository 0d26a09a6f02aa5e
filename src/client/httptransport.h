#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// The first value of a header, looked up without regard to letter case.
std::optional<QByteArray> headerValue(const HttpHeaders& headers, QByteArrayView name);

// One GET exchange as the client builds it.
struct HttpRequest {
    QUrl url;
    HttpHeaders headers;
    // The request's own time-out; the transport may apply shorter limits of its own.
    int timeoutSeconds = 60;

    friend bool operator==(const HttpRequest&, const HttpRequest&) = default;
};

// What came back from the server. A missing status means the answer was not HTTP.
struct HttpAnswer {
    std::optional<int> status;
    HttpHeaders headers;
    QByteArray body;
    // The address the answer came from.
    QUrl url;
};

// The exchange ended without an answer.
struct TransportFailure {
    enum class Kind {
        timeout,
        hostNotFound,
        connectionRefused,
        connectionClosed,
        untrustedCertificate, // the server's certificate failed verification
        tls,                  // any other failure to set up TLS
        invalidRequest,
        tooLarge, // the answer passed the transport's size limit and was cut off
        other,
    };
    Kind kind = Kind::other;
    // The stack's own description, used for failures we have no words of our own for.
    QString detail;

    // The text the user reads after "Нет связи с сервером: ".
    QString message() const;
};

using HttpResult = std::variant<HttpAnswer, TransportFailure>;

// The HTTP exchange behind the dashboard client. send() and cancel() are called on the owner's
// thread, and the completion runs there too, later, never inside send(). A cancelled request
// never calls back.
class HttpTransport {
public:
    using RequestId = quint64;
    using Completion = std::function<void(HttpResult)>;

    virtual ~HttpTransport() = default;
    virtual RequestId send(const HttpRequest& request, Completion done) = 0;
    virtual void cancel(RequestId id) = 0;
};

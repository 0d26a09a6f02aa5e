#pragma once

#include "client/apiconfig.h"
#include "client/apiendpoint.h"
#include "client/apierror.h"
#include "client/httptransport.h"
#include "client/payloaddecoder.h"
#include "client/queryitem.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

template <typename T> using APIResult = std::variant<T, APIError>;

// The answer did not change since the ETag that was sent (HTTP 304).
struct FetchUnchanged {
    friend bool operator==(const FetchUnchanged&, const FetchUnchanged&) = default;
};

// A decoded payload together with the body exactly as received (kept for the disk cache).
template <typename T> struct Fetched {
    T payload;
    QByteArray body;
};

template <typename T> using FetchResult = std::variant<FetchUnchanged, Fetched<T>, APIError>;

// The dashboard client: builds GET requests, sends them through the transport, checks the
// answers, decodes the payloads and remembers ETags. Lives on the main thread; completions
// arrive there. The ETag table is guarded by a lock so it may be read and reset from anywhere.
class APIClient : public QObject {
    Q_OBJECT
public:
    using CallId = quint64;

    // The transport must outlive the client.
    explicit APIClient(HttpTransport& transport, QObject* parent = nullptr);
    ~APIClient() override;

    // One complete request for a payload type with a PayloadDecoder: "inst" added, the ETag sent
    // when conditional, the answer checked and decoded, the new ETag remembered. The completion
    // runs later on this thread, never inside fetch() and never after cancel().
    template <typename T>
    CallId fetch(APIEndpoint endpoint, const APIConfig& config, const QueryItems& items,
                 bool conditional, std::function<void(FetchResult<T>)> done);
    void cancel(CallId id);

    static APIResult<HttpRequest> makeRequest(APIEndpoint endpoint, const APIConfig& config,
                                              const QueryItems& items,
                                              const std::optional<QString>& etag);
    // true: not modified; false: usable.
    static APIResult<bool> validate(const HttpAnswer& answer);
    static bool looksLikeAccessLogin(const QByteArray& body, const QString& contentTypeLower,
                                     const QUrl& responseURL);
    static QString cacheKey(APIEndpoint endpoint, const QueryItems& items);
    // A decoder's failure description, cut to its first 200 characters.
    static APIError decodingError(const QString& message);

    std::optional<QString> etag(const QString& key) const;
    void storeETag(const QString& key, const HttpAnswer& answer);
    void clearETags();

private:
    struct Checked {
        HttpAnswer answer;
        QString cacheKey;
    };
    using Exchange = std::variant<FetchUnchanged, Checked, APIError>;

    // Everything of a fetch but the decoding and the ETag store.
    CallId exchange(APIEndpoint endpoint, const APIConfig& config, const QueryItems& items,
                    bool conditional, std::function<void(Exchange)> done);
    void finishLater(CallId id, std::function<void()> finish);

    HttpTransport& m_transport;
    CallId m_nextId = 0;
    // Calls in flight, with their transport request (none while the result is queued locally).
    QHash<CallId, std::optional<HttpTransport::RequestId>> m_calls;

    mutable QMutex m_lock;
    QHash<QString, QString> m_etags;
};

template <typename T>
APIClient::CallId APIClient::fetch(APIEndpoint endpoint, const APIConfig& config,
                                   const QueryItems& items, bool conditional,
                                   std::function<void(FetchResult<T>)> done) {
    return exchange(
        endpoint, config, items, conditional, [this, done = std::move(done)](Exchange result) {
            if (auto* error = std::get_if<APIError>(&result))
                return done(std::move(*error));
            if (std::holds_alternative<FetchUnchanged>(result))
                return done(FetchUnchanged{});
            auto& checked = std::get<Checked>(result);
            auto decoded = PayloadDecoder<T>::decode(checked.answer.body);
            if (auto* message = std::get_if<QString>(&decoded))
                return done(decodingError(*message));
            storeETag(checked.cacheKey, checked.answer);
            done(Fetched<T>{std::get<T>(std::move(decoded)), std::move(checked.answer.body)});
        });
}

#pragma once

#include "client/httptransport.h"

#include <QList>

// A transport whose requests the test answers later, one by one and in any order. Answers run
// the completion at once, on the test's thread.
class FakeTransport : public HttpTransport {
public:
    struct Pending {
        RequestId id = 0;
        HttpRequest request;
        Completion done;
    };

    RequestId send(const HttpRequest& request, Completion done) override;
    void cancel(RequestId id) override;

    // Requests not answered or cancelled yet, oldest first.
    const QList<Pending>& pending() const { return m_pending; }
    // Every request ever sent, oldest first.
    const QList<HttpRequest>& sent() const { return m_sent; }
    const QList<RequestId>& cancelled() const { return m_cancelled; }

    // Completes one pending request; false when it is not pending (answered or cancelled).
    bool answer(RequestId id, HttpAnswer answer);
    bool fail(RequestId id, TransportFailure failure);
    // Shortcuts for the oldest pending request.
    bool answerOldest(HttpAnswer answer);

    // An answer with a status, a body and headers; the address is the request's.
    static HttpAnswer reply(int status, const QByteArray& body = {},
                            const HttpHeaders& headers = {});
    static HttpAnswer json(const QByteArray& body, const QByteArray& etag = {});

private:
    bool complete(RequestId id, HttpResult result);

    RequestId m_nextId = 0;
    QList<Pending> m_pending;
    QList<HttpRequest> m_sent;
    QList<RequestId> m_cancelled;
};

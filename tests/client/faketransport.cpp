/*
 * Holds each request with its completion until the test settles it; answer, fail and answerOldest
 * all end in complete. A request leaves the queue once, by completion or by cancel, so its
 * completion runs at most once.
 */
#include "faketransport.h"

#include <algorithm>

HttpTransport::RequestId FakeTransport::send(const HttpRequest& request, Completion done) {
    const RequestId id = ++m_nextId;
    m_pending.append({id, request, std::move(done)});
    m_sent.append(request);
    return id;
}

// The completion is dropped without being run. An id no longer pending is ignored and not recorded
// as cancelled.
void FakeTransport::cancel(RequestId id) {
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end())
        return;
    m_pending.erase(it);
    m_cancelled.append(id);
}

bool FakeTransport::answer(RequestId id, HttpAnswer answer) {
    return complete(id, std::move(answer));
}

bool FakeTransport::fail(RequestId id, TransportFailure failure) {
    return complete(id, std::move(failure));
}

bool FakeTransport::answerOldest(HttpAnswer answer) {
    if (m_pending.isEmpty())
        return false;
    return complete(m_pending.first().id, std::move(answer));
}

bool FakeTransport::complete(RequestId id, HttpResult result) {
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end())
        return false;
    // The entry is taken out before its completion runs, because the completion may send or cancel
    // and so change the list under the iterator.
    Pending pending = std::move(*it);
    m_pending.erase(it);
    // Only an answer without an address takes the request's; failures pass unchanged.
    if (auto* answer = std::get_if<HttpAnswer>(&result); answer && answer->url.isEmpty())
        answer->url = pending.request.url;
    pending.done(std::move(result));
    return true;
}

HttpAnswer FakeTransport::reply(int status, const QByteArray& body, const HttpHeaders& headers) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.headers = headers;
    return answer;
}

HttpAnswer FakeTransport::json(const QByteArray& body, const QByteArray& etag) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (!etag.isEmpty())
        headers.append({"ETag", etag});
    return reply(200, body, headers);
}

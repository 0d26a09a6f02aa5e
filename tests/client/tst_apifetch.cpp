/*
 * Drives APIClient::fetch over a fake transport: a test starts a fetch, looks at the request the
 * transport recorded, hands it an answer or a failure and checks what the callback received. The
 * tests settle which ETag is stored and sent, how failures become an APIError, and what cancelling
 * stops. Answers reach the callback inside the transport call, so results are checked right after
 * it. A request that cannot be built is reported later instead, through the event loop.
 */
#include "client/apiclient.h"
#include "faketransport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// A payload of our own, so the fetch steps are tested apart from the real decoders.
struct Probe {
    QString name;
};

// A returned string is the failure message, which the fetch delivers as APIError::decoding. A body
// such as {"why":"x"} therefore fails with "x", which lets a test choose the message, while [1,2]
// fails with the default "no name".
template <> struct PayloadDecoder<Probe> {
    static std::variant<Probe, QString> decode(const QByteArray& body) {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        // For an array or for bytes that are no JSON, doc.object() is an empty object, so the
        // lookup of "why" falls back to its default.
        if (!doc.isObject() || !doc.object().value("name").isString())
            return doc.object().value("why").toString(QStringLiteral("no name"));
        return Probe{doc.object().value("name").toString()};
    }
};

namespace {

// The inst code ends up as a query item on the endpoints that take one, which is why the tag keys
// below contain inst=GC.
APIConfig config(const QString& inst = QStringLiteral("GC")) {
    APIConfig c;
    c.baseURL = QUrl("https://dash.example");
    c.token = QStringLiteral("secret-token");
    c.inst = inst;
    return c;
}

// Collects the results of one fetch.
struct Outcomes {
    // Results are appended, not replaced, so a second call back shows as a size other than 1.
    QList<FetchResult<Probe>> results;
    // The callback keeps a pointer to this object, which must stay in place for as long as a fetch
    // may still answer.
    std::function<void(FetchResult<Probe>)> sink() {
        return [this](FetchResult<Probe> r) { results.append(std::move(r)); };
    }
    // Like the two readers below, gives nothing unless exactly one result came: a missing or
    // repeated call back fails the same check as a result of the wrong kind.
    const APIError* error() const {
        return results.size() == 1 ? std::get_if<APIError>(&results.first()) : nullptr;
    }
    const Fetched<Probe>* fetched() const {
        return results.size() == 1 ? std::get_if<Fetched<Probe>>(&results.first()) : nullptr;
    }
    bool unchanged() const {
        return results.size() == 1 && std::holds_alternative<FetchUnchanged>(results.first());
    }
};

// Looks at the newest request only, so it must be called after a fetch that did send something;
// std::nullopt means the header was absent.
std::optional<QByteArray> sentTag(const FakeTransport& t) {
    return headerValue(t.sent().last().headers, "If-None-Match");
}

} // namespace

// Each test makes its own transport and client, so no tag carries over between them. The transport
// is declared before the client because the client still cancels its requests there while being
// destroyed.
class TestAPIFetch : public QObject {
    Q_OBJECT
private slots:
    void decodedPayloadWithRawBody();
    void notModified_data();
    void notModified();
    void etagOnlyAfterDecoding();
    void etagKeptWithoutHeader();
    void etagKeysPerQuery();
    void etagsCleared();
    void decodingMessageCut_data();
    void decodingMessageCut();
    void buildFailureSendsNothing();
    void transportFailure();
    void answerErrorsPassThrough();
    void cancelledFetchNeverCallsBack();
    void answersInAnyOrder();
    void destroyingClientCancelsRequests();
};

// The caller's items keep their order and inst comes last. The fetch is conditional, yet no
// If-None-Match goes out, as no tag is stored yet.
void TestAPIFetch::decodedPayloadWithRawBody() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::bars, config("MGC"), {{"tf", "1m"}, {"limit", "20"}}, true,
                        out.sink());
    QCOMPARE(transport.sent().size(), 1);
    const HttpRequest& request = transport.sent().first();
    QCOMPARE(request.url.toString(QUrl::FullyEncoded),
             QStringLiteral("https://dash.example/api/bars?tf=1m&limit=20&inst=MGC"));
    QCOMPARE(headerValue(request.headers, "Authorization"), QByteArray("Bearer secret-token"));
    QCOMPARE(sentTag(transport), std::nullopt);

    // The blanks around the object are there to prove that the delivered body is the raw bytes,
    // not JSON written out again.
    const QByteArray body = " {\"name\": \"gold\"} ";
    QVERIFY(transport.answerOldest(FakeTransport::json(body)));
    QVERIFY(out.fetched());
    QCOMPARE(out.fetched()->payload.name, QStringLiteral("gold"));
    QCOMPARE(out.fetched()->body, body);
}

void TestAPIFetch::notModified_data() {
    QTest::addColumn<bool>("storeFirst");
    QTest::addColumn<bool>("conditional");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("conditional with stored tag") << true << true << true;
    QTest::newRow("not conditional") << true << false << false;
    QTest::newRow("conditional, nothing stored yet") << false << true << false;
}

// A 304 means "unchanged" only if the request carried a tag. Without one there is nothing the
// answer could be unchanged from, so it is reported as an ordinary HTTP error.
void TestAPIFetch::notModified() {
    QFETCH(bool, storeFirst);
    QFETCH(bool, conditional);
    QFETCH(bool, unchanged);
    FakeTransport transport;
    APIClient client(transport);
    if (storeFirst) {
        Outcomes first;
        client.fetch<Probe>(APIEndpoint::position, config(), {}, false, first.sink());
        transport.answerOldest(FakeTransport::json(R"({"name":"a"})", "\"v1\""));
        QVERIFY(first.fetched());
    }
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::position, config(), {}, conditional, out.sink());
    QCOMPARE(sentTag(transport),
             storeFirst && conditional ? std::optional<QByteArray>("\"v1\"") : std::nullopt);
    transport.answerOldest(FakeTransport::reply(304, "ignored"));
    if (unchanged) {
        QVERIFY(out.unchanged());
    } else {
        QVERIFY(out.error());
        QCOMPARE(*out.error(), APIError::http(304));
        QCOMPARE(out.error()->errorDescription(),
                 QStringLiteral("Сервер ответил ошибкой HTTP 304."));
    }
}

// A tag is stored only once its body has decoded. Were it stored earlier, the next conditional
// fetch could get a 304 for a payload the app never managed to read.
void TestAPIFetch::etagOnlyAfterDecoding() {
    FakeTransport transport;
    APIClient client(transport);
    const QString key = QStringLiteral("/api/data?inst=GC");

    Outcomes first;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, false, first.sink());
    // Blanks and the line break around the header value are trimmed, while the quotes belong to
    // the tag and stay.
    transport.answerOldest(FakeTransport::json(R"({"name":"a"})", "  \"v1\" \r\n"));
    QVERIFY(first.fetched());
    QCOMPARE(client.etag(key), QStringLiteral("\"v1\""));

    // Valid JSON of the wrong shape: a decoding failure keeps the old tag.
    Outcomes second;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, true, second.sink());
    QCOMPARE(sentTag(transport), QByteArray("\"v1\""));
    transport.answerOldest(FakeTransport::json("[1,2]", "\"v2\""));
    QVERIFY(second.error());
    QCOMPARE(*second.error(), APIError::decoding("no name"));
    QCOMPARE(client.etag(key), QStringLiteral("\"v1\""));

    // An HTTP error with a tag stores nothing either.
    Outcomes third;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, true, third.sink());
    transport.answerOldest(FakeTransport::reply(500, "{}", {{"ETag", "\"v3\""}}));
    QCOMPARE(*third.error(), APIError::http(500));

    // Checks the header really sent, not just the stored value: after both failures it is still
    // the first tag.
    Outcomes fourth;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, true, fourth.sink());
    QCOMPARE(sentTag(transport), QByteArray("\"v1\""));
}

// The second answer has no ETag and the third only blanks; both decode, yet neither erases the
// stored tag. The key ends in a bare "?" because the info endpoint gets no inst item.
void TestAPIFetch::etagKeptWithoutHeader() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::info, config(), {}, false, out.sink());
    transport.answerOldest(FakeTransport::json(R"({"name":"a"})", "W/\"1\""));
    client.fetch<Probe>(APIEndpoint::info, config(), {}, false, out.sink());
    transport.answerOldest(FakeTransport::json(R"({"name":"b"})"));
    client.fetch<Probe>(APIEndpoint::info, config(), {}, false, out.sink());
    transport.answerOldest(FakeTransport::json(R"({"name":"c"})", " \t"));
    QCOMPARE(out.results.size(), 3);
    QCOMPARE(client.etag(QStringLiteral("/api/info?")), QStringLiteral("W/\"1\""));
}

// Tags are kept per path and full query. The tag of MGC goes neither to GC nor to MGC with lite=1,
// since either would ask about a different document.
void TestAPIFetch::etagKeysPerQuery() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::data, config("MGC"), {}, false, out.sink());
    transport.answerOldest(FakeTransport::json(R"({"name":"m"})", "\"mgc\""));

    client.fetch<Probe>(APIEndpoint::data, config("GC"), {}, true, out.sink());
    QCOMPARE(sentTag(transport), std::nullopt);
    client.fetch<Probe>(APIEndpoint::data, config("MGC"), {{"lite", "1"}}, true, out.sink());
    QCOMPARE(sentTag(transport), std::nullopt);
    client.fetch<Probe>(APIEndpoint::data, config("MGC"), {}, true, out.sink());
    QCOMPARE(sentTag(transport), QByteArray("\"mgc\""));
}

// After clearing, even a conditional fetch of the same address goes out without a tag.
void TestAPIFetch::etagsCleared() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::position, config(), {}, false, out.sink());
    transport.answerOldest(FakeTransport::json(R"({"name":"a"})", "\"1\""));
    client.clearETags();
    client.fetch<Probe>(APIEndpoint::position, config(), {}, true, out.sink());
    QCOMPARE(sentTag(transport), std::nullopt);
}

void TestAPIFetch::decodingMessageCut_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kept");
    const QString a199(199, u'a');
    const QString a200(200, u'a');
    // This one character takes two UTF-16 units, so a199 + clef is 201 units but 200 characters.
    // The limit counts characters; a cut at 200 units would leave half a pair.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QTest::newRow("shorter stays whole") << a199 << a199;
    QTest::newRow("exactly 200") << a200 << a200;
    QTest::newRow("201 cut") << a200 + u'b' << a200;
    QTest::newRow("long cut") << QString(1000, u'x') << QString(200, u'x');
    QTest::newRow("character outside the basic plane kept whole")
        << a199 + clef + clef << a199 + clef;
}

void TestAPIFetch::decodingMessageCut() {
    QFETCH(QString, message);
    QFETCH(QString, kept);
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, false, out.sink());
    // The message travels through the "why" member and the decoder above, so the cut tested is the
    // one the client makes.
    QJsonObject why{{"why", message}};
    transport.answerOldest(FakeTransport::json(QJsonDocument(why).toJson()));
    QVERIFY(out.error());
    QCOMPARE(out.error()->text, kept);
    QCOMPARE(out.error()->errorDescription(),
             QStringLiteral("Не удалось разобрать ответ сервера: ") + kept);
}

// A plain http address is refused before anything reaches the transport. The error still arrives
// by the callback, and only after fetch() has returned, so a caller can store the returned id
// first.
void TestAPIFetch::buildFailureSendsNothing() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    APIConfig c = config();
    c.baseURL = QUrl("http://dash.example");
    client.fetch<Probe>(APIEndpoint::data, c, {}, false, out.sink());
    QVERIFY(out.results.isEmpty()); // never inside fetch()
    QTRY_COMPARE_WITH_TIMEOUT(out.results.size(), 1, QM_TEST_WAIT_MS);
    QCOMPARE(*out.error(), APIError::insecureURL());
    QVERIFY(transport.sent().isEmpty());
}

void TestAPIFetch::transportFailure() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, false, out.sink());
    // The detail "x" does not show up in the text of a timeout, which has wording of its own.
    transport.fail(transport.pending().first().id, {TransportFailure::Kind::timeout, "x"});
    QVERIFY(out.error());
    QCOMPARE(out.error()->errorDescription(),
             QStringLiteral("Нет связи с сервером: превышено время ожидания ответа"));

    // An answer past the size limit came from a server that answers: it could not be read.
    Outcomes large;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, false, large.sink());
    transport.fail(transport.pending().first().id, {TransportFailure::Kind::tooLarge, {}});
    QVERIFY(large.error());
    QCOMPARE(large.error()->kind, APIError::Kind::decoding);
    QVERIFY(large.error()->tooLarge);
    QVERIFY(large.error()->isUnreadable());
    QCOMPARE(large.error()->errorDescription(),
             QStringLiteral("Не удалось разобрать ответ сервера: ответ сервера больше 8 МБ"));
}

// A redirect is not followed but reported, with only the host of its target.
void TestAPIFetch::answerErrorsPassThrough() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    client.fetch<Probe>(APIEndpoint::data, config(), {}, false, out.sink());
    transport.answerOldest(FakeTransport::reply(302, {}, {{"Location", "https://sso.example/"}}));
    QCOMPARE(*out.error(), APIError::redirected(QStringLiteral("sso.example")));
}

// Covers both places where a fetch can be waiting: a request pending in the transport, and a build
// error queued for the event loop.
void TestAPIFetch::cancelledFetchNeverCallsBack() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes out;
    const auto id = client.fetch<Probe>(APIEndpoint::data, config(), {}, false, out.sink());
    const auto requestId = transport.pending().first().id;
    client.cancel(id);
    QCOMPARE(transport.cancelled(), QList<HttpTransport::RequestId>{requestId});
    // The transport no longer knows the request, so answering it returns false.
    QVERIFY(!transport.answer(requestId, FakeTransport::json(R"({"name":"a"})")));

    // An https address without a host cannot be built, so the cancel comes between fetch()
    // returning its id and the queued error being delivered.
    APIConfig bad = config();
    bad.baseURL = QUrl("https://");
    client.cancel(client.fetch<Probe>(APIEndpoint::data, bad, {}, false, out.sink()));
    QTest::qWait(20); // a quiet interval: a call back would come in it
    QVERIFY(out.results.isEmpty());
}

// Answering the second request first shows that each result and each tag goes by its own request,
// not by arrival order.
void TestAPIFetch::answersInAnyOrder() {
    FakeTransport transport;
    APIClient client(transport);
    Outcomes gc, mgc;
    client.fetch<Probe>(APIEndpoint::data, config("GC"), {}, false, gc.sink());
    client.fetch<Probe>(APIEndpoint::data, config("MGC"), {}, false, mgc.sink());
    const auto first = transport.pending().at(0).id;
    const auto second = transport.pending().at(1).id;
    transport.answer(second, FakeTransport::json(R"({"name":"mgc"})", "\"m\""));
    transport.answer(first, FakeTransport::json(R"({"name":"gc"})", "\"g\""));
    QCOMPARE(gc.fetched()->payload.name, QStringLiteral("gc"));
    QCOMPARE(mgc.fetched()->payload.name, QStringLiteral("mgc"));
    QCOMPARE(client.etag("/api/data?inst=GC"), QStringLiteral("\"g\""));
    QCOMPARE(client.etag("/api/data?inst=MGC"), QStringLiteral("\"m\""));
}

// The inner scope ends with the fetch still pending, while the transport lives on to record the
// cancellation.
void TestAPIFetch::destroyingClientCancelsRequests() {
    FakeTransport transport;
    Outcomes out;
    {
        APIClient client(transport);
        client.fetch<Probe>(APIEndpoint::data, config(), {}, false, out.sink());
    }
    QVERIFY(transport.pending().isEmpty());
    QCOMPARE(transport.cancelled().size(), 1);
}

// This main creates a QCoreApplication without a GUI; the queued error in buildFailureSendsNothing
// needs its event loop.
QTEST_GUILESS_MAIN(TestAPIFetch)
#include "tst_apifetch.moc"

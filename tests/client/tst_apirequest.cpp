/*
 * Checks how an endpoint, the settings, query items and a tag become an HttpRequest or an
 * APIError, without sending anything. The functions are called directly, with no client or
 * transport, mostly from table rows that name an input and the exact expected output. makeRequest
 * puts in the URL just the items it is given; the instrument code is added beforehand by
 * addInstQuery, which has its own table. Cache keys and the raw texts of the enums are checked
 * here too.
 */
#include "client/apiclient.h"
#include "client/instrumentchoice.h"

#include <QTest>

// QTest keeps table cells as QVariant, so a type used in a column or a QFETCH must be known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(APIEndpoint)
Q_DECLARE_METATYPE(QueryItems)
Q_DECLARE_METATYPE(HttpHeaders)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(TokenHeader)
Q_DECLARE_METATYPE(APIError)

namespace {

// Sets the address alone; the other settings keep their defaults, and a test fills in what it
// needs.
APIConfig configFor(const QString& base) {
    APIConfig config;
    config.baseURL = QUrl(base, QUrl::TolerantMode);
    return config;
}

// The headers that every request starts with. They are compared as part of one list, so their
// order counts as well as their values.
const HttpHeaders fixedHeaders{{"Accept", "application/json"},
                               {"User-Agent", "Quillowmarsten-iOS/2.4 (read-only)"}};

} // namespace

class TestAPIRequest : public QObject {
    Q_OBJECT
private slots:
    void address_data();
    void address();
    void refusedAddress_data();
    void refusedAddress();
    void headers_data();
    void headers();
    void timeouts();
    void cacheKey_data();
    void cacheKey();
    void instQuery_data();
    void instQuery();
    void rawTexts();
};

// The URL is the base path without its trailing slashes, then the endpoint's path, then the items:
// a base path of /dash// with the data endpoint gives /dash/api/data. Whatever query or fragment
// the base had is lost.
void TestAPIRequest::address_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<APIEndpoint>("endpoint");
    QTest::addColumn<QueryItems>("items");
    QTest::addColumn<QString>("url");
    QTest::newRow("path prefix with slashes, items in order")
        << "HTTPS://192.0.2.10:8443/dash//" << APIEndpoint::data
        << QueryItems{{"lite", "1"}, {"inst", "GC"}}
        << "https://192.0.2.10:8443/dash/api/data?lite=1&inst=GC";
    QTest::newRow("no items, no query at all") << "https://h.example/" << APIEndpoint::markets
                                               << QueryItems{} << "https://h.example/api/markets";
    QTest::newRow("base query and fragment dropped")
        << "https://h.example/x?old=1#frag" << APIEndpoint::info << QueryItems{}
        << "https://h.example/x/api/info";
    QTest::newRow("base query replaced by items") << "https://h.example?old=1" << APIEndpoint::bars
                                                  << QueryItems{{"tf", "1m"}, {"limit", "240"}}
                                                  << "https://h.example/api/bars?tf=1m&limit=240";
    QTest::newRow("user info and port kept")
        << "https://u@h.example:9443" << APIEndpoint::journalDays << QueryItems{}
        << "https://u@h.example:9443/api/journal-days";
    // Within a value, &, =, + and # would change how the query is read, so they are escaped, and é
    // becomes its two UTF-8 bytes. An item with no value is written as its bare name, without "=".
    QTest::newRow("values percent-encoded, bare item")
        << "https://h.example" << APIEndpoint::data
        << QueryItems{{"file", QStringLiteral("a b&c=d+é#")}, {"flag", std::nullopt}}
        << "https://h.example/api/data?file=a%20b%26c%3Dd%2B%C3%A9%23&flag";
    QTest::newRow("journal file name stays readable")
        << "https://h.example" << APIEndpoint::data
        << QueryItems{{"file", "decisions_20240102_030405.csv"}}
        << "https://h.example/api/data?file=decisions_20240102_030405.csv";
}

void TestAPIRequest::address() {
    QFETCH(QString, base);
    QFETCH(APIEndpoint, endpoint);
    QFETCH(QueryItems, items);
    QFETCH(QString, url);
    const auto built = APIClient::makeRequest(endpoint, configFor(base), items, std::nullopt);
    const auto* request = std::get_if<HttpRequest>(&built);
    // The error's own text is put in the failure message, which tells more than a failed check of
    // the variant would.
    if (!request)
        QFAIL(qPrintable(std::get<APIError>(built).errorDescription()));
    QCOMPARE(request->url.toString(QUrl::FullyEncoded), url);
}

// The scheme is judged before the host: anything but https is insecureURL, and https with no host
// is badURL.
void TestAPIRequest::refusedAddress_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<APIError>("error");
    QTest::newRow("http") << "http://192.0.2.10" << APIError::insecureURL();
    QTest::newRow("no scheme") << "192.0.2.10" << APIError::insecureURL();
    // QUrl takes the text before the first colon as the scheme, here "localhost", so the address
    // fails as not being https.
    QTest::newRow("host:port reads as a scheme") << "localhost:8443" << APIError::insecureURL();
    QTest::newRow("ftp") << "ftp://h.example" << APIError::insecureURL();
    QTest::newRow("https without host") << "https://" << APIError::badURL();
    QTest::newRow("https, empty host, path") << "https:///dash" << APIError::badURL();
    // Without the slashes QUrl reads h.example as a path, which leaves the host empty.
    QTest::newRow("https, opaque") << "https:h.example" << APIError::badURL();
}

void TestAPIRequest::refusedAddress() {
    QFETCH(QString, base);
    QFETCH(APIError, error);
    const auto built = APIClient::makeRequest(APIEndpoint::data, configFor(base), {}, "\"e\"");
    QVERIFY(std::holds_alternative<APIError>(built));
    // The texts go first because QCOMPARE prints both on a mismatch; the equality check after it
    // covers the rest of the error.
    QCOMPARE(std::get<APIError>(built).errorDescription(), error.errorDescription());
    QVERIFY(std::get<APIError>(built) == error);
}

// Values are trimmed, and one that is blank after trimming counts as not set. The expected headers
// stand in the order they are added: tag, token, then the Cloudflare pair.
void TestAPIRequest::headers_data() {
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<TokenHeader>("form");
    QTest::addColumn<std::optional<QString>>("cfId");
    QTest::addColumn<std::optional<QString>>("cfSecret");
    QTest::addColumn<std::optional<QString>>("etag");
    QTest::addColumn<HttpHeaders>("extra");
    using O = std::optional<QString>;
    const auto bearer = TokenHeader::authorizationBearer;
    QTest::newRow("nothing") << O() << bearer << O() << O() << O() << HttpHeaders{};
    QTest::newRow("bearer, trimmed") << O(" tok\n") << bearer << O() << O() << O()
                                     << HttpHeaders{{"Authorization", "Bearer tok"}};
    QTest::newRow("x-api-token") << O("tok") << TokenHeader::xApiToken << O() << O() << O()
                                 << HttpHeaders{{"X-Api-Token", "tok"}};
    QTest::newRow("blank token") << O(" \t\n") << bearer << O() << O() << O() << HttpHeaders{};
    QTest::newRow("cloudflare pair, trimmed")
        << O() << bearer << O(" id ") << O("\tsecret\n") << O()
        << HttpHeaders{{"CF-Access-Client-Id", "id"}, {"CF-Access-Client-Secret", "secret"}};
    // The Cloudflare headers go out together or not at all, so half a pair adds nothing, and a
    // blank secret is as good as none.
    QTest::newRow("cloudflare id with blank secret")
        << O() << bearer << O("id") << O("  ") << O() << HttpHeaders{};
    QTest::newRow("cloudflare id without secret")
        << O() << bearer << O("id") << O() << O() << HttpHeaders{};
    // Only the outer blanks go. The quotes and the W/ prefix are part of the tag and must return
    // to the server as they came.
    QTest::newRow("etag trimmed, quotes and weak prefix kept")
        << O() << bearer << O() << O() << O(" W/\"abc\" \n")
        << HttpHeaders{{"If-None-Match", "W/\"abc\""}};
    QTest::newRow("blank etag") << O() << bearer << O() << O() << O("  ") << HttpHeaders{};
    QTest::newRow("all of them") << O("t") << TokenHeader::xApiToken << O("i") << O("s")
                                 << O("\"1\"")
                                 << HttpHeaders{{"If-None-Match", "\"1\""},
                                                {"X-Api-Token", "t"},
                                                {"CF-Access-Client-Id", "i"},
                                                {"CF-Access-Client-Secret", "s"}};
}

void TestAPIRequest::headers() {
    QFETCH(std::optional<QString>, token);
    QFETCH(TokenHeader, form);
    QFETCH(std::optional<QString>, cfId);
    QFETCH(std::optional<QString>, cfSecret);
    QFETCH(std::optional<QString>, etag);
    QFETCH(HttpHeaders, extra);
    APIConfig config = configFor("https://h.example");
    config.token = token;
    config.tokenHeader = form;
    config.cfAccessClientId = cfId;
    config.cfAccessClientSecret = cfSecret;
    const auto built = APIClient::makeRequest(APIEndpoint::data, config, {}, etag);
    QVERIFY(std::holds_alternative<HttpRequest>(built));
    // Lists are joined and compared whole, so a header that is extra, missing or out of order
    // fails the row.
    QCOMPARE(std::get<HttpRequest>(built).headers, fixedHeaders + extra);
}

// The position endpoint gives up after 5 seconds, the others after 60. The loop takes in each
// listed endpoint, so a new one must fit this rule or change the test.
void TestAPIRequest::timeouts() {
    for (APIEndpoint endpoint : allAPIEndpoints) {
        const auto built = APIClient::makeRequest(endpoint, configFor("https://h.example"), {}, {});
        QCOMPARE(std::get<HttpRequest>(built).timeoutSeconds,
                 endpoint == APIEndpoint::position ? 5 : 60);
    }
}

// A key is the path, a "?" even with no items, then name=value pairs in list order. The same items
// in another order therefore make another key.
void TestAPIRequest::cacheKey_data() {
    QTest::addColumn<APIEndpoint>("endpoint");
    QTest::addColumn<QueryItems>("items");
    QTest::addColumn<QString>("key");
    QTest::newRow("no items keeps the ?")
        << APIEndpoint::markets << QueryItems{} << "/api/markets?";
    QTest::newRow("telegram") << APIEndpoint::telegram << QueryItems{{"inst", "MGC"}}
                              << "/api/telegram?inst=MGC";
    QTest::newRow("bars, list order")
        << APIEndpoint::bars << QueryItems{{"tf", "1m"}, {"limit", "20"}, {"inst", "GC"}}
        << "/api/bars?tf=1m&limit=20&inst=GC";
    // Unlike the URL, the key is not percent-encoded, and an item with no value still gets its
    // "=": lite without a value gives "lite=".
    QTest::newRow("bare item and no encoding")
        << APIEndpoint::data << QueryItems{{"lite", std::nullopt}, {"file", "a b&c"}}
        << "/api/data?lite=&file=a b&c";
}

void TestAPIRequest::cacheKey() {
    QFETCH(APIEndpoint, endpoint);
    QFETCH(QueryItems, items);
    QFETCH(QString, key);
    QCOMPARE(APIClient::cacheKey(endpoint, items), key);
}

// The inst item is appended last, and only if the endpoint takes one, the code is not empty and
// the list has no inst item yet.
void TestAPIRequest::instQuery_data() {
    QTest::addColumn<APIEndpoint>("endpoint");
    QTest::addColumn<QueryItems>("items");
    QTest::addColumn<std::optional<QString>>("code");
    QTest::addColumn<QueryItems>("expected");
    using O = std::optional<QString>;
    QTest::newRow("data") << APIEndpoint::data << QueryItems{} << O("GC")
                          << QueryItems{{"inst", "GC"}};
    QTest::newRow("bars appended last")
        << APIEndpoint::bars << QueryItems{{"tf", "1m"}, {"limit", "240"}} << O("MGC")
        << QueryItems{{"tf", "1m"}, {"limit", "240"}, {"inst", "MGC"}};
    // The endpoint's own path serves as the row name, so a failure shows which one it was.
    for (APIEndpoint e : {APIEndpoint::position, APIEndpoint::files, APIEndpoint::journalDays,
                          APIEndpoint::telegram})
        QTest::addRow("%s", qPrintable(raw(e)))
            << e << QueryItems{} << O("GC") << QueryItems{{"inst", "GC"}};
    QTest::newRow("markets never")
        << APIEndpoint::markets << QueryItems{{"a", "1"}} << O("GC") << QueryItems{{"a", "1"}};
    QTest::newRow("info never") << APIEndpoint::info << QueryItems{} << O("MGC") << QueryItems{};
    QTest::newRow("no code") << APIEndpoint::data << QueryItems{} << O() << QueryItems{};
    QTest::newRow("empty code") << APIEndpoint::data << QueryItems{} << O("") << QueryItems{};
    // The code is tested for being empty, not trimmed, so a single blank is passed on as it is.
    QTest::newRow("blank code counts")
        << APIEndpoint::data << QueryItems{} << O(" ") << QueryItems{{"inst", " "}};
    QTest::newRow("existing item wins") << APIEndpoint::data << QueryItems{{"inst", "GC"}}
                                        << O("MGC") << QueryItems{{"inst", "GC"}};
    // The name alone decides: an inst item without a value still keeps the chosen code out.
    QTest::newRow("existing bare item wins")
        << APIEndpoint::data << QueryItems{{"inst", std::nullopt}} << O("MGC")
        << QueryItems{{"inst", std::nullopt}};
    // Item names are compared exactly, so "Inst" does not count as inst and both end up in the
    // list.
    QTest::newRow("letter case counts") << APIEndpoint::data << QueryItems{{"Inst", "GC"}}
                                        << O("MGC") << QueryItems{{"Inst", "GC"}, {"inst", "MGC"}};
}

void TestAPIRequest::instQuery() {
    QFETCH(APIEndpoint, endpoint);
    QFETCH(QueryItems, items);
    QFETCH(std::optional<QString>, code);
    QFETCH(QueryItems, expected);
    QCOMPARE(addInstQuery(endpoint, items, code), expected);
}

// Raw texts are matched exactly: another letter case, an empty text or a trailing slash gives
// std::nullopt instead of a near match.
void TestAPIRequest::rawTexts() {
    QCOMPARE(instrumentChoiceFromRaw(u"MGC"), InstrumentChoice::mgc);
    QCOMPARE(instrumentChoiceFromRaw(u"mgc"), std::nullopt);
    QCOMPARE(instrumentChoiceFromRaw(u""), std::nullopt);
    QCOMPARE(instrumentChoiceFromRaw(u"All"), std::nullopt);
    // The title is what the user reads and can differ from the raw text, so it is no substitute
    // for it when a choice is stored or parsed.
    QCOMPARE(title(InstrumentChoice::all), QStringLiteral("Все"));
    QCOMPARE(title(InstrumentChoice::mgc), QStringLiteral("MGC"));
    QCOMPARE(tokenHeaderFromRaw(u"X-Api-Token"), TokenHeader::xApiToken);
    QCOMPARE(tokenHeaderFromRaw(u"x-api-token"), std::nullopt);
    // Each endpoint must come back from its own raw text; two endpoints sharing one path would
    // fail here.
    for (APIEndpoint e : allAPIEndpoints)
        QCOMPARE(apiEndpointFromRaw(raw(e)), e);
    QCOMPARE(apiEndpointFromRaw(u"/api/data/"), std::nullopt);
    QCOMPARE(raw(APIEndpoint::journalDays), QStringLiteral("/api/journal-days"));
}

// No application object is created, as nothing in these tests waits for events.
QTEST_APPLESS_MAIN(TestAPIRequest)
#include "tst_apirequest.moc"

/*
 * Checks that the API client decodes each endpoint's answer into its payload type, or reports a
 * decoding error the user can read. A table row names a payload and a body; outcome() turns the
 * name into a type and endpoint, and fetchAs() runs one request against a fake transport and
 * returns the result as text. The rows check only success or failure, while decodedValues() also
 * looks at the values that come out.
 */
#include "client/apiclient.h"
#include "faketransport.h"
#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/infodata.h"
#include "model/journaldays.h"
#include "model/jsonvalue.h"
#include "model/logfile.h"
#include "model/marketsdata.h"
#include "model/positionsnapshot.h"

#include <QTest>

namespace {

// Fetches one answer as T through the client and reports "ok" or the error's user text.
template <typename T>
QString fetchAs(APIEndpoint endpoint, const QByteArray& body, T* payload = nullptr) {
    FakeTransport transport;
    APIClient client(transport);
    APIConfig config;
    config.baseURL = QUrl("https://dash.example");
    // Stays as it is if the callback never runs, so a lost answer fails the test instead of
    // passing as "ok".
    QString outcome = QStringLiteral("no result");
    client.fetch<T>(endpoint, config, {}, false, [&](const FetchResult<T>& result) {
        if (const auto* error = std::get_if<APIError>(&result)) {
            outcome = error->errorDescription();
            return;
        }
        if (const auto* fetched = std::get_if<Fetched<T>>(&result); fetched && payload)
            *payload = fetched->payload;
        outcome = QStringLiteral("ok");
    });
    // The request waits in the fake transport until it is answered here. The callback writes to
    // locals by reference, so it has to run before this function returns.
    transport.answerOldest(FakeTransport::json(body));
    return outcome;
}

// The payload type is a template argument fixed at compile time, so a table row can only carry a
// name, which is matched to its type here.
QString outcome(const QString& payload, const QByteArray& body) {
    if (payload == "data")
        return fetchAs<DashboardData>(APIEndpoint::data, body);
    if (payload == "files")
        return fetchAs<std::vector<LogFile>>(APIEndpoint::files, body);
    if (payload == "journalDays")
        return fetchAs<JournalDays>(APIEndpoint::journalDays, body);
    if (payload == "position")
        return fetchAs<PositionSnapshot>(APIEndpoint::position, body);
    if (payload == "markets")
        return fetchAs<MarketsData>(APIEndpoint::markets, body);
    if (payload == "telegram")
        return fetchAs<JSONValue>(APIEndpoint::telegram, body);
    if (payload == "info")
        return fetchAs<InfoData>(APIEndpoint::info, body);
    if (payload == "bars")
        return fetchAs<BarsPayload>(APIEndpoint::bars, body);
    // Neither "ok" nor a decoding error, so a misspelt name fails the row whichever result it
    // expects.
    return QStringLiteral("unknown payload");
}

// Must equal the start of the client's decoding error text, letter for letter.
const QString decodingPrefix = QStringLiteral("Не удалось разобрать ответ сервера: ");

} // namespace

class TestPayloadFetch : public QObject {
    Q_OBJECT
private slots:
    void eachPayload_data();
    void eachPayload();
    void decodedValues();
};

void TestPayloadFetch::eachPayload_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    // These payloads accept an empty object, so none of their members is required, and refuse an
    // array. The other three accept different shapes and get rows of their own.
    const char* objects[] = {"data", "journalDays", "position", "markets", "info"};
    for (const char* p : objects) {
        QTest::addRow("%s object", p) << QString(p) << QByteArray("{}") << true;
        QTest::addRow("%s array", p) << QString(p) << QByteArray("[1]") << false;
    }
    QTest::newRow("files list") << "files" << QByteArray(R"([{"name":"a.csv","size":3}])") << true;
    QTest::newRow("files object") << "files" << QByteArray("{}") << false;
    // One bad element fails the whole list. The cause is the size given as text, not the absent
    // name, since decodedValues() decodes an empty element.
    QTest::newRow("files with a wrong element")
        << "files" << QByteArray(R"([{"size":"3"}])") << false;
    QTest::newRow("markets wrong value") << "markets" << QByteArray(R"({"nowMs":"x"})") << false;
    QTest::newRow("telegram object") << "telegram" << QByteArray(R"({"ok":true})") << true;
    QTest::newRow("telegram scalar") << "telegram" << QByteArray("42") << true;
    QTest::newRow("bars anything") << "bars" << QByteArray("[]") << true;
    // Even the payloads that take any JSON shape must refuse text that is not JSON.
    for (const char* p : {"data", "telegram", "bars"})
        QTest::addRow("%s not JSON", p) << QString(p) << QByteArray("{oops") << false;
}

void TestPayloadFetch::eachPayload() {
    QFETCH(QString, payload);
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    const QString result = outcome(payload, body);
    // A failure must also carry some detail after the prefix; the bare prefix is not enough.
    if (decodes)
        QCOMPARE(result, QStringLiteral("ok"));
    else
        QVERIFY2(result.startsWith(decodingPrefix) && result.size() > decodingPrefix.size(),
                 qPrintable(result));
}

void TestPayloadFetch::decodedValues() {
    JSONValue status;
    // QCOMPARE leaves the test on a mismatch, so the member is dereferenced below only after a
    // successful fetch.
    QCOMPARE(fetchAs<JSONValue>(APIEndpoint::telegram, R"({"dropped": 12})", &status), "ok");
    QCOMPARE(status.member(u"dropped")->number(), 12.0);

    std::vector<LogFile> files;
    QCOMPARE(fetchAs<std::vector<LogFile>>(APIEndpoint::files, R"([{"name":"d.csv"},{}])", &files),
             "ok");
    // The empty object counts as a file too: it is neither skipped nor an error.
    QCOMPARE(files.size(), 2u);
    QCOMPARE(files.front().name, QStringLiteral("d.csv"));
}

QTEST_GUILESS_MAIN(TestPayloadFetch)
#include "tst_payloadfetch.moc"

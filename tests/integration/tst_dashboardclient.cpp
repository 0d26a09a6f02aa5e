// The real dashboard client (APIClient over QtHttpTransport) against the demo dashboard over
// HTTPS on 127.0.0.1, trusting only the certificate the server printed.
#include "client/apiclient.h"
#include "client/instrumentchoice.h"
#include "client/qthttptransport.h"
#include "demodashboardprocess.h"
#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/infodata.h"
#include "model/journaldays.h"
#include "model/jsonvalue.h"
#include "model/logfile.h"
#include "model/marketsdata.h"
#include "model/positionsnapshot.h"
#include "model/servertime.h"

#include <QDateTime>
#include <QEventLoop>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

// The test tables carry their values in QVariant, so the types used as columns must be declared as
// metatypes.
Q_DECLARE_METATYPE(APIEndpoint)
Q_DECLARE_METATYPE(QueryItems)
Q_DECLARE_METATYPE(TokenHeader)
Q_DECLARE_METATYPE(APIError)

namespace {

// The transport ends every exchange within its own 30 s limit; this only keeps a hang from
// blocking the whole run.
constexpr int fetchGuardMs = 40000;

// Turns the callback-style fetch into a blocking call. A local event loop keeps the network
// running until the callback stores the result and quits the loop, or until the guard timer does.
// Callers get either kind of ending as a FetchResult, so a hang reads as a network error in the
// test's output.
template <typename T>
FetchResult<T> fetchNow(APIClient& client, APIEndpoint endpoint, const APIConfig& config,
                        const QueryItems& items, bool conditional = false) {
    std::optional<FetchResult<T>> result;
    QEventLoop loop;
    // The callback refers to result and loop, both local to this call, so the request must not
    // stay active after the return.
    const auto id = client.fetch<T>(endpoint, config, items, conditional, [&](FetchResult<T> r) {
        result.emplace(std::move(r));
        loop.quit();
    });
    // With the loop as its context object, the timer cannot fire once the loop is gone.
    QTimer::singleShot(fetchGuardMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Both the answer and the guard end the loop; an empty result tells that it was the guard.
    if (!result) {
        client.cancel(id);
        return APIError::network(QStringLiteral("(test) the fetch never completed"));
    }
    return std::move(*result);
}

// Null stands for an error and for an unchanged answer alike. The pointer leads into the given
// result, which must therefore outlive it: the tests keep each result in a named variable before
// asking for its payload.
template <typename T> const T* payloadOf(const FetchResult<T>& result) {
    const auto* fetched = std::get_if<Fetched<T>>(&result);
    return fetched ? &fetched->payload : nullptr;
}

// What came back, for failure messages.
template <typename T> QByteArray describe(const FetchResult<T>& result) {
    if (const auto* error = std::get_if<APIError>(&result))
        return error->errorDescription().toUtf8();
    return std::holds_alternative<FetchUnchanged>(result) ? "unchanged" : "decoded";
}

// The error of one fetch of the endpoint's own payload type, or none when it succeeded.
template <typename T>
std::optional<APIError> errorOf(APIClient& client, APIEndpoint endpoint, const APIConfig& config,
                                const QueryItems& items) {
    // The request goes out without a condition. Whatever is not an APIError counts as a success
    // here.
    const FetchResult<T> result = fetchNow<T>(client, endpoint, config, items);
    if (const auto* error = std::get_if<APIError>(&result))
        return *error;
    return std::nullopt;
}

// Picks the payload type for an endpoint known only at run time, since fetch() needs it as a
// template argument. This lets one table-driven test cover endpoints whose answers decode into
// different types. A new endpoint needs its case here.
std::optional<APIError> fetchError(APIClient& client, APIEndpoint endpoint, const APIConfig& config,
                                   const QueryItems& items) {
    switch (endpoint) {
    case APIEndpoint::data:
        return errorOf<DashboardData>(client, endpoint, config, items);
    case APIEndpoint::markets:
        return errorOf<MarketsData>(client, endpoint, config, items);
    case APIEndpoint::info:
        return errorOf<InfoData>(client, endpoint, config, items);
    case APIEndpoint::telegram:
        return errorOf<JSONValue>(client, endpoint, config, items);
    case APIEndpoint::journalDays:
        return errorOf<JournalDays>(client, endpoint, config, items);
    case APIEndpoint::position:
        return errorOf<PositionSnapshot>(client, endpoint, config, items);
    case APIEndpoint::files:
        return errorOf<std::vector<LogFile>>(client, endpoint, config, items);
    case APIEndpoint::bars:
        return errorOf<BarsPayload>(client, endpoint, config, items);
    }
    // No case matched. The callers require an error, so this value fails their test instead of
    // passing unnoticed.
    return std::nullopt;
}

// Address and token come from the given server, so the result is an accepted login unless a test
// changes it afterwards. The instrument decides whose data the requests name.
APIConfig configFor(const DemoDashboardProcess& server, const QString& inst,
                    TokenHeader header = TokenHeader::authorizationBearer) {
    APIConfig config;
    config.baseURL = server.baseURL();
    config.token = server.token();
    config.tokenHeader = header;
    config.inst = inst;
    return config;
}

// The demo runs its clock at real speed: its times must read as now.
bool isAboutNow(const std::optional<QString>& serverStamp) {
    // A stamp that does not parse counts as wrong. The distance is taken in both directions: 90 s
    // behind passes, 150 s ahead does not.
    const auto stamp = parseStamp(serverStamp);
    return stamp && std::abs(stamp->secsTo(QDateTime::currentDateTimeUtc())) < 120;
}

} // namespace

// Lets a failed comparison of errors print both sides.
char* toString(const APIError& error) {
    // Qt Test releases the returned text with delete[], which matches how qstrdup() allocates it.
    return qstrdup(error.errorDescription().toUtf8().constData());
}

// Checks decoding, authentication, conditional requests and failures with real answers. Each slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
// Servers and the shared transport live for the whole run because starting them is slow; the
// client is replaced between tests so that remembered ETags do not leak from one into the next.
class TestDashboardClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void dayData_data();
    void dayData();
    void journalAnswers_data();
    void journalAnswers();
    void position_data();
    void position();
    void bars_data();
    void bars();
    void sharedAnswers();
    void conditionalRequestYieldsUnchanged();
    void failures_data();
    void failures();
    void brokenAnswersFailDecoding_data();
    void brokenAnswersFailDecoding();
    void emptyBotDecodes();

private:
    // One server per scenario (with its options), started on first use and kept to the end.
    DemoDashboardProcess* server(const QString& scenario, const QStringList& extra = {});
    // A client of its own (a fresh ETag table) over the shared trusting transport.
    APIClient& freshClient();

    // The key is the scenario followed by its options, so "slow" with a delay and "slow" without
    // one would be two processes.
    std::map<QStringList, std::unique_ptr<DemoDashboardProcess>> m_servers;
    std::unique_ptr<QtHttpTransport> m_transport;
    // Declared after the transport it works over, so it is also destroyed before it.
    std::unique_ptr<APIClient> m_client;
};

// Hands out the running server for this scenario and these options, starting it on the first call.
// Null means that it could not be started or its certificate could not be added; callers check
// this before using the pointer. The map keeps ownership.
DemoDashboardProcess* TestDashboardClient::server(const QString& scenario,
                                                  const QStringList& extra) {
    const QStringList key = QStringList{scenario} + extra;
    // References into a std::map stay valid when other entries are added, so the slot can be
    // filled further down.
    auto& slot = m_servers[key];
    if (!slot) {
        auto started = std::make_unique<DemoDashboardProcess>();
        if (!started->start(scenario, extra)) {
            qWarning("demo dashboard %s: %s", qPrintable(key.join(' ')),
                     qPrintable(started->errorString()));
            return nullptr;
        }
        // Every server writes its own CA; the shared transport trusts each of them.
        if (m_transport && !m_transport->trustExtraCaFile(started->caPath()))
            return nullptr;
        // Stored only after both steps worked. On the early returns the local owner destroys the
        // process object, which stops the server, and a later call tries again.
        slot = std::move(started);
    }
    return slot.get();
}

// Replacing the client ends the life of the previous one, so a reference from an earlier call must
// not be used after this. The tests call it once each and keep the reference. The transport must
// exist by then.
APIClient& TestDashboardClient::freshClient() {
    m_client = std::make_unique<APIClient>(*m_transport);
    return *m_client;
}

void TestDashboardClient::initTestCase() {
    // The transport comes first because server() adds a certificate only to a transport that is
    // already there. A failure here makes Qt Test skip the test functions.
    m_transport = std::make_unique<QtHttpTransport>();
    QVERIFY(server("normal"));
}

void TestDashboardClient::cleanupTestCase() {
    // The client goes before the transport it refers to, and both go before the servers are
    // stopped.
    m_client.reset();
    m_transport.reset();
    // stop() is true only for a normal end with exit code 0, so a server that crashed unnoticed
    // during the run fails here.
    for (auto& [key, process] : m_servers)
        QVERIFY2(process->stop(), qPrintable(key.join(' ')));
}

// The four rows are crossed: each instrument is asked for in the full and the narrow form, and
// each token header meets both instruments and both forms. A fault tied to one of the three
// choices thus shows in two rows.
void TestDashboardClient::dayData_data() {
    QTest::addColumn<QString>("inst");
    QTest::addColumn<TokenHeader>("header");
    QTest::addColumn<bool>("lite");
    QTest::newRow("GC full") << "GC" << TokenHeader::authorizationBearer << false;
    QTest::newRow("MGC full, X-Api-Token") << "MGC" << TokenHeader::xApiToken << false;
    QTest::newRow("GC narrow") << "GC" << TokenHeader::xApiToken << true;
    QTest::newRow("MGC narrow") << "MGC" << TokenHeader::authorizationBearer << true;
}

void TestDashboardClient::dayData() {
    QFETCH(QString, inst);
    QFETCH(TokenHeader, header);
    QFETCH(bool, lite);
    DemoDashboardProcess* demo = server("normal");
    QVERIFY(demo);
    // The narrow form is chosen by a query item alone; endpoint and payload type stay the same.
    const QueryItems items = lite ? QueryItems{{"lite", "1"}} : QueryItems{};
    const auto result = fetchNow<DashboardData>(freshClient(), APIEndpoint::data,
                                                configFor(*demo, inst, header), items);
    const DashboardData* d = payloadOf(result);
    QVERIFY2(d, describe(result));
    // The undecoded body travels with the payload, and a day answer is a JSON object.
    QVERIFY(std::get<Fetched<DashboardData>>(result).body.startsWith('{'));

    // The fallback "-" matches no instrument, so a missing value fails the comparison and shows in
    // the message instead of an empty optional being read.
    QCOMPARE(d->instrument.value_or("-"), inst);
    QVERIFY(d->live);
    QCOMPARE(d->live->instrument.value_or("-"), inst);
    // The fallback is the opposite of the expected value: a missing flag becomes true and fails,
    // where value_or(false) would hide it.
    QCOMPARE(d->empty.value_or(true), false);
    QVERIFY(isAboutNow(d->nowUtc));
    // Strict nested records lose their key whole on one rejected value: all must be there.
    QVERIFY(d->trades && !d->trades->empty());
    // The day's signals are empty over a weekend (the trading day is then Monday's), so only
    // their presence is required: a rejected signal would have dropped the key.
    QVERIFY(d->signals_);
    QVERIFY(d->alarms);
    QVERIFY(d->stats && d->stats->allTimeTrades);
    QVERIFY(d->limits);
    QVERIFY(d->levels);
    QVERIFY(d->cards);
    QVERIFY(d->account && d->account->id);
    QVERIFY(d->recon);
    QVERIFY(d->guard_);
    QVERIFY(d->tradingDay);

    // A first narrow request names no earlier answer, so the feed comes with it.
    QVERIFY(d->feed && !d->feed->empty());
    QVERIFY(d->feedCounts && !d->feedCounts->empty());
    // The two forms differ in the file list: the narrow one leaves it out, the full one has it and
    // names its first entry as the current file.
    if (lite) {
        QVERIFY(!d->files);
    } else {
        QVERIFY(d->files && !d->files->empty());
        QVERIFY(d->file && d->file == d->files->front().name);
    }
}

void TestDashboardClient::journalAnswers_data() {
    QTest::addColumn<QString>("inst");
    QTest::newRow("GC") << "GC";
    QTest::newRow("MGC") << "MGC";
}

// Reads the journal through several endpoints and holds the answers against each other: the runs
// of the days must be listed files, the day counts must add up to the total, and the summary must
// be of the file that was asked for.
void TestDashboardClient::journalAnswers() {
    QFETCH(QString, inst);
    DemoDashboardProcess* demo = server("normal");
    QVERIFY(demo);
    APIClient& client = freshClient();
    const APIConfig config = configFor(*demo, inst);

    const auto filesResult = fetchNow<std::vector<LogFile>>(client, APIEndpoint::files, config, {});
    const auto* files = payloadOf(filesResult);
    QVERIFY2(files, describe(filesResult));
    // Two entries are needed because the summary request further down uses the second one.
    QVERIFY(files->size() >= 2);
    QSet<QString> names;
    for (const LogFile& file : *files) {
        // The name is tested for presence first; && stops there, so an empty optional is never
        // dereferenced.
        QVERIFY(file.name && file.name->startsWith("decisions_") && file.name->endsWith(".csv"));
        QVERIFY(file.size && *file.size > 0);
        QVERIFY(parseStamp(file.modifiedUtc));
        names.insert(*file.name);
    }

    const auto daysResult = fetchNow<JournalDays>(client, APIEndpoint::journalDays, config, {});
    const auto* days = payloadOf(daysResult);
    QVERIFY2(days, describe(daysResult));
    QVERIFY(days->days && !days->days->empty());
    // A total above zero keeps the later sum from agreeing just because both sides are empty.
    QVERIFY(days->totals && days->totals->trades && *days->totals->trades > 0);
    qint64 trades = 0;
    for (const JournalDay& day : *days->days) {
        QVERIFY(day.date);
        QVERIFY(day.runs && !day.runs->empty());
        // Every run of the journal is one of the listed files.
        for (const JournalRun& run : *day.runs)
            QVERIFY2(run.name && names.contains(*run.name), qPrintable(run.name.value_or("-")));
        // A day without a count adds nothing: counts of 3, none and 2 need a total of 5.
        trades += day.trades.value_or(0);
    }
    QCOMPARE(trades, *days->totals->trades);

    // The summary of an older journal file, named in a query item.
    const QString older = *(*files)[1].name;
    // The answer must repeat the requested name and say that it is not the latest file, which
    // shows that the query item was obeyed and not answered with the current summary.
    const auto summaryResult =
        fetchNow<DashboardData>(client, APIEndpoint::data, config, {{"file", older}});
    const auto* summary = payloadOf(summaryResult);
    QVERIFY2(summary, describe(summaryResult));
    QCOMPARE(summary->file.value_or("-"), older);
    QCOMPARE(summary->isLatest.value_or(true), false);
    QCOMPARE(summary->instrument.value_or("-"), inst);

    const auto telegramResult = fetchNow<JSONValue>(client, APIEndpoint::telegram, config, {});
    const auto* telegram = payloadOf(telegramResult);
    QVERIFY2(telegram, describe(telegramResult));
    // This answer has no record type of its own here, so its members are looked up by name and
    // checked for their kind before use.
    QCOMPARE(telegram->kind(), JSONValue::Kind::Object);
    const auto journal = telegram->member(u"file");
    QVERIFY(journal && journal->string());
    // The journal path uses backslashes. Looking for the instrument with a separator on both sides
    // matters: a plain "GC" would also be found in a path of "MGC", while "\GC\" is not.
    QVERIFY(journal->string()->contains("\\" + inst + "\\"));
}

void TestDashboardClient::position_data() {
    QTest::addColumn<QString>("inst");
    QTest::addColumn<TokenHeader>("header");
    QTest::newRow("GC") << "GC" << TokenHeader::authorizationBearer;
    QTest::newRow("MGC, X-Api-Token") << "MGC" << TokenHeader::xApiToken;
}

// Both requests use the same client and configuration, so token header and instrument are the same
// when the two accounts are compared.
void TestDashboardClient::position() {
    QFETCH(QString, inst);
    QFETCH(TokenHeader, header);
    DemoDashboardProcess* demo = server("normal");
    QVERIFY(demo);
    APIClient& client = freshClient();
    const APIConfig config = configFor(*demo, inst, header);

    const auto result = fetchNow<PositionSnapshot>(client, APIEndpoint::position, config, {});
    const auto* p = payloadOf(result);
    QVERIFY2(p, describe(result));
    QVERIFY(isAboutNow(p->nowUtc));
    QVERIFY(p->price && *p->price > 0);
    QVERIFY(p->cPos && p->volume);
    // cPos carries a sign and volume does not: -2 goes with 2, and 0 with 0.
    QCOMPARE(std::abs(*p->cPos), *p->volume);

    // The snapshot belongs to the chosen instrument's bot: the same account as its day data.
    const auto dayResult = fetchNow<DashboardData>(client, APIEndpoint::data, config, {});
    const auto* day = payloadOf(dayResult);
    QVERIFY2(day, describe(dayResult));
    QCOMPARE(day->instrument.value_or("-"), inst);
    // Checked before the comparison, which dereferences the id.
    QVERIFY(day->account && day->account->id);
    QCOMPARE(p->account.value_or("-"), *day->account->id);
}

void TestDashboardClient::bars_data() {
    QTest::addColumn<QString>("inst");
    QTest::addColumn<int>("limit");
    QTest::newRow("GC, 20") << "GC" << 20;
    QTest::newRow("MGC, 1") << "MGC" << 1;
    // One-minute bars over 24 hours: 24 x 60 = 1440.
    QTest::newRow("MGC, a full day") << "MGC" << 1440;
}

void TestDashboardClient::bars() {
    QFETCH(QString, inst);
    QFETCH(int, limit);
    DemoDashboardProcess* demo = server("normal");
    QVERIFY(demo);
    const QueryItems items{{"tf", "1m"}, {"limit", QString::number(limit)}};
    const auto result =
        fetchNow<BarsPayload>(freshClient(), APIEndpoint::bars, configFor(*demo, inst), items);
    const auto* payload = payloadOf(result);
    QVERIFY2(payload, describe(result));
    // The count must match exactly, neither cut short nor padded.
    QCOMPARE(payload->bars.size(), std::size_t(limit));
    // Taken after the answer has arrived, so a bar that began while the request was under way does
    // not count as lying in the future.
    const double now = double(QDateTime::currentSecsSinceEpoch());
    for (std::size_t i = 0; i < payload->bars.size(); ++i) {
        const Bar& bar = payload->bars[i];
        QVERIFY(bar.t <= now);
        QVERIFY(bar.vKnown);
        QVERIFY(bar.delta());
        // Times must rise strictly, so a repeated bar fails as well as a misplaced one. The first
        // bar has no predecessor; with a limit of 1 this check does not run.
        if (i > 0)
            QVERIFY(bar.t > payload->bars[i - 1].t);
    }
    QVERIFY(payload->trendAway && payload->trendAway->on);
    QVERIFY(payload->atr);
}

void TestDashboardClient::sharedAnswers() {
    DemoDashboardProcess* demo = server("normal");
    QVERIFY(demo);
    APIClient& client = freshClient();
    const APIConfig config = configFor(*demo, "MGC");

    const auto marketsResult = fetchNow<MarketsData>(client, APIEndpoint::markets, config, {});
    const auto* markets = payloadOf(marketsResult);
    QVERIFY2(markets, describe(marketsResult));
    QVERIFY(markets->nowMs);
    // Both sides are in milliseconds: 120000 is the same two minutes that isAboutNow() allows. A
    // clock 45 s off gives 45000 and passes.
    QVERIFY(std::abs(*markets->nowMs - QDateTime::currentMSecsSinceEpoch()) < 120000);
    QVERIFY(markets->rows && !markets->rows->empty());
    // One row with this key is enough; its position in the list does not matter.
    QVERIFY(std::any_of(markets->rows->cbegin(), markets->rows->cend(),
                        [](const MarketRow& row) { return row.key == QStringLiteral("globex"); }));
    QVERIFY(markets->globexOpen);

    const auto infoResult = fetchNow<InfoData>(client, APIEndpoint::info, config, {});
    const auto* info = payloadOf(infoResult);
    QVERIFY2(info, describe(infoResult));
    // Each block is dropped silently when its strict rules reject it.
    QVERIFY(info->calendar && info->calendar->items);
    QVERIFY(info->news && info->news->items);
    QVERIFY(info->background);
}

// Follows an ETag through its life: the first answer stores it, a conditional repeat is answered
// with "unchanged" and keeps it, and an unconditional repeat brings the full list again. One
// client is used throughout, because the tags are kept per client.
void TestDashboardClient::conditionalRequestYieldsUnchanged() {
    DemoDashboardProcess* demo = server("normal");
    QVERIFY(demo);
    APIClient& client = freshClient();
    const APIConfig config = configFor(*demo, "GC");
    // The tag is looked up by path and query. The instrument belongs to the key although no query
    // items are passed below: it comes from the configuration.
    const QString key = QStringLiteral("/api/files?inst=GC");
    using Files = std::vector<LogFile>;

    // Nothing stored yet: a conditional request is a plain one.
    const auto first = fetchNow<Files>(client, APIEndpoint::files, config, {}, true);
    QVERIFY2(payloadOf(first), describe(first));
    QVERIFY(client.etag(key));

    // The list changes only when the bot writes its journal; retry if it just did.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Read anew in every round, since a changed list has stored a new tag.
        const std::optional<QString> sent = client.etag(key);
        // The tag is kept with its quotes, as HTTP writes it.
        QVERIFY(sent && sent->startsWith('"'));
        const auto again = fetchNow<Files>(client, APIEndpoint::files, config, {}, true);
        // A full answer with a new tag means that the list really changed, so the round is
        // repeated. A full answer with the same tag is not excused: it falls through to the next
        // check and fails there.
        if (payloadOf(again) && client.etag(key) != sent)
            continue;
        QVERIFY2(std::holds_alternative<FetchUnchanged>(again), describe(again));
        QCOMPARE(client.etag(key), sent);

        // Without the condition the same resource comes back whole.
        const auto plain = fetchNow<Files>(client, APIEndpoint::files, config, {});
        QVERIFY2(payloadOf(plain), describe(plain));
        QVERIFY(!payloadOf(plain)->empty());
        return;
    }
    QFAIL("the file list kept changing");
}

// Each row names a server, a request and the expected outcome twice: as an error value and as the
// text a user would read. Endpoints vary between the rows, so the error handling is not tried on
// one kind of answer only.
void TestDashboardClient::failures_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<APIEndpoint>("endpoint");
    QTest::addColumn<QueryItems>("items");
    QTest::addColumn<QString>("token"); // "right", "wrong" or "none"
    QTest::addColumn<bool>("trustCa");
    QTest::addColumn<APIError>("error");
    QTest::addColumn<QString>("text");

    // Two rows share this opening and add their own ending, one for a redirect and one for a login
    // page.
    const QString cfAccess =
        "Доступ закрыт Cloudflare Access — нужен service token или bypass для /api/*";
    const QString unauthorized = "HTTP 401: неверный или отсутствующий read-only токен. "
                                 "Проверьте токен во вкладке «Настройки».";

    // The right token is sent and still refused by the scenario. The next two rows reach the same
    // error on a normal server with a wrong token and with none.
    QTest::newRow("refused by the server")
        << "unauthorized" << QStringList{} << APIEndpoint::data << QueryItems{} << "right" << true
        << APIError::unauthorized() << unauthorized;
    QTest::newRow("wrong token") << "normal" << QStringList{} << APIEndpoint::position
                                 << QueryItems{} << "wrong" << true << APIError::unauthorized()
                                 << unauthorized;
    QTest::newRow("no token") << "normal" << QStringList{} << APIEndpoint::markets << QueryItems{}
                              << "none" << true << APIError::unauthorized() << unauthorized;
    // A 403 has an error and a text of its own, apart from the 401 rows, because it points to
    // another cause than a bad token.
    QTest::newRow("forbidden")
        << "forbidden" << QStringList{} << APIEndpoint::markets << QueryItems{} << "right" << true
        << APIError::forbidden()
        << "HTTP 403: запрос запрещён. Токен принимается только для GET /api/*; если токен "
           "верный — доступ закрыт на краю (Cloudflare Access).";
    // The redirect itself is the expected error, and its host name is carried in the error and
    // repeated in the text.
    QTest::newRow("redirect to the login host")
        << "redirect" << QStringList{} << APIEndpoint::data << QueryItems{{"lite", "1"}} << "right"
        << true << APIError::redirected(QStringLiteral("quillowmarsten-demo.cloudflareaccess.com"))
        << cfAccess + " (перенаправление на quillowmarsten-demo.cloudflareaccess.com). См. "
                      "CLOUDFLARE-ACCESS.md.";
    // A page in place of data must be recognised as a login page before it is reported as JSON
    // that does not decode.
    QTest::newRow("login page") << "login-page" << QStringList{} << APIEndpoint::journalDays
                                << QueryItems{} << "right" << true << APIError::accessLogin()
                                << cfAccess + ". Сервер вернул страницу входа вместо данных.";
    // Status codes without a special meaning keep their number in a general HTTP error, as 404
    // does here and 400 in the next row.
    QTest::newRow("no position") << "no-position" << QStringList{} << APIEndpoint::position
                                 << QueryItems{} << "right" << true << APIError::http(404)
                                 << "Сервер ответил ошибкой HTTP 404.";
    QTest::newRow("no narrow form")
        << "no-lite" << QStringList{} << APIEndpoint::data << QueryItems{{"lite", "1"}} << "right"
        << true << APIError::http(400) << "Сервер ответил ошибкой HTTP 400.";
    // The position request has the client's shortest time-out (5 s).
    QTest::newRow("slow answer times out")
        << "slow" << QStringList{"--delay-ms", "12000"} << APIEndpoint::position << QueryItems{}
        << "right" << true << APIError::network("превышено время ожидания ответа")
        << "Нет связи с сервером: превышено время ожидания ответа";
    // Scenario and token are those of a working request; the missing trust alone must break it,
    // and as a network error, since no HTTP answer is expected.
    QTest::newRow("certificate not trusted")
        << "normal" << QStringList{} << APIEndpoint::markets << QueryItems{} << "right" << false
        << APIError::network("сертификат дашборда не является доверенным")
        << "Нет связи с сервером: сертификат дашборда не является доверенным";
}

void TestDashboardClient::failures() {
    QFETCH(QString, scenario);
    QFETCH(QStringList, options);
    QFETCH(APIEndpoint, endpoint);
    QFETCH(QueryItems, items);
    QFETCH(QString, token);
    QFETCH(bool, trustCa);
    QFETCH(APIError, error);
    QFETCH(QString, text);

    // The options are part of the lookup, so the delayed server is not shared with rows that need
    // quick answers.
    DemoDashboardProcess* demo = server(scenario, options);
    QVERIFY(demo);
    APIConfig config = configFor(*demo, "GC");
    // configFor() has already set the right token, so "right" needs no branch. For "none" the
    // value is removed altogether, which is not the same as an empty token.
    if (token == "wrong")
        config.token = QStringLiteral("not-") + demo->token();
    else if (token == "none")
        config.token.reset();

    // A transport of its own: Qt remembers a host's TLS verdict per manager.
    QtHttpTransport transport;
    // server() has made the shared transport trust this certificate, but this one knows nothing of
    // it until told. Leaving the step out is what the untrusted row relies on.
    if (trustCa)
        QVERIFY(transport.trustExtraCaFile(demo->caPath()));
    APIClient client(transport);
    const std::optional<APIError> got = fetchError(client, endpoint, config, items);
    QVERIFY2(got, "the fetch succeeded");
    // The error is compared first, then its wording, so a message tells whether the classification
    // or just the text is off.
    QCOMPARE(*got, error);
    QCOMPARE(got->errorDescription(), text);
}

// The rows come from the list of endpoints itself, so an endpoint added there is tested here
// without a new line.
void TestDashboardClient::brokenAnswersFailDecoding_data() {
    QTest::addColumn<APIEndpoint>("endpoint");
    QTest::addColumn<QueryItems>("items");
    for (const APIEndpoint endpoint : allAPIEndpoints) {
        // Bars are asked for with an interval and a count, as in bars(); the other endpoints need
        // no items here.
        const QueryItems items = endpoint == APIEndpoint::bars
                                     ? QueryItems{{"tf", "1m"}, {"limit", "30"}}
                                     : QueryItems{};
        QTest::newRow(qPrintable(raw(endpoint))) << endpoint << items;
    }
}

// A damaged answer must end as a decoding error for every payload type. It must not pass as a
// partly filled record, and it must not leave a tag behind that would make a later conditional
// request answer "unchanged" for data the client never had.
void TestDashboardClient::brokenAnswersFailDecoding() {
    QFETCH(APIEndpoint, endpoint);
    QFETCH(QueryItems, items);
    DemoDashboardProcess* demo = server("broken-json");
    QVERIFY(demo);
    APIClient& client = freshClient();
    const std::optional<APIError> got =
        fetchError(client, endpoint, configFor(*demo, "MGC"), items);
    QVERIFY2(got, "a half answer decoded");
    QCOMPARE(got->kind, APIError::Kind::decoding);
    // The detail differs by payload type, so it is only bounded: present, not empty and at most
    // 200 characters.
    QVERIFY(got->text && !got->text->isEmpty() && got->text->size() <= 200);
    // The user's text is a fixed beginning followed by that same detail.
    QCOMPARE(got->errorDescription(), "Не удалось разобрать ответ сервера: " + *got->text);
    // Nothing of a failed answer is remembered.
    QVERIFY(!client.etag(APIClient::cacheKey(endpoint, addInstQuery(endpoint, items, "MGC"))));
}

// A bot that has written nothing yet is a valid state, not a failure: all five requests must
// decode. What is missing shows either as an absent key or as an empty list, and the checks keep
// the two apart.
void TestDashboardClient::emptyBotDecodes() {
    DemoDashboardProcess* demo = server("empty");
    QVERIFY(demo);
    APIClient& client = freshClient();
    const APIConfig config = configFor(*demo, "GC");

    const auto dayResult = fetchNow<DashboardData>(client, APIEndpoint::data, config, {});
    const auto* day = payloadOf(dayResult);
    QVERIFY2(day, describe(dayResult));
    // The fallback false is the opposite of what is expected, so a missing flag fails.
    QCOMPARE(day->empty.value_or(false), true);
    QVERIFY(day->emptyReason && !day->emptyReason->isEmpty());
    // The key itself must be absent; an empty list of trades would fail here.
    QVERIFY(!day->trades);
    QVERIFY(!day->live);

    const auto filesResult = fetchNow<std::vector<LogFile>>(client, APIEndpoint::files, config, {});
    QVERIFY2(payloadOf(filesResult), describe(filesResult));
    // Here the list is present and has no entries.
    QVERIFY(payloadOf(filesResult)->empty());

    const auto daysResult = fetchNow<JournalDays>(client, APIEndpoint::journalDays, config, {});
    QVERIFY2(payloadOf(daysResult), describe(daysResult));
    // The days must be there but empty; the first half of the check guards the dereference in the
    // second.
    QVERIFY(payloadOf(daysResult)->days && payloadOf(daysResult)->days->empty());

    const auto positionResult =
        fetchNow<PositionSnapshot>(client, APIEndpoint::position, config, {});
    const auto* position = payloadOf(positionResult);
    QVERIFY2(position, describe(positionResult));
    QVERIFY(isAboutNow(position->nowUtc));
    // The snapshot still comes with a current time and merely lacks the position, unlike the
    // "no-position" scenario, which answers with a 404.
    QVERIFY(!position->cPos);

    // 240 bars are asked for and none come back, so the limit is no promise of a count when there
    // is no data.
    const auto barsResult =
        fetchNow<BarsPayload>(client, APIEndpoint::bars, config, {{"tf", "1m"}, {"limit", "240"}});
    QVERIFY2(payloadOf(barsResult), describe(barsResult));
    QVERIFY(payloadOf(barsResult)->bars.empty());
}

// Creates a QCoreApplication without a GUI, which is enough for the event loops in fetchNow(), the
// network and the child processes.
QTEST_GUILESS_MAIN(TestDashboardClient)
#include "tst_dashboardclient.moc"

/*
 * Lets a test drive a DashboardStore by hand. The store takes its clocks, scheduler, transport and
 * cache from the rig's members, and its requests wait in the fake transport until the test answers
 * or fails them by URL path. Each such call then processes pending events, so queued results are
 * delivered before it returns.
 */
#include "storerig.h"
#include "client/preferences.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

// Matches the nowUtc sent by dayData() and positionJson(), so the store's clock and the server's
// agree at the start.
const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 0), QTimeZone::utc());

} // namespace

StoreRig::StoreRig() : StoreRig(Options{}) {}

StoreRig::StoreRig(const Options& options) : timeline(start) {
    // The token must be in place before SettingsStore is built on this keychain.
    keychain.items[KeychainStore::Key::apiToken] = "tok";
    // The cache's clock stays at the start time and does not follow the timeline.
    cache = std::make_unique<DiskCache::Writer>(dir.filePath(QStringLiteral("cache")),
                                                [] { return start; });
    settings = std::make_unique<SettingsStore>(
        std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))), keychain);
    settings->setBaseURL(options.baseURL);
    settings->setPollSeconds(options.pollSeconds);
    settings->setInstrument(options.instrument);
    // Loading completes through the event loop, so events are processed here until the settings
    // are ready for begin().
    while (!settings->keychainLoaded())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    store = makeStore();
    if (options.begin)
        store->begin(settings.get());
}

StoreRig::~StoreRig() {
    // The store holds a plain pointer to the cache, so it goes first; the pending cache work is
    // then waited for.
    store.reset();
    cache->waitForDone();
}

// The lambdas capture the rig and the pointers own nothing, so the rig must outlive every store
// built from this.
StoreEnvironment StoreRig::environment() {
    StoreEnvironment env;
    env.wallClock = [this] { return timeline.wall(); };
    env.monotonic = [this] { return timeline.monotonic(); };
    env.scheduler = &timeline;
    env.transport = &transport;
    env.readMarks = &marks;
    env.cache = cache.get();
    env.haptics = &haptics;
    return env;
}

std::unique_ptr<DashboardStore> StoreRig::makeStore() {
    return std::make_unique<DashboardStore>(environment());
}

// Compares the path alone, so "/api/bars?n=5" is found under "/api/bars". The transport's order is
// kept.
QList<FakeTransport::Pending> StoreRig::pending(const QString& path) const {
    QList<FakeTransport::Pending> out;
    for (const auto& p : transport.pending())
        if (p.request.url.path() == path)
            out.append(p);
    return out;
}

int StoreRig::sentCount(const QString& path) const {
    int n = 0;
    for (const auto& request : transport.sent())
        n += request.url.path() == path;
    return n;
}

// An empty query can also mean that nothing is pending.
QUrlQuery StoreRig::pendingQuery(const QString& path) const {
    const auto list = pending(path);
    return list.isEmpty() ? QUrlQuery() : QUrlQuery(list.first().request.url);
}

bool StoreRig::answer(const QString& path, const QJsonObject& body, const QByteArray& etag) {
    return answer(path, QJsonDocument(body).toJson(QJsonDocument::Compact), etag);
}

// Answers one request, the first pending for the path; two waiting requests need two calls.
// Returns false if none waits.
bool StoreRig::answer(const QString& path, const QByteArray& body, const QByteArray& etag) {
    const auto list = pending(path);
    if (list.isEmpty())
        return false;
    const bool done = transport.answer(list.first().id, FakeTransport::json(body, etag));
    QCoreApplication::processEvents();
    return done;
}

bool StoreRig::answerStatus(const QString& path, int status) {
    const auto list = pending(path);
    if (list.isEmpty())
        return false;
    const bool done = transport.answer(
        list.first().id,
        FakeTransport::reply(status, status == 304 ? QByteArray() : QByteArray("{}"),
                             {{"Content-Type", "application/json"}}));
    QCoreApplication::processEvents();
    return done;
}

namespace {

bool failOldest(StoreRig& rig, const QString& path, TransportFailure::Kind kind) {
    const auto list = rig.pending(path);
    if (list.isEmpty())
        return false;
    const bool done = rig.transport.fail(list.first().id, TransportFailure{kind, {}});
    QCoreApplication::processEvents();
    return done;
}

} // namespace

bool StoreRig::failNetwork(const QString& path) {
    return failOldest(*this, path, TransportFailure::Kind::timeout);
}

bool StoreRig::failTooLarge(const QString& path) {
    return failOldest(*this, path, TransportFailure::Kind::tooLarge);
}

void StoreRig::answerAll() {
    // An answer may set off new requests, so the list is read afresh on each pass.
    while (!transport.pending().isEmpty()) {
        const QString path = transport.pending().first().request.url.path();
        if (path == QLatin1String("/api/data"))
            answer(path, dayData());
        else if (path == QLatin1String("/api/position"))
            answer(path, positionJson(0));
        else if (path == QLatin1String("/api/files"))
            answer(path, QByteArray("[]"));
        else if (path == QLatin1String("/api/bars"))
            answer(path, QByteArray("[]"));
        else
            answer(path, QJsonObject{});
    }
}

QJsonObject StoreRig::dayData(const QJsonObject& extra) {
    QJsonObject o{{"nowUtc", "2024-05-01 10:00:00"}, {"lastHbAgeSec", 2}};
    // Inserting replaces an existing key: an extra lastHbAgeSec of 90 overrides the 2, and nowUtc
    // stays.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject StoreRig::positionJson(qint64 cPos, const QJsonObject& extra) {
    QJsonObject o{
        {"nowUtc", "2024-05-01 10:00:00"}, {"lastHbUtc", "2024-05-01 10:00:00"}, {"cPos", cPos}};
    // Extra wins over the argument too: positionJson(0, {{"cPos", 2}}) gives 2.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

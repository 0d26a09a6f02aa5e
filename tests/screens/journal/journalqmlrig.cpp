/*
 * Runs the application over a fake transport, so that a QML test decides what the server answers
 * and when. setup() must come first, since the other methods use the rig it creates. answerAll()
 * then serves everything except run summaries, which stay pending until answerSummary() takes them
 * one at a time.
 */
#include "journalqmlrig.h"

#include "store/dashboardstore.h"
#include "tourseen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QString dataPath = QStringLiteral("/api/data");

// Day data and run summaries share one path; only a non-empty "file" in the query marks a summary.
bool namesFile(const FakeTransport::Pending& p) {
    return p.request.url.path() == dataPath &&
           !QUrlQuery(p.request.url).queryItemValue(QStringLiteral("file")).isEmpty();
}

} // namespace

JournalQmlRig::~JournalQmlRig() {
    // The global pointer is cleared first, so nobody can reach the context while it is being
    // destroyed.
    AppContext::setInstance(nullptr);
    m_context.reset();
}

void JournalQmlRig::setup() {
    // On a repeated setup the old context has to go before the store, authenticator and
    // preferences it was built on are replaced below.
    AppContext::setInstance(nullptr);
    m_context.reset();
    StoreRig::Options options;
    options.begin = false; // the root view's appearance begins the store
    m_rig = std::make_unique<StoreRig>(options);
    m_auth = std::make_unique<FakeOwnerAuthenticator>();
    m_preferences = std::make_unique<QSettings>(m_rig->dir.filePath(QStringLiteral("app.ini")),
                                                QSettings::IniFormat);
    // Written before the context is built, so it starts with the lock off and the tour seen.
    m_preferences->setValue(QStringLiteral("quilmar.appLock"), false);
    markTourSeen(*m_preferences);
    m_context =
        std::make_unique<AppContext>(*m_rig->settings, *m_rig->store, *m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
}

void JournalQmlRig::answerAll(const QString& dayJson, const QString& journalJson) {
    const QJsonObject day = StoreRig::dayData(QJsonDocument::fromJson(dayJson.toUtf8()).object());
    const QByteArray journal = journalJson.toUtf8();
    // Answers can ask for more (the day names its files, the tab its journal days).
    for (int guard = 0; guard < 500; ++guard) {
        // One request a round, copied out, because answering may change the list being walked. The
        // 500 rounds bound a scene that keeps asking.
        std::optional<FakeTransport::Pending> next;
        for (const auto& p : m_rig->transport.pending())
            if (!namesFile(p)) {
                next = p;
                break;
            }
        if (!next)
            break;
        const QString path = next->request.url.path();
        // A path not named below gets an empty object.
        QByteArray body = "{}";
        if (path == dataPath)
            body = QJsonDocument(day).toJson(QJsonDocument::Compact);
        else if (path == QLatin1String("/api/position"))
            body = QJsonDocument(StoreRig::positionJson(0)).toJson(QJsonDocument::Compact);
        else if (path == QLatin1String("/api/journal-days"))
            body = journal;
        else if (path == QLatin1String("/api/files") || path == QLatin1String("/api/bars"))
            body = "[]";
        m_rig->transport.answer(next->id, FakeTransport::json(body));
    }
}

void JournalQmlRig::advance(double seconds) {
    m_rig->advance(seconds);
}

int JournalQmlRig::pendingSummaries() const {
    int n = 0;
    for (const auto& p : m_rig->transport.pending())
        n += namesFile(p) ? 1 : 0;
    return n;
}

int JournalQmlRig::sentSummaries() const {
    int n = 0;
    for (const auto& request : m_rig->transport.sent())
        if (request.url.path() == dataPath &&
            !QUrlQuery(request.url).queryItemValue(QStringLiteral("file")).isEmpty())
            ++n;
    return n;
}

// Answers the first summary in the pending list; false when none is waiting.
bool JournalQmlRig::answerSummary(const QString& json) {
    for (const auto& p : m_rig->transport.pending())
        if (namesFile(p))
            return m_rig->transport.answer(p.id, FakeTransport::json(json.toUtf8()));
    return false;
}

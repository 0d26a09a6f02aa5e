/*
 * Builds a fresh application context over a simulated store for QML tests and publishes it as the
 * global instance. setup() must run before any other invokable call, since the members they
 * dereference start out null.
 */
#include "signalsqmlrig.h"

#include "store/dashboardstore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject dayBody(const QString& json) {
    // Text that is not a JSON object parses to an empty object and raises no error here.
    return StoreRig::dayData(QJsonDocument::fromJson(json.toUtf8()).object());
}

} // namespace

SignalsQmlRig::~SignalsQmlRig() {
    // The global pointer is cleared first, so it never refers to a destroyed context.
    AppContext::setInstance(nullptr);
    m_context.reset();
}

void SignalsQmlRig::setup() {
    AppContext::setInstance(nullptr);
    m_context.reset();
    StoreRig::Options options;
    options.begin = false; // the root view's appearance begins the store
    m_rig = std::make_unique<StoreRig>(options);
    m_auth = std::make_unique<FakeOwnerAuthenticator>();
    m_preferences = std::make_unique<QSettings>(m_rig->dir.filePath(QStringLiteral("app.ini")),
                                                QSettings::IniFormat);
    m_preferences->setValue(QStringLiteral("quilmar.appLock"), false);
    m_context =
        std::make_unique<AppContext>(*m_rig->settings, *m_rig->store, *m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
}

void SignalsQmlRig::answerAll(const QString& dayJson) {
    // Day requests are answered first, so that the caller's JSON reaches them before the general
    // answers go out.
    while (m_rig->answer(QStringLiteral("/api/data"), dayBody(dayJson))) {
    }
    m_rig->answerAll();
}

bool SignalsQmlRig::showDay(const QString& dayJson) {
    m_rig->store->refreshData();
    return m_rig->answer(QStringLiteral("/api/data"), dayBody(dayJson));
}

void SignalsQmlRig::advance(double seconds) {
    m_rig->advance(seconds);
}

QString SignalsQmlRig::tradeSheetId() const {
    const auto& sheet = m_rig->store->tradeSheet();
    return sheet ? sheet->id : QString();
}

void SignalsQmlRig::clearTradeSheet() {
    m_rig->store->setTradeSheet(std::nullopt);
}

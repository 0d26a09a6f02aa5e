/*
 * Runs the application for trade tests with the lock off, keeping in m_day the answer that data
 * requests get from answerAll(). setup() must come first: it builds the context over the store rig
 * and resets the day, so setTrades() belongs after it and before answerAll(). The sheet and trade
 * lookups read the store directly.
 */
#include "tradesrig.h"

#include "interpret/insightsday.h"
#include "store/dashboardstore.h"

#include <QJsonArray>

TradesRig::~TradesRig() {
    AppContext::setInstance(nullptr);
    m_context.reset();
}

void TradesRig::setup() {
    AppContext::setInstance(nullptr);
    m_context.reset();
    StoreRig::Options options;
    options.begin = false; // the root view's appearance begins the store
    m_rig = std::make_unique<StoreRig>(options);
    m_preferences = std::make_unique<QSettings>(m_rig->dir.filePath(QStringLiteral("app.ini")),
                                                QSettings::IniFormat);
    m_preferences->setValue(QStringLiteral("quilmar.appLock"), false);
    m_context =
        std::make_unique<AppContext>(*m_rig->settings, *m_rig->store, m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
    m_day = StoreRig::dayData();
}

void TradesRig::setTrades(const QVariantList& trades) {
    m_day = StoreRig::dayData(
        {{"tradingDay", "2024-05-01"}, {"trades", QJsonArray::fromVariantList(trades)}});
}

void TradesRig::answerAll() {
    // Waiting data requests are used up here with the test's day, which leaves the general
    // answerAll() below the other paths.
    while (m_rig->pendingCount(QStringLiteral("/api/data")) > 0)
        m_rig->answer(QStringLiteral("/api/data"), m_day);
    m_rig->answerAll();
}

void TradesRig::advance(double seconds) {
    m_rig->advance(seconds);
}

QString TradesRig::tradeSheet() const {
    const auto& sheet = m_rig->store->tradeSheet();
    return sheet ? sheet->id : QString();
}

void TradesRig::openTradeSheet(const QString& tradeId) {
    m_rig->store->setTradeSheet(SheetID{tradeId});
}

QString TradesRig::dayTradeId(int n) const {
    const auto& data = m_rig->store->data();
    if (!data)
        return {};
    // Matches the trade's own number, not its place in the list. No data yet, or no such number,
    // gives an empty string.
    for (const Insights::DayTrade& t : Insights::dayTrades(*data))
        if (t.n == n)
            return t.id();
    return {};
}

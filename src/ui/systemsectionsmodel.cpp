#include "ui/systemsectionsmodel.h"

#include "store/dashboardstore.h"
#include "store/uiclock.h"
#include "ui/systemsections.h"
#include "ui/theme.h"

namespace {

QVariantList variants(const std::vector<SystemSections::Row>& rows) {
    QVariantList list;
    for (const SystemSections::Row& row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace

SystemSectionsModel::SystemSectionsModel(QObject* parent) : QObject(parent) {
    connect(Theme::instance(), &Theme::changed, this, &SystemSectionsModel::refresh);
}

void SystemSectionsModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store) {
        disconnect(m_store, nullptr, this, nullptr);
        if (m_store->clock())
            disconnect(m_store->clock(), nullptr, this, nullptr);
    }
    m_store = store;
    if (m_store) {
        connect(m_store, &DashboardStore::dataChanged, this, &SystemSectionsModel::refresh);
        connect(m_store, &DashboardStore::telegramChanged, this, &SystemSectionsModel::refresh);
        connect(m_store, &DashboardStore::stateChanged, this, &SystemSectionsModel::refresh);
        if (m_store->clock())
            connect(m_store->clock(), &UIClock::tickChanged, this, &SystemSectionsModel::refresh);
    }
    emit storeChanged();
    refresh();
}

QString SystemSectionsModel::dataTitle() const {
    return SystemSections::dataTitle;
}

QString SystemSectionsModel::telegramTitle() const {
    return SystemSections::telegramTitle;
}

void SystemSectionsModel::refresh() {
    std::optional<DashboardData> data;
    std::optional<JSONValue> telegram;
    std::optional<QString> telegramError;
    QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_store) {
        data = m_store->data();
        telegram = m_store->telegram();
        const auto found = m_store->state().find(APIEndpoint::telegram);
        if (found != m_store->state().end())
            telegramError = found->second.error;
        if (m_store->now().isValid())
            now = m_store->now();
    }
    const QVariantList bot = variants(SystemSections::botRows(data, now));
    const QVariantList dataGroup = variants(SystemSections::dataRows(data));
    const QVariantList tg = variants(SystemSections::telegramRows(telegram, telegramError));
    if (bot == m_botRows && dataGroup == m_dataRows && tg == m_telegramRows)
        return;
    m_botRows = bot;
    m_dataRows = dataGroup;
    m_telegramRows = tg;
    emit changed();
}

#include "ui/systemsectionsmodel.h"

#include "store/dashboardstore.h"
#include "ui/systemsections.h"

namespace {

QVariantList variants(const std::vector<SystemSections::Row>& rows) {
    QVariantList list;
    for (const SystemSections::Row& row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace

SystemSectionsModel::SystemSectionsModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::telegramChanged,
                     &DashboardStore::stateChanged},
                    // Answers wait for the tick: one frame a second, not one per answer.
                    Clock::pace, parent) {
    storeReplaced();
}

QString SystemSectionsModel::dataTitle() const {
    return SystemSections::dataTitle;
}

QString SystemSectionsModel::telegramTitle() const {
    return SystemSections::telegramTitle;
}

void SystemSectionsModel::storeReplaced() {
    // Without a store every row reads "—".
    publish(m_botRows,
            variants(SystemSections::botRows(std::nullopt, QDateTime::currentDateTimeUtc())),
            &SystemSectionsModel::botRowsChanged);
    publish(m_dataRows, variants(SystemSections::dataRows(std::nullopt)),
            &SystemSectionsModel::dataRowsChanged);
    publish(m_telegramRows, variants(SystemSections::telegramRows(std::nullopt, std::nullopt)),
            &SystemSectionsModel::telegramRowsChanged);
}

void SystemSectionsModel::tick() {
    const QDateTime now =
        store()->now().isValid() ? store()->now() : QDateTime::currentDateTimeUtc();
    publish(m_botRows, variants(SystemSections::botRows(store()->data(), now)),
            &SystemSectionsModel::botRowsChanged);
}

void SystemSectionsModel::refresh() {
    tick();
    const DashboardStore& s = *store();
    std::optional<QString> telegramError;
    const auto found = s.state().find(APIEndpoint::telegram);
    if (found != s.state().end())
        telegramError = found->second.error;
    publish(m_dataRows, variants(SystemSections::dataRows(s.data())),
            &SystemSectionsModel::dataRowsChanged);
    publish(m_telegramRows, variants(SystemSections::telegramRows(s.telegram(), telegramError)),
            &SystemSectionsModel::telegramRowsChanged);
}

/*
 * Feeds the three row groups to the interface by rebuilding them from the store and handing them
 * to long-lived row lists. A full refresh updates all three groups, a clock tick just the bot
 * group, and a replaced store puts back the no-data rows.
 */
#include "ui/systemsectionsmodel.h"

#include "store/dashboardstore.h"
#include "ui/systemsections.h"

namespace {

void setRows(RowList<KeyValueRow>* list, std::vector<SystemSections::Row> rows) {
    // The label serves as the row's identity between updates, so labels should stay distinct
    // within a group.
    list->setRows(std::move(rows), [](const KeyValueRow& row) { return row.key; });
}

} // namespace

SystemSectionsModel::SystemSectionsModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::telegramChanged,
                     &DashboardStore::stateChanged},
                    // Answers wait for the tick: one frame a second, not one per answer.
                    Clock::pace, parent),
      m_botRows(new RowList<KeyValueRow>(this)), m_dataRows(new RowList<KeyValueRow>(this)),
      m_telegramRows(new RowList<KeyValueRow>(this)) {
    // Called here, after the initialisers, because it writes into the three lists and they must
    // exist first.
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
    setRows(m_botRows, SystemSections::botRows(std::nullopt, QDateTime::currentDateTimeUtc()));
    setRows(m_dataRows, SystemSections::dataRows(std::nullopt));
    // With neither an answer nor an error this group is the single "загрузка…" row.
    setRows(m_telegramRows, SystemSections::telegramRows(std::nullopt, std::nullopt));
}

// Needs a store, as refresh() does. The store's clock is preferred, with the local one standing in
// until that is valid.
void SystemSectionsModel::tick() {
    const QDateTime now =
        store()->now().isValid() ? store()->now() : QDateTime::currentDateTimeUtc();
    setRows(m_botRows, SystemSections::botRows(store()->data(), now));
}

void SystemSectionsModel::refresh() {
    tick();
    const DashboardStore& s = *store();
    std::optional<QString> telegramError;
    const auto found = s.state().find(APIEndpoint::telegram);
    // An endpoint without an entry leaves the error empty, which telegramRows() shows as loading,
    // not as a failure.
    if (found != s.state().end())
        telegramError = found->second.error;
    setRows(m_dataRows, SystemSections::dataRows(s.data()));
    setRows(m_telegramRows, SystemSections::telegramRows(s.telegram(), telegramError));
}

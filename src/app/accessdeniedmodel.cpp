/*
 * Turns the store's current refusal into the text the view binds. The store's state and data
 * signals lead to refresh(), which publishes the explanation or an empty text, while the hints
 * come straight from the fixed table.
 */
#include "app/accessdeniedmodel.h"

// The refusal is the data endpoint's last state, unless data are held and it succeeded.
AccessDeniedModel::AccessDeniedModel(QObject* parent)
    : StoreFollower({&DashboardStore::stateChanged, &DashboardStore::dataChanged}, Clock::ignore,
                    parent) {}

void AccessDeniedModel::refresh() {
    const std::optional<APIError> refusal = store()->accessDenied();
    publish(m_explanation, refusal ? AccessDeniedView::explanation(*refusal) : QString(),
            &AccessDeniedModel::changed);
}

void AccessDeniedModel::storeReplaced() {
    // Drops the old store's refusal, which says nothing about its replacement.
    publish(m_explanation, QString(), &AccessDeniedModel::changed);
}

QStringList AccessDeniedModel::hintKeys() {
    QStringList keys;
    for (const AccessDeniedView::HintRow& row : AccessDeniedView::hints())
        keys.append(row.key);
    return keys;
}

QStringList AccessDeniedModel::hintValues() {
    QStringList values;
    for (const AccessDeniedView::HintRow& row : AccessDeniedView::hints())
        values.append(row.value);
    return values;
}

void AccessDeniedModel::retry() {
    // The view may ask for a retry while no store is set; nothing happens then.
    if (store())
        store()->refreshAll();
}

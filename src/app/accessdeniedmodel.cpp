#include "app/accessdeniedmodel.h"

void AccessDeniedModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_store = store;
    if (store) {
        // The refusal is the data endpoint's last state, unless data are held and it succeeded.
        m_connections = {
            connect(store, &DashboardStore::stateChanged, this, &AccessDeniedModel::changed),
            connect(store, &DashboardStore::dataChanged, this, &AccessDeniedModel::changed)};
    }
    emit storeChanged();
    emit changed();
}

QString AccessDeniedModel::explanation() const {
    if (!m_store)
        return {};
    const std::optional<APIError> refusal = m_store->accessDenied();
    return refusal ? AccessDeniedView::explanation(*refusal) : QString();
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
    if (m_store)
        m_store->refreshAll();
}

#pragma once

#include "store/dashboardstore.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The pull-to-refresh action the tabs share: a pull past the threshold starts the store's
// manual refresh, and the indicator stays until that refresh has finished all its requests.
class PullRefresh : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // The Journal tab's pull also fetches the journal days once the refresh has finished.
    Q_PROPERTY(bool journalDays MEMBER m_journalDays NOTIFY journalDaysChanged)

public:
    // How far (in points) the content has to be pulled down past its top to refresh.
    static constexpr double threshold = 64;

    using QObject::QObject;

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    bool refreshing() const { return m_running > 0; }

    // How far the pull has come, 0 … 1, from the content's overshoot at the top (negative
    // content positions pull down).
    Q_INVOKABLE static double progress(double overshoot);
    // Called when the finger lets go: refreshes when the pull reached the threshold and no
    // refresh of this control is running. Returns whether it started one.
    Q_INVOKABLE bool release(double overshoot);

signals:
    void storeChanged();
    void refreshingChanged();
    void journalDaysChanged();

private:
    QPointer<DashboardStore> m_store;
    int m_running = 0;
    bool m_journalDays = false;
};

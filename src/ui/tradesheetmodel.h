#pragma once

// The trade sheet as the tab container reads it: whether the store asks for a trade's sheet,
// and the sheet's values for that trade, looked up again at every change of the day data.

#include "ui/tradesheet.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
Q_MOC_INCLUDE("store/dashboardstore.h")

class TradeSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool requested READ requested NOTIFY requestedChanged)
    Q_PROPERTY(QString tradeId READ tradeId NOTIFY requestedChanged)
    Q_PROPERTY(QVariant view READ view NOTIFY viewChanged)

public:
    using QObject::QObject;

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    bool requested() const;
    QString tradeId() const;
    QVariant view() const { return QVariant::fromValue(m_view); }

    // The sheet is gone: the request is cleared.
    Q_INVOKABLE void dismissed();

signals:
    void storeChanged();
    void requestedChanged();
    void viewChanged();

private:
    void refresh();

    QPointer<DashboardStore> m_store;
    TradeSheet::View m_view;
};

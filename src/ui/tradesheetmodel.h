#pragma once

// The trade sheet as the tab container reads it: whether the store asks for a trade's sheet,
// and the sheet's values for that trade, looked up again at every change of the day data.

#include "ui/storefollower.h"
#include "ui/tradesheet.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

Q_MOC_INCLUDE("store/dashboardstore.h")

class TradeSheetModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool requested READ requested NOTIFY requestedChanged)
    Q_PROPERTY(QString tradeId READ tradeId NOTIFY requestedChanged)
    Q_PROPERTY(QVariant view READ view NOTIFY viewChanged)

public:
    explicit TradeSheetModel(QObject* parent = nullptr);

    bool requested() const { return m_requested; }
    QString tradeId() const { return m_tradeId; }
    QVariant view() const { return QVariant::fromValue(m_view); }

    // The sheet is gone: the request is cleared.
    Q_INVOKABLE void dismissed();

signals:
    void requestedChanged();
    void viewChanged();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    bool m_requested = false;
    QString m_tradeId;
    TradeSheet::View m_view;
};

#pragma once

// The system state's rows for QML, kept current with the store's data, Telegram answer and
// endpoint states, and with its one-second clock while shown (ages move on). Each group is an
// in-place row list: a new age changes its row alone.

#include "ui/keyvaluerow.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

Q_MOC_INCLUDE("store/dashboardstore.h")

class SystemSectionsModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractListModel* botRows READ botRows CONSTANT)
    Q_PROPERTY(QAbstractListModel* dataRows READ dataRows CONSTANT)
    Q_PROPERTY(QAbstractListModel* telegramRows READ telegramRows CONSTANT)
    Q_PROPERTY(QString dataTitle READ dataTitle CONSTANT)
    Q_PROPERTY(QString telegramTitle READ telegramTitle CONSTANT)

public:
    explicit SystemSectionsModel(QObject* parent = nullptr);

    QAbstractListModel* botRows() const { return m_botRows; }
    QAbstractListModel* dataRows() const { return m_dataRows; }
    QAbstractListModel* telegramRows() const { return m_telegramRows; }
    const std::vector<KeyValueRow>& botRowViews() const { return m_botRows->rows(); }
    QString dataTitle() const;
    QString telegramTitle() const;

protected:
    void refresh() override;
    // Only the bot's ages move with the clock.
    void tick() override;
    void storeReplaced() override;

private:
    RowList<KeyValueRow>* m_botRows;
    RowList<KeyValueRow>* m_dataRows;
    RowList<KeyValueRow>* m_telegramRows;
};

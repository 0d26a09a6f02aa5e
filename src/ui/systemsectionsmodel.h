#pragma once

// The system state's rows for QML, kept current with the store's data, Telegram answer and
// endpoint states, and with its one-second clock while shown (ages move on).

#include "ui/storefollower.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

Q_MOC_INCLUDE("store/dashboardstore.h")

class SystemSectionsModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList botRows READ botRows NOTIFY botRowsChanged)
    Q_PROPERTY(QVariantList dataRows READ dataRows NOTIFY dataRowsChanged)
    Q_PROPERTY(QVariantList telegramRows READ telegramRows NOTIFY telegramRowsChanged)
    Q_PROPERTY(QString dataTitle READ dataTitle CONSTANT)
    Q_PROPERTY(QString telegramTitle READ telegramTitle CONSTANT)

public:
    explicit SystemSectionsModel(QObject* parent = nullptr);

    QVariantList botRows() const { return m_botRows; }
    QVariantList dataRows() const { return m_dataRows; }
    QVariantList telegramRows() const { return m_telegramRows; }
    QString dataTitle() const;
    QString telegramTitle() const;

signals:
    void botRowsChanged();
    void dataRowsChanged();
    void telegramRowsChanged();

protected:
    void refresh() override;
    // Only the bot's ages move with the clock.
    void tick() override;
    void storeReplaced() override;

private:
    QVariantList m_botRows;
    QVariantList m_dataRows;
    QVariantList m_telegramRows;
};

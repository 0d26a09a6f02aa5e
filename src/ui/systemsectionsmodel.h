#pragma once

// The system state's rows for QML, kept current with the store's data, Telegram answer and
// endpoint states, and with its one-second clock while shown (ages move on).

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
Q_MOC_INCLUDE("store/dashboardstore.h")

class SystemSectionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QVariantList botRows READ botRows NOTIFY changed)
    Q_PROPERTY(QVariantList dataRows READ dataRows NOTIFY changed)
    Q_PROPERTY(QVariantList telegramRows READ telegramRows NOTIFY changed)
    Q_PROPERTY(QString dataTitle READ dataTitle CONSTANT)
    Q_PROPERTY(QString telegramTitle READ telegramTitle CONSTANT)

public:
    explicit SystemSectionsModel(QObject* parent = nullptr);

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);

    QVariantList botRows() const { return m_botRows; }
    QVariantList dataRows() const { return m_dataRows; }
    QVariantList telegramRows() const { return m_telegramRows; }
    QString dataTitle() const;
    QString telegramTitle() const;

    Q_INVOKABLE void refresh();

signals:
    void storeChanged();
    void changed();

private:
    QPointer<DashboardStore> m_store;
    QVariantList m_botRows;
    QVariantList m_dataRows;
    QVariantList m_telegramRows;
};

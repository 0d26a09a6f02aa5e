#pragma once

// The live pill's tone, text and spoken label for QML, kept current with the store's data,
// endpoint states and its one-second clock (the age advances even when nothing else changes).

#include "ui/livepill.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
Q_MOC_INCLUDE("store/dashboardstore.h")

class LivePillModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int tone READ tone NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)

public:
    using QObject::QObject;

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);

    int tone() const { return static_cast<int>(m_pill.tone); }
    QString text() const { return m_pill.text; }
    QString accessibilityLabel() const { return m_pill.accessibilityLabel; }

signals:
    void storeChanged();
    void changed();

private:
    void refresh();

    QPointer<DashboardStore> m_store;
    LivePill m_pill = LivePill::make(LivePill::Inputs{});
};

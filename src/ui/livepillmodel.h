#pragma once

// The live pill's tone, text and spoken label for QML, kept current with the store's data,
// endpoint states and its one-second clock (the age advances even when nothing else changes).

#include "ui/livepill.h"
#include "ui/storefollower.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

Q_MOC_INCLUDE("store/dashboardstore.h")

class LivePillModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tone READ tone NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)

public:
    explicit LivePillModel(QObject* parent = nullptr);

    int tone() const { return static_cast<int>(m_pill.tone); }
    QString text() const { return m_pill.text; }
    QString accessibilityLabel() const { return m_pill.accessibilityLabel; }

signals:
    void changed();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    LivePill m_pill = LivePill::make(LivePill::Inputs{});
};

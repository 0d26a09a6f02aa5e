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
    // One signal each: the age changes every second, the tone and the label seldom, and only
    // what changed is evaluated and laid out again.
    Q_PROPERTY(int tone READ tone NOTIFY toneChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY accessibilityLabelChanged)

public:
    explicit LivePillModel(QObject* parent = nullptr);

    int tone() const { return static_cast<int>(m_pill.tone); }
    QString text() const { return m_pill.text; }
    QString accessibilityLabel() const { return m_pill.accessibilityLabel; }

signals:
    void toneChanged();
    void textChanged();
    void accessibilityLabelChanged();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    void show(const LivePill& pill);

    LivePill m_pill = LivePill::make(LivePill::Inputs{});
};

#pragma once

// The instrument switch, the pick card and the breakdown card as QML reads them: the segments
// with their selection, the pick card's texts and buttons, the per-instrument rows. Every pick
// goes through DashboardStore::setInstrument; the model only follows the store's choice.

#include "ui/storefollower.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

Q_MOC_INCLUDE("store/dashboardstore.h")

class InstrumentViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments READ segments NOTIFY segmentsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel CONSTANT)
    Q_PROPERTY(QString pickTitle READ pickTitle CONSTANT)
    Q_PROPERTY(QString pickMessage READ pickMessage CONSTANT)
    Q_PROPERTY(QStringList pickChoices READ pickChoices CONSTANT)
    Q_PROPERTY(QString breakdownTitle READ breakdownTitle CONSTANT)
    Q_PROPERTY(QVariantList breakdownRows READ breakdownRows NOTIFY breakdownRowsChanged)

public:
    explicit InstrumentViewModel(QObject* parent = nullptr);

    // InstrumentSegment::Segment values: GC, MGC, then the combined view.
    QVariantList segments() const { return m_segments; }
    QString accessibilityLabel() const;

    QString pickTitle() const;
    QString pickMessage() const;
    // Raw values of the pick card's two buttons.
    QStringList pickChoices() const;

    QString breakdownTitle() const;
    // InstrumentBreakdownCard::Row values for the store's parts; empty outside the combined
    // view.
    QVariantList breakdownRows() const { return m_breakdownRows; }

    // The label of a choice by its raw value ("GC", "MGC", "Все").
    Q_INVOKABLE QString title(const QString& raw) const;
    // Switches the store to the choice with this raw value; an unknown value does nothing.
    Q_INVOKABLE void choose(const QString& raw);

signals:
    void segmentsChanged();
    void breakdownRowsChanged();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    QVariantList m_segments;
    QVariantList m_breakdownRows;
};

#pragma once

// The instrument switch, the pick card and the breakdown card as QML reads them: the segments
// with their selection, the pick card's texts and buttons, the per-instrument rows. Every pick
// goes through DashboardStore::setInstrument; the model only follows the store's choice.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
Q_MOC_INCLUDE("store/dashboardstore.h")

class InstrumentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QVariantList segments READ segments NOTIFY segmentsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel CONSTANT)
    Q_PROPERTY(QString pickTitle READ pickTitle CONSTANT)
    Q_PROPERTY(QString pickMessage READ pickMessage CONSTANT)
    Q_PROPERTY(QStringList pickChoices READ pickChoices CONSTANT)
    Q_PROPERTY(QString breakdownTitle READ breakdownTitle CONSTANT)
    Q_PROPERTY(QVariantList breakdownRows READ breakdownRows NOTIFY breakdownRowsChanged)

public:
    using QObject::QObject;

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);

    // InstrumentSegment::Segment values: GC, MGC, then the combined view.
    QVariantList segments() const;
    QString accessibilityLabel() const;

    QString pickTitle() const;
    QString pickMessage() const;
    // Raw values of the pick card's two buttons.
    QStringList pickChoices() const;

    QString breakdownTitle() const;
    // InstrumentBreakdownCard::Row values for the store's parts; empty outside the combined
    // view.
    QVariantList breakdownRows() const;

    // The label of a choice by its raw value ("GC", "MGC", "Все").
    Q_INVOKABLE QString title(const QString& raw) const;
    // Switches the store to the choice with this raw value; an unknown value does nothing.
    Q_INVOKABLE void choose(const QString& raw);

signals:
    void storeChanged();
    void segmentsChanged();
    void breakdownRowsChanged();

private:
    QPointer<DashboardStore> m_store;
};

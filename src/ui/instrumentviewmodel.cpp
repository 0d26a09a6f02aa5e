#include "ui/instrumentviewmodel.h"

#include "store/dashboardstore.h"
#include "ui/instrumentbreakdowncard.h"
#include "ui/instrumentpickcard.h"
#include "ui/instrumentsegment.h"

void InstrumentViewModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &DashboardStore::instrumentChanged, this,
                &InstrumentViewModel::segmentsChanged);
        for (const auto signal : {&DashboardStore::instrumentChanged, &DashboardStore::dataChanged,
                                  &DashboardStore::altDataChanged})
            connect(m_store, signal, this, &InstrumentViewModel::breakdownRowsChanged);
    }
    emit storeChanged();
    emit segmentsChanged();
    emit breakdownRowsChanged();
}

QVariantList InstrumentViewModel::segments() const {
    const InstrumentChoice current = m_store ? m_store->instrument() : InstrumentChoice::gc;
    QVariantList result;
    for (const InstrumentSegment::Segment& segment : InstrumentSegment::segments(current))
        result.append(QVariant::fromValue(segment));
    return result;
}

QString InstrumentViewModel::accessibilityLabel() const {
    return InstrumentSegment::accessibilityLabel;
}

QString InstrumentViewModel::pickTitle() const {
    return InstrumentPickCard::title;
}

QString InstrumentViewModel::pickMessage() const {
    return InstrumentPickCard::message;
}

QStringList InstrumentViewModel::pickChoices() const {
    QStringList result;
    for (const InstrumentChoice choice : InstrumentPickCard::choices)
        result.append(raw(choice));
    return result;
}

QString InstrumentViewModel::breakdownTitle() const {
    return InstrumentBreakdownCard::title;
}

QVariantList InstrumentViewModel::breakdownRows() const {
    QVariantList result;
    if (!m_store)
        return result;
    for (const InstrumentMerge::Part& part : m_store->instrumentParts())
        result.append(QVariant::fromValue(InstrumentBreakdownCard::row(part)));
    return result;
}

QString InstrumentViewModel::title(const QString& rawValue) const {
    const auto choice = instrumentChoiceFromRaw(rawValue);
    return choice ? ::title(*choice) : QString();
}

void InstrumentViewModel::choose(const QString& rawValue) {
    const auto choice = instrumentChoiceFromRaw(rawValue);
    if (m_store && choice)
        m_store->setInstrument(*choice);
}

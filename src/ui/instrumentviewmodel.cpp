/*
 * Turns the store's instrument choice and per-instrument parts into variant lists for QML. A pick
 * goes to the store through choose(), which leaves the lists alone; refresh() rebuilds them from
 * what the store then holds. The fixed texts come straight from the card and segment namespaces.
 */
#include "ui/instrumentviewmodel.h"

#include "store/dashboardstore.h"
#include "ui/instrumentbreakdowncard.h"
#include "ui/instrumentpickcard.h"
#include "ui/instrumentsegment.h"

namespace {

QVariantList segmentsFor(InstrumentChoice current) {
    QVariantList result;
    for (const InstrumentSegment::Segment& segment : InstrumentSegment::segments(current))
        result.append(QVariant::fromValue(segment));
    return result;
}

} // namespace

// GC starts selected, so QML has a full set of segments before any store is read.
InstrumentViewModel::InstrumentViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::instrumentChanged, &DashboardStore::dataChanged,
                     &DashboardStore::altDataChanged},
                    Clock::ignore, parent),
      m_segments(segmentsFor(InstrumentChoice::gc)) {}

// Returns to the constructor's state, so no rows of the former store stay shown.
void InstrumentViewModel::storeReplaced() {
    publish(m_segments, segmentsFor(InstrumentChoice::gc), &InstrumentViewModel::segmentsChanged);
    publish(m_breakdownRows, QVariantList(), &InstrumentViewModel::breakdownRowsChanged);
}

// Needs a store: unlike choose(), it uses store() without a check.
void InstrumentViewModel::refresh() {
    publish(m_segments, segmentsFor(store()->instrument()), &InstrumentViewModel::segmentsChanged);
    QVariantList rows;
    for (const InstrumentMerge::Part& part : store()->instrumentParts())
        rows.append(QVariant::fromValue(InstrumentBreakdownCard::row(part)));
    publish(m_breakdownRows, std::move(rows), &InstrumentViewModel::breakdownRowsChanged);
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

QString InstrumentViewModel::title(const QString& rawValue) const {
    const auto choice = instrumentChoiceFromRaw(rawValue);
    // The leading :: reaches the free function; a plain title would find this method.
    return choice ? ::title(*choice) : QString();
}

void InstrumentViewModel::choose(const QString& rawValue) {
    const auto choice = instrumentChoiceFromRaw(rawValue);
    // Without a store a pick is dropped, just as an unknown value is.
    if (store() && choice)
        store()->setInstrument(*choice);
}

/*
 * Holds one WaitLevel::State and derives the outputs from it on demand, so nothing derived can go
 * out of date. A field setter copies the state, changes its one field and passes the copy to
 * update(), which emits the single shared signal only when the whole state differs. The text and
 * tone getters build the row or the full form anew from that state and fall back to a neutral
 * value when the current form has no such part.
 */
#include "ui/waitpricelinemodel.h"

#include "ui/waitpriceline.h"

namespace {

// Undefined, null and values that do not convert to a number all become "absent"; a string such as
// "2345.6" converts and counts as a number.
std::optional<double> numberOrNone(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<QString> textOrNone(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// An absent value goes out as an invalid QVariant, which QML sees as undefined, so reading a
// property and writing it back leaves the state as it was.
template <typename T> QVariant toVariant(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

void WaitPriceLineModel::setState(const WaitLevel::State& state) {
    update(state);
}

// The comparison also ends binding loops: writing back an equal value emits nothing.
void WaitPriceLineModel::update(const WaitLevel::State& state) {
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

void WaitPriceLineModel::setTitle(const QString& title) {
    WaitLevel::State s = m_state;
    s.title = title;
    update(s);
}

QVariant WaitPriceLineModel::wait() const {
    return toVariant(m_state.wait);
}

void WaitPriceLineModel::setWait(const QVariant& value) {
    WaitLevel::State s = m_state;
    s.wait = numberOrNone(value);
    update(s);
}

QVariant WaitPriceLineModel::now() const {
    return toVariant(m_state.now);
}

void WaitPriceLineModel::setNow(const QVariant& value) {
    WaitLevel::State s = m_state;
    s.now = numberOrNone(value);
    update(s);
}

QVariant WaitPriceLineModel::delta() const {
    return toVariant(m_state.delta);
}

void WaitPriceLineModel::setDelta(const QVariant& value) {
    WaitLevel::State s = m_state;
    s.delta = numberOrNone(value);
    update(s);
}

QVariant WaitPriceLineModel::priceAge() const {
    return toVariant(m_state.priceAge);
}

void WaitPriceLineModel::setPriceAge(const QVariant& value) {
    WaitLevel::State s = m_state;
    s.priceAge = numberOrNone(value);
    update(s);
}

void WaitPriceLineModel::setStale(bool stale) {
    WaitLevel::State s = m_state;
    s.stale = stale;
    update(s);
}

QVariant WaitPriceLineModel::line() const {
    return toVariant(m_state.line);
}

void WaitPriceLineModel::setLine(const QVariant& value) {
    WaitLevel::State s = m_state;
    s.line = textOrNone(value);
    update(s);
}

QVariant WaitPriceLineModel::lineShort() const {
    return toVariant(m_state.lineShort);
}

void WaitPriceLineModel::setLineShort(const QVariant& value) {
    WaitLevel::State s = m_state;
    s.lineShort = textOrNone(value);
    update(s);
}

void WaitPriceLineModel::setAccessibility(const QString& text) {
    WaitLevel::State s = m_state;
    s.accessibility = text;
    update(s);
}

int WaitPriceLineModel::form() const {
    // Mapped case by case, so the numbers QML sees do not depend on the order of the C++ enum. A
    // new form needs a case here and a value in the QML enum, or it reads as Hidden.
    switch (WaitPriceLine::form(m_state)) {
    case WaitPriceLine::Form::hidden:
        return Hidden;
    case WaitPriceLine::Form::nowOnly:
        return NowOnly;
    case WaitPriceLine::Form::waitOnly:
        return WaitOnly;
    case WaitPriceLine::Form::full:
        return Full;
    }
    return Hidden;
}

QString WaitPriceLineModel::singleText() const {
    const auto row = WaitPriceLine::singleRow(m_state);
    return row ? row->text : QString();
}

int WaitPriceLineModel::singleTone() const {
    const auto row = WaitPriceLine::singleRow(m_state);
    return int(row ? row->tone : Tone::mute);
}

bool WaitPriceLineModel::staleNote() const {
    // At most one of the two exists for a state. A row that shows only the awaited level carries
    // no note, even when the state is stale.
    if (const auto row = WaitPriceLine::singleRow(m_state))
        return row->staleNote;
    if (const auto full = WaitPriceLine::full(m_state))
        return full->staleNote;
    return false;
}

QString WaitPriceLineModel::waitText() const {
    const auto full = WaitPriceLine::full(m_state);
    return full ? full->waitText : QString();
}

bool WaitPriceLineModel::hasChip() const {
    const auto full = WaitPriceLine::full(m_state);
    // Two conditions: the form must be full and the state must have a distance.
    return full && full->chip;
}

QString WaitPriceLineModel::chipText() const {
    const auto full = WaitPriceLine::full(m_state);
    return full ? full->chip.value_or(QString()) : QString();
}

int WaitPriceLineModel::chipTone() const {
    const auto full = WaitPriceLine::full(m_state);
    return int(full ? full->chipTone : Tone::muted);
}

QString WaitPriceLineModel::nowText() const {
    const auto full = WaitPriceLine::full(m_state);
    return full ? full->nowText : QString();
}

int WaitPriceLineModel::nowTone() const {
    const auto full = WaitPriceLine::full(m_state);
    return int(full ? full->nowTone : Tone::primary);
}

int WaitPriceLineModel::deltaTone() const {
    // Taken from the distance alone, whatever the form. The −1 matches the mini track view, which
    // reads it as no tone.
    const auto tone = WaitLevel::deltaTone(m_state.delta);
    return tone ? static_cast<int>(*tone) : -1;
}

QString WaitPriceLineModel::waitCaption() const {
    return QStringLiteral("Ждём");
}

QString WaitPriceLineModel::nowCaption() const {
    return QStringLiteral("Сейчас");
}

QString WaitPriceLineModel::staleText() const {
    return QStringLiteral("нет обновлений");
}

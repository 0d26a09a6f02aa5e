/*
 * Holds the tab's state and publishes the presenters' results to QML. refresh() sorts the day's
 * signals, filters them by segment, publishes each derived value and rebuilds the rows and the
 * open sheet. Closing the sheet to reach a trade takes two steps: openTradeFromSheet stores the id
 * and hides the sheet, then sheetDismissed passes the id to the store. The open signal is kept as
 * a key, so the sheet can be rebuilt from new data.
 */
#include "screens/signals/signalsviewmodel.h"

#include "store/dashboardstore.h"

#include <QVariantMap>

#include <algorithm>

SignalsViewModel::SignalsViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged}, Clock::ignore, parent),
      m_rows(new RowList<SignalRow::View>(this)) {
    // Gives the sheet the same title publishSheet() uses when no signal is open, so the value is
    // right before the first refresh.
    m_sheet.title = SignalSheet::title(std::nullopt);
}

void SignalsViewModel::storeReplaced() {
    // Without a store the tab shows its placeholder, not the old store's day.
    if (!store())
        refresh();
}

// The static empty value lets this return a reference even without a store.
const std::optional<DashboardData>& SignalsViewModel::data() const {
    static const std::optional<DashboardData> none;
    return store() ? store()->data() : none;
}

QVariant SignalsViewModel::caption() const {
    return m_caption ? QVariant(*m_caption) : QVariant();
}

QVariantList SignalsViewModel::segments() const {
    QVariantList list;
    for (const Segmented::Item& item : m_segments) {
        QVariantMap entry{{QStringLiteral("title"), item.title}};
        // A segment without a count gets no "count" entry at all, which QML reads as undefined and
        // not as 0.
        if (item.count)
            entry.insert(QStringLiteral("count"), *item.count);
        list.append(entry);
    }
    return list;
}

QVariantList SignalsViewModel::refusals() const {
    QVariantList list;
    for (const SignalsView::RefusalRow& row : m_refusals)
        list.append(QVariant::fromValue(row));
    return list;
}

QVariant SignalsViewModel::noDataReason() const {
    return m_noDataReason ? QVariant(*m_noDataReason) : QVariant();
}

QString SignalsViewModel::title() const {
    return QStringLiteral("Сигналы");
}

QString SignalsViewModel::refusalsTitle() const {
    return QStringLiteral("Отказы проверки счёта");
}

QString SignalsViewModel::noDataTitle() const {
    return QStringLiteral("Нет данных бота");
}

QString SignalsViewModel::notFoundTitle() const {
    return SignalSheet::notFoundTitle;
}

QString SignalsViewModel::notFoundText() const {
    return SignalSheet::notFoundText;
}

QString SignalsViewModel::reasonTitle() const {
    return QStringLiteral("Причина отказа");
}

QString SignalsViewModel::rawTitle() const {
    return QStringLiteral("Логика сигнала (дословно)");
}

QString SignalsViewModel::openTradeTitle() const {
    return QStringLiteral("Открыть сделку");
}

// Out-of-range and repeated taps change nothing. The new segment is announced at once, while
// m_selected follows with the scheduled refresh; openSignal flushes for that reason.
void SignalsViewModel::select(int segment) {
    if (segment < 0 || segment >= SignalsView::segmentCount || segment == m_seg)
        return;
    m_seg = segment;
    emit segChanged();
    scheduleRefresh();
}

void SignalsViewModel::openSignal(int row) {
    // The row is one of the list as shown: bring the list up to date first.
    flush();
    if (row < 0 || row >= int(m_selected.size()))
        return;
    // The key outlives the row number, which may point at another signal after the next refresh.
    m_open = SignalSheet::Key::of(m_selected[std::size_t(row)]);
    // A trade remembered from an earlier sheet must never open under this one.
    m_jumpTo.reset();
    // The sheet shows its signal in its first frame.
    publishSheet();
    setSheetShown(true);
}

void SignalsViewModel::openTradeFromSheet(const QString& tradeId) {
    if (!m_sheetShown)
        return;
    // The id must be stored before the sheet is hidden: a directly connected handler of
    // sheetShownChanged runs inside the next call and may reach sheetDismissed.
    m_jumpTo = tradeId;
    setSheetShown(false);
}

void SignalsViewModel::sheetDismissed() {
    setSheetShown(false);
    if (!m_jumpTo)
        return;
    // The id is copied out and cleared before the store is called, so a repeated or nested
    // dismissal can't ask for the same trade twice. Without a store the jump is dropped.
    const QString id = *m_jumpTo;
    m_jumpTo.reset();
    if (store())
        store()->setTradeSheet(SheetID{id});
}

void SignalsViewModel::setSheetShown(bool shown) {
    if (shown == m_sheetShown)
        return;
    m_sheetShown = shown;
    emit sheetShownChanged();
}

void SignalsViewModel::refresh() {
    const std::optional<DashboardData>& day = data();
    const std::vector<Signal> sorted = SignalsView::sortedSignals(day);
    m_selected = SignalsView::segmentList(sorted, m_seg);

    // The cast relies on both Content enums listing their values in the same order; a value added
    // to one must go to the same place in the other.
    publish(m_content, static_cast<Content>(SignalsView::content(day, int(m_selected.size()))),
            &SignalsViewModel::contentChanged);
    publish(m_caption, day ? std::optional(SignalsView::signalsCountCaption(day)) : std::nullopt,
            &SignalsViewModel::captionChanged);
    publish(m_noDataReason, day ? day->emptyReason : std::nullopt,
            &SignalsViewModel::noDataReasonChanged);
    publish(m_segments, SignalsView::segmentItems(sorted), &SignalsViewModel::segmentsChanged);
    publish(m_refusals, SignalsView::refusalRows(day), &SignalsViewModel::refusalsChanged);
    // The text depends on the whole day's list, not the selected segment: with 12 signals and none
    // pending, the pending segment says nothing matches, not that there are no signals.
    publish(m_empty, SignalsView::emptyTexts(sorted.empty()), &SignalsViewModel::emptyChanged);

    // Computed once per refresh and shared by all the rows, instead of again for each signal.
    const std::vector<Insights::DayTrade> dayTrades =
        day ? Insights::dayTrades(*day) : std::vector<Insights::DayTrade>{};
    std::vector<SignalRow::View> rowViews;
    rowViews.reserve(m_selected.size());
    for (const Signal& signal : m_selected)
        rowViews.push_back(SignalRow::view(signal, day, dayTrades));
    // Rows are made in the order of m_selected, so a row number from QML indexes both; openSignal
    // depends on this. stableId gives the list an identity for each row apart from its position.
    m_rows->setRows(std::move(rowViews), [](const SignalRow::View& row) { return row.stableId; });

    publishSheet();
}

void SignalsViewModel::publishSheet() {
    SignalSheet::View sheet = m_open ? SignalSheet::view(data(), *m_open) : SignalSheet::View{};
    if (!m_open)
        sheet.title = SignalSheet::title(std::nullopt);
    publish(m_sheet, std::move(sheet), &SignalsViewModel::sheetChanged);
}

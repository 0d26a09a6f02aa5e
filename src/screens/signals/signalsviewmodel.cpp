#include "signalsviewmodel.h"

#include "store/dashboardstore.h"
#include "ui/theme.h"

#include <QVariantMap>

#include <algorithm>

int SignalListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SignalListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size()))
        return {};
    switch (role) {
    case RowRole:
        return QVariant::fromValue(m_rows[std::size_t(index.row())]);
    case DividerRole:
        return index.row() + 1 < int(m_rows.size());
    default:
        return {};
    }
}

QHash<int, QByteArray> SignalListModel::roleNames() const {
    return {{RowRole, "row"}, {DividerRole, "divider"}};
}

void SignalListModel::setRows(std::vector<SignalRow::View> rows) {
    if (rows == m_rows)
        return;
    const bool sameIdentities = rows.size() == m_rows.size() &&
                                std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                           [](const SignalRow::View& a, const SignalRow::View& b) {
                                               return a.stableId == b.stableId;
                                           });
    if (!sameIdentities) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(int(i)), index(int(i)), {RowRole});
    }
}

SignalsViewModel::SignalsViewModel(QObject* parent)
    : QObject(parent), m_rows(new SignalListModel(this)) {
    connect(Theme::instance(), &Theme::changed, this, &SignalsViewModel::refresh);
    refresh();
}

void SignalsViewModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    disconnect(m_dataConnection);
    m_store = store;
    if (m_store)
        m_dataConnection =
            connect(m_store, &DashboardStore::dataChanged, this, &SignalsViewModel::refresh);
    refresh();
    emit storeChanged();
}

QVariant SignalsViewModel::caption() const {
    return m_caption ? QVariant(*m_caption) : QVariant();
}

QVariantList SignalsViewModel::segments() const {
    QVariantList list;
    for (const Segmented::Item& item : m_segments) {
        QVariantMap entry{{QStringLiteral("title"), item.title}};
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

void SignalsViewModel::select(int segment) {
    if (segment < 0 || segment >= SignalsView::segmentCount || segment == m_seg)
        return;
    m_seg = segment;
    emit segChanged();
    refresh();
}

void SignalsViewModel::openSignal(int row) {
    if (row < 0 || row >= int(m_selected.size()))
        return;
    m_open = SignalSheet::Key::of(m_selected[std::size_t(row)]);
    // A trade remembered from an earlier sheet must never open under this one.
    m_jumpTo.reset();
    refresh();
    setSheetShown(true);
}

void SignalsViewModel::openTradeFromSheet(const QString& tradeId) {
    if (!m_sheetShown)
        return;
    m_jumpTo = tradeId;
    setSheetShown(false);
}

void SignalsViewModel::sheetDismissed() {
    setSheetShown(false);
    if (!m_jumpTo)
        return;
    const QString id = *m_jumpTo;
    m_jumpTo.reset();
    if (m_store)
        m_store->setTradeSheet(SheetID{id});
}

void SignalsViewModel::setSheetShown(bool shown) {
    if (shown == m_sheetShown)
        return;
    m_sheetShown = shown;
    emit sheetShownChanged();
}

void SignalsViewModel::refresh() {
    const std::optional<DashboardData> none;
    const std::optional<DashboardData>& data = m_store ? m_store->data() : none;
    const std::vector<Signal> sorted = SignalsView::sortedSignals(data);
    m_selected = SignalsView::segmentList(sorted, m_seg);

    const int content = int(SignalsView::content(data, int(m_selected.size())));
    std::optional<QString> caption;
    if (data)
        caption = SignalsView::signalsCountCaption(data);
    std::optional<QString> noDataReason = data ? data->emptyReason : std::nullopt;
    std::vector<Segmented::Item> segmentItems = SignalsView::segmentItems(sorted);
    std::vector<SignalsView::RefusalRow> refusalRows = SignalsView::refusalRows(data);
    const SignalsView::EmptyTexts empty = SignalsView::emptyTexts(sorted.empty());

    const bool differs = content != m_content || caption != m_caption ||
                         noDataReason != m_noDataReason || segmentItems != m_segments ||
                         refusalRows != m_refusals || !(empty == m_empty);
    m_content = content;
    m_caption = std::move(caption);
    m_noDataReason = std::move(noDataReason);
    m_segments = std::move(segmentItems);
    m_refusals = std::move(refusalRows);
    m_empty = empty;

    const std::vector<Insights::DayTrade> dayTrades =
        data ? Insights::dayTrades(*data) : std::vector<Insights::DayTrade>{};
    std::vector<SignalRow::View> rowViews;
    rowViews.reserve(m_selected.size());
    for (const Signal& signal : m_selected)
        rowViews.push_back(SignalRow::view(signal, data, dayTrades));
    m_rows->setRows(std::move(rowViews));

    SignalSheet::View sheet = m_open ? SignalSheet::view(data, *m_open) : SignalSheet::View{};
    if (!m_open)
        sheet.title = SignalSheet::title(std::nullopt);
    const bool sheetDiffers = !(sheet == m_sheet);
    m_sheet = std::move(sheet);

    if (differs)
        emit changed();
    if (sheetDiffers)
        emit sheetChanged();
}

/*
 * Presents the tour's sections to QML as a flat list, one row per section with its progress in
 * words. update() computes all rows afresh from the machine and compares them with the stored
 * ones, so views hear only about rows that differ. data() serves just the stored rows, so a change
 * in the machine stays invisible until update() is called.
 */
#include "tutorial/tutorialsectionlistmodel.h"

namespace {
TutorialSectionListModel::RowState rowState(TutorialRowState state) {
    switch (state) {
    case TutorialRowState::done:
        return TutorialSectionListModel::Done;
    case TutorialRowState::current:
        return TutorialSectionListModel::Current;
    case TutorialRowState::notDone:
        return TutorialSectionListModel::NotDone;
    }
    return TutorialSectionListModel::NotDone;
}

QString stateWord(TutorialSectionListModel::RowState state) {
    switch (state) {
    case TutorialSectionListModel::Done:
        return QStringLiteral("пройден");
    case TutorialSectionListModel::Current:
        return QStringLiteral("текущий");
    case TutorialSectionListModel::NotDone:
        return QStringLiteral("не пройден");
    }
    return {};
}
} // namespace

TutorialSectionListModel::TutorialSectionListModel(QObject* parent) : QAbstractListModel(parent) {}

// Takes order and titles from the fixed sections, and progress text and state from the machine. It
// touches no member, so update() can compare the result with the old rows.
std::vector<TutorialSectionListModel::Row>
TutorialSectionListModel::rowsFor(const TutorialMachine& machine) {
    std::vector<Row> rows;
    rows.reserve(allTutorialSectionIDs.size());
    int position = 0;
    for (const TutorialSection& section : TutorialSection::all()) {
        Row row;
        row.sectionId = raw(section.id);
        row.title = section.title;
        row.detail = machine.progressText(section.id);
        row.state = rowState(machine.rowState(section.id));
        // Incremented before use, so the numbers shown start at 1.
        row.number = QString::number(++position);
        row.accessibleLabel = section.title + QStringLiteral(", ") + row.detail +
                              QStringLiteral(", ") + stateWord(row.state);
        rows.push_back(std::move(row));
    }
    return rows;
}

void TutorialSectionListModel::update(const TutorialMachine& machine) {
    std::vector<Row> rows = rowsFor(machine);
    // The first fill goes from no rows to seven and needs a reset. Later updates keep the count
    // and take the path below, which leaves a view's delegates and scroll position in place.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        // Stored before the signal, because views read the new values through data() while
        // handling it.
        m_rows[i] = std::move(rows[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

int TutorialSectionListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a row was asked for its children, and a flat list has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TutorialSectionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case SectionIdRole:
        return row.sectionId;
    case TitleRole:
        return row.title;
    case DetailRole:
        return row.detail;
    case RowStateRole:
        return static_cast<int>(row.state);
    case NumberRole:
        return row.number;
    case AccessibleLabelRole:
        return row.accessibleLabel;
    default:
        return {};
    }
}

// These names are what QML delegates bind to, so renaming one breaks its bindings.
QHash<int, QByteArray> TutorialSectionListModel::roleNames() const {
    return {{SectionIdRole, "sectionId"}, {TitleRole, "title"},
            {DetailRole, "detail"},       {RowStateRole, "rowState"},
            {NumberRole, "number"},       {AccessibleLabelRole, "accessibleLabel"}};
}

#include "app/checklistmodel.h"

#include "app/connectioneditor.h"
#include "ui/palette.h"

void CheckListModel::setEditor(ConnectionEditor* editor) {
    if (editor == m_editor)
        return;
    disconnect(m_editorConnection);
    m_editor = editor;
    if (editor)
        m_editorConnection =
            connect(editor, &ConnectionEditor::changed, this, &CheckListModel::followEditor);
    emit editorChanged();
    followEditor();
}

void CheckListModel::followEditor() {
    setCheck(m_editor ? m_editor->check() : std::nullopt);
}

void CheckListModel::setCheck(const std::optional<ConnCheck>& check) {
    if (check == m_check)
        return;
    beginResetModel();
    m_check = check;
    m_rows = check ? CheckList::rows(*check) : std::array<CheckList::Row, 3>{};
    endResetModel();
    emit changed();
}

QString CheckListModel::symbol(std::optional<bool> state) {
    if (!state)
        return QStringLiteral("circle.dashed");
    return *state ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill");
}

QColor CheckListModel::symbolColor(std::optional<bool> state) {
    if (!state)
        return Palette::muted();
    return *state ? Palette::positive() : Palette::negative();
}

QColor CheckListModel::detailColor(bool strong) {
    return strong ? Palette::textPrimary() : Palette::textSecondary();
}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_check ? 0 : int(m_rows.size());
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!m_check || !index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size()))
        return {};
    const CheckList::Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case TitleRole:
        return row.title;
    case DetailRole:
        return row.detail;
    case SymbolRole:
        return symbol(row.state);
    case SymbolColorRole:
        return symbolColor(row.state);
    case DetailColorRole:
        return detailColor(row.strongDetail);
    case StrongRole:
        return row.strongDetail;
    default:
        return {};
    }
}

QHash<int, QByteArray> CheckListModel::roleNames() const {
    return {{TitleRole, "title"},
            {DetailRole, "detail"},
            {SymbolRole, "symbol"},
            {SymbolColorRole, "symbolColor"},
            {DetailColorRole, "detailColor"},
            {StrongRole, "strong"}};
}

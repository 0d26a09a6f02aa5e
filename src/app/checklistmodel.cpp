#include "app/checklistmodel.h"

#include "app/connectioneditor.h"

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

Tone CheckListModel::symbolTone(std::optional<bool> state) {
    if (!state)
        return Tone::muted;
    return *state ? Tone::pos : Tone::neg;
}

Tone CheckListModel::detailTone(bool strong) {
    return strong ? Tone::primary : Tone::mute;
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
    case SymbolToneRole:
        return int(symbolTone(row.state));
    case DetailToneRole:
        return int(detailTone(row.strongDetail));
    case StrongRole:
        return row.strongDetail;
    default:
        return {};
    }
}

QHash<int, QByteArray> CheckListModel::roleNames() const {
    return {{TitleRole, "title"},           {DetailRole, "detail"},         {SymbolRole, "symbol"},
            {SymbolToneRole, "symbolTone"}, {DetailToneRole, "detailTone"}, {StrongRole, "strong"}};
}

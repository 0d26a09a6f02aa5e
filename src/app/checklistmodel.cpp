/*
 * Turns a connection check's result into rows a view can bind, with symbols and colour tones
 * chosen from each row's state. A result arrives from the followed editor's `changed` signal or
 * straight through `setCheck`; both end there, where an equal result is dropped and a new one
 * replaces the rows.
 */
#include "app/checklistmodel.h"

#include "app/connectioneditor.h"

CheckListRow CheckListRow::from(const CheckList::Row& row) {
    CheckListRow r;
    r.title = row.title;
    r.detail = row.detail;
    r.symbol = CheckListModel::symbol(row.state);
    r.symbolTone = int(CheckListModel::symbolTone(row.state));
    r.detailTone = int(CheckListModel::detailTone(row.strongDetail));
    r.strong = row.strongDetail;
    return r;
}

CheckListModel::CheckListModel(QObject* parent)
    : QObject(parent), m_rows(new RowList<CheckListRow>(this)) {}

void CheckListModel::setEditor(ConnectionEditor* editor) {
    if (editor == m_editor)
        return;
    // Without this the previous editor would keep triggering updates; on the first call the handle
    // is empty and nothing happens.
    disconnect(m_editorConnection);
    m_editor = editor;
    if (editor)
        m_editorConnection =
            connect(editor, &ConnectionEditor::changed, this, &CheckListModel::followEditor);
    emit editorChanged();
    // Takes over the result the new editor already holds, as its next signal may come much later;
    // a null editor clears the block.
    followEditor();
}

void CheckListModel::followEditor() {
    setCheck(m_editor ? m_editor->check() : std::nullopt);
}

void CheckListModel::setCheck(const std::optional<ConnCheck>& check) {
    // The editor also signals for each edit of its drafts, so the same result often arrives again.
    if (check == m_check)
        return;
    m_check = check;
    std::vector<CheckListRow> rows;
    if (check)
        for (const CheckList::Row& row : CheckList::rows(*check))
            rows.push_back(CheckListRow::from(row));
    // The titles are the same in every result and differ between rows, so they can serve as keys.
    m_rows->setRows(std::move(rows), [](const CheckListRow& row) { return row.title; });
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

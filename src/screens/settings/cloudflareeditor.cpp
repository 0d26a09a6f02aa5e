/*
 * Keeps the two typed drafts and passes them to the settings store. Every draft change emits
 * draftsChanged, on which saveEnabled is evaluated again. The store's hasCfAccessChanged is
 * relayed as storedChanged, which refreshes the status line and the delete button.
 */
#include "screens/settings/cloudflareeditor.h"

#include "client/settingsstore.h"

namespace {

// Blanks and tabs only: a line break is not trimmed by this rule.
QString trimmedBlanks(const QString& text) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    // A text of blanks alone leaves begin equal to end, so this loop is skipped and the result is
    // empty. For "\t ab " the bounds become 2 and 4, giving "ab".
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

CloudflareEditor::CloudflareEditor(QObject* parent) : QObject(parent) {}

bool CloudflareEditor::canSave(const QString& idDraft, const QString& secretDraft) {
    return !trimmedBlanks(idDraft).isEmpty() && !trimmedBlanks(secretDraft).isEmpty();
}

SettingsView::Line CloudflareEditor::statusLine(bool stored) {
    return stored ? SettingsView::line(QStringLiteral("сохранён в Связке ключей"), Tone::pos)
                  : SettingsView::line(QStringLiteral("не задан"), Tone::mute);
}

void CloudflareEditor::setSettings(SettingsStore* settings) {
    if (settings == m_settings)
        return;
    // Without this the previous store would go on emitting storedChanged through this editor.
    disconnect(m_storedConnection);
    m_settings = settings;
    if (m_settings)
        m_storedConnection = connect(m_settings, &SettingsStore::hasCfAccessChanged, this,
                                     &CloudflareEditor::storedChanged);
    emit settingsChanged();
    // The new store may hold a different answer without signalling a change, so readers of
    // stored() are told here.
    emit storedChanged();
}

void CloudflareEditor::setIdDraft(const QString& text) {
    if (text == m_idDraft)
        return;
    m_idDraft = text;
    emit draftsChanged();
}

void CloudflareEditor::setSecretDraft(const QString& text) {
    if (text == m_secretDraft)
        return;
    m_secretDraft = text;
    emit draftsChanged();
}

bool CloudflareEditor::stored() const {
    // The QPointer becomes null when the store is destroyed, which then reads as not stored.
    return m_settings && m_settings->hasCfAccess();
}

QString CloudflareEditor::explanation() const {
    return QStringLiteral(
        "Обычно не нужно: /api/* открыт в Cloudflare Access (bypass), доступ защищает "
        "read-only токен. Заполняйте, только если для /api/* снова включат Access и выдадут "
        "service token — тогда отправляются заголовки CF-Access-Client-Id / "
        "CF-Access-Client-Secret.");
}

void CloudflareEditor::save() {
    // QML can call save whatever state the button is in, so the condition is checked again here.
    if (!m_settings || !saveEnabled())
        return;
    m_settings->saveCfAccess(m_idDraft, m_secretDraft);
    // The drafts are the only copy outside the keychain: drop them at once.
    m_idDraft.clear();
    m_secretDraft.clear();
    // Emitted once after both fields are cleared, so no listener sees one draft without the other.
    emit draftsChanged();
}

void CloudflareEditor::remove() {
    if (m_settings)
        m_settings->clearCfAccess();
}

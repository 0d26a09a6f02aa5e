/*
 * Holds the drafts of the address and token form, writes them to the settings and runs the
 * connection check. `saveAndCheck` stores the address first, then either checks at once with the
 * stored token or saves the new one and waits for the settings' revision to change. The store's
 * answer returns through a callback that ends the busy state. One `changed` signal covers the
 * drafts, the result and the texts derived from them; the header choice has its own.
 */
#include "app/connectioneditor.h"

#include "client/baseurl.h"
#include "client/settingsstore.h"
#include "store/dashboardstore.h"
#include "store/diskcache.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

QString ConnectionEditor::defaultAddress() {
    return QStringLiteral(QM_DEFAULT_BASE_URL);
}

QString ConnectionEditor::headerTitle(TokenHeader header) {
    switch (header) {
    case TokenHeader::authorizationBearer:
        return QStringLiteral("Authorization: Bearer");
    case TokenHeader::xApiToken:
        return QStringLiteral("X-Api-Token");
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets the
    // compiler warn when a new one is not handled.
    return {};
}

void ConnectionEditor::clearDiskCache() {
    // Without a cache folder there is nothing to clear.
    if (const auto folder = DiskCache::folder())
        DiskCache::clear(*folder);
}

ConnectionEditor::ConnectionEditor(SettingsStore& settings, DashboardStore& store, bool firstRun,
                                   std::function<void()> onDone, std::function<void()> clearCache,
                                   QObject* parent)
    : QObject(parent), m_settings(settings), m_store(store), m_firstRun(firstRun),
      m_onDone(std::move(onDone)), m_clearCache(std::move(clearCache)) {
    // The placeholder, the delete button and the save button follow the stored token.
    connect(&m_settings, &SettingsStore::hasTokenChanged, this, &ConnectionEditor::changed);
    // The current header is read from the settings each time, so passing their signal on is enough
    // to keep the view right.
    connect(&m_settings, &SettingsStore::tokenHeaderChanged, this,
            &ConnectionEditor::headerChanged);
}

QString ConnectionEditor::currentHeaderTitle() const {
    return headerTitle(m_settings.tokenHeader());
}

int ConnectionEditor::currentHeaderIndex() const {
    const auto at =
        std::find(allTokenHeaders.begin(), allTokenHeaders.end(), m_settings.tokenHeader());
    // -1 means the stored header is not in the list, so no entry is shown as chosen.
    return at == allTokenHeaders.end() ? -1 : int(at - allTokenHeaders.begin());
}

QStringList ConnectionEditor::headerTitles() {
    QStringList titles;
    for (TokenHeader header : allTokenHeaders)
        titles.append(headerTitle(header));
    return titles;
}

void ConnectionEditor::setUrlDraft(const QString& text) {
    if (text == m_urlDraft)
        return;
    m_urlDraft = text;
    emit changed();
}

void ConnectionEditor::setTokenDraft(const QString& text) {
    if (text == m_tokenDraft)
        return;
    m_tokenDraft = text;
    emit changed();
}

QString ConnectionEditor::saveButtonTitle() const {
    // A typed token brings the save title back, because the last result says nothing about that
    // token.
    if (m_check && m_check->token == true && m_check->bot && m_tokenDraft.isEmpty())
        return m_firstRun ? QStringLiteral("Готово") : QStringLiteral("Сохранено");
    return QStringLiteral("Сохранить и проверить");
}

bool ConnectionEditor::saveDisabled() const {
    if (m_checking)
        return true;
    // A stored token is enough for a check, so the field may stay empty. A draft of spaces alone
    // counts as empty, matching the trim in `saveAndCheck`.
    return !m_settings.hasToken() && m_tokenDraft.trimmed().isEmpty();
}

QString ConnectionEditor::tokenPlaceholder() const {
    return m_settings.hasToken() ? QStringLiteral("•••• сохранён — вставьте новый")
                                 : QStringLiteral("Вставьте токен");
}

bool ConnectionEditor::deleteShown() const {
    return !m_firstRun && m_settings.hasToken();
}

QString ConnectionEditor::navigationTitle() const {
    return m_firstRun ? QString() : QStringLiteral("Токен и адрес");
}

void ConnectionEditor::appear() {
    // Only the address is filled in from the settings; the token is never copied back into its
    // field.
    setUrlDraft(m_settings.baseURL());
}

void ConnectionEditor::saveAndCheck() {
    // First run, token accepted and saved: the button reads "Готово" and only finishes.
    if (m_firstRun && m_check && m_check->token == true && m_tokenDraft.isEmpty()) {
        if (m_onDone)
            m_onDone();
        return;
    }

    const QString address = normalizedBaseURL(m_urlDraft, defaultAddress());
    // An empty result keeps the stored address, and an unchanged one is not written again.
    if (!address.isEmpty() && address != m_settings.baseURL())
        m_settings.setBaseURL(address);
    // The field then shows the address really in use, even when the typed one was not taken. The
    // member is set directly because both paths below emit `changed`.
    m_urlDraft = m_settings.baseURL();

    const QString token = m_tokenDraft.trimmed();
    m_checking = true;
    // The old result goes before the new check starts, so the view does not show it as the answer
    // for the new settings.
    m_check.reset();
    if (token.isEmpty()) {
        // No token is saved on this path, so the revision is raised by hand for those who follow
        // it.
        m_settings.raiseRevision();
        emit changed();
        startCheck();
        return;
    }
    // The trimmed copy is what gets saved. Emptying the field also lets the button show its
    // finished title once the check succeeds.
    m_tokenDraft.clear();
    emit changed();
    // The keychain answers later; a check sent before the new token is in place would test the
    // old one. Saving raises the revision once the token has been stored and read back.
    connect(&m_settings, &SettingsStore::revisionChanged, this, &ConnectionEditor::startCheck,
            Qt::SingleShotConnection);
    // Called after the connection is made, so that a revision raised during this call would be
    // heard too.
    m_settings.saveToken(token);
}

QString ConnectionEditor::hintRichText(const QColor& textColor, const QColor& fileColor) {
    const auto part = [](const QColor& color, const QString& text) {
        // The colour is written as #rrggbb, which drops any alpha, and the text is escaped so that
        // characters such as < are shown and not read as markup.
        return QStringLiteral("<font color=\"") + color.name(QColor::HexRgb) +
               QStringLiteral("\">") + text.toHtmlEscaped() + QStringLiteral("</font>");
    };
    return part(textColor, hintBefore) + part(fileColor, hintFile) + part(textColor, hintAfter);
}

void ConnectionEditor::startCheck() {
    QPointer<ConnectionEditor> self(this);
    m_store.checkConnection([self](ConnCheck result) {
        if (!self) // the screen went away: nothing to show
            return;
        self->m_check = std::move(result);
        // The busy flag falls before the signal, so a view that reads `saveDisabled` in response
        // finds the button released.
        self->m_checking = false;
        emit self->changed();
    });
}

void ConnectionEditor::deleteToken() {
    // Deleting the item reads the keychain back, clears hasToken and raises the revision.
    m_settings.saveToken(std::nullopt);
    // The cache step is optional; an empty function is skipped, as calling it would throw.
    if (m_clearCache)
        m_clearCache();
    // The result described the token just deleted.
    m_check.reset();
    emit changed();
}

void ConnectionEditor::pasteToken(const std::optional<QString>& pasteboardText) {
    // No text at all leaves the draft alone, while an empty text clears it. Pasting " abc" with a
    // line break after it gives "abc".
    if (!pasteboardText)
        return;
    setTokenDraft(pasteboardText->trimmed());
}

void ConnectionEditor::pasteFromClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The clipboard may have no data or hold only an image; both count as no text and keep the
    // draft.
    pasteToken(mime && mime->hasText() ? std::optional<QString>(mime->text()) : std::nullopt);
}

void ConnectionEditor::chooseHeader(TokenHeader header) {
    m_settings.setTokenHeader(header);
    // Raised after the header is set, so whoever reacts to the revision reads the new one.
    m_settings.raiseRevision();
}

void ConnectionEditor::chooseHeaderAt(int index) {
    // An index outside the list is ignored, including the -1 that `currentHeaderIndex` gives for
    // no match.
    if (index >= 0 && index < int(allTokenHeaders.size()))
        chooseHeader(allTokenHeaders[std::size_t(index)]);
}

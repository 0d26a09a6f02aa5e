#pragma once

#include "client/tokenheader.h"
#include "store/conncheck.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DashboardStore;
class SettingsStore;

// The connection editor's state and actions: the address and token drafts, save-and-check, the
// token header choice, token deletion and the check result. It changes the connection only
// through the settings and asks the store for the check. In first-run mode (onboarding) an
// accepted check turns the save button into "Готово", which only calls `onDone`.
class ConnectionEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString urlDraft READ urlDraft WRITE setUrlDraft NOTIFY changed)
    Q_PROPERTY(QString tokenDraft READ tokenDraft WRITE setTokenDraft NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString saveButtonTitle READ saveButtonTitle NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)
    Q_PROPERTY(QString tokenPlaceholder READ tokenPlaceholder NOTIFY changed)
    Q_PROPERTY(bool deleteShown READ deleteShown NOTIFY changed)
    Q_PROPERTY(QString navigationTitle READ navigationTitle CONSTANT)
    Q_PROPERTY(bool firstRun READ firstRun CONSTANT)
    Q_PROPERTY(bool hasCheck READ hasCheck NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ currentHeaderTitle NOTIFY headerChanged)
    Q_PROPERTY(QStringList headerTitles READ headerTitles CONSTANT)
    Q_PROPERTY(int headerIndex READ currentHeaderIndex NOTIFY headerChanged)
    // The screen's fixed texts.
    Q_PROPERTY(QString heading READ headingText CONSTANT)
    Q_PROPERTY(QString hintBefore READ hintBeforeText CONSTANT)
    Q_PROPERTY(QString hintFile READ hintFileText CONSTANT)
    Q_PROPERTY(QString hintAfter READ hintAfterText CONSTANT)
    Q_PROPERTY(QString addressTitle READ addressTitleText CONSTANT)
    Q_PROPERTY(QString tokenTitle READ tokenTitleText CONSTANT)
    Q_PROPERTY(QString pasteButton READ pasteButtonText CONSTANT)
    Q_PROPERTY(QString readOnlyNote READ readOnlyNoteText CONSTANT)
    Q_PROPERTY(QString headerLabel READ headerLabelText CONSTANT)
    Q_PROPERTY(QString deleteButton READ deleteButtonText CONSTANT)
    Q_PROPERTY(QString checkingText READ checkingLabel CONSTANT)
    Q_PROPERTY(QString addressPlaceholder READ defaultAddress CONSTANT)

public:
    static inline const QString heading = QStringLiteral("Подключение");
    static inline const QString hintBefore = QStringLiteral("Вставьте read-only токен с ПК (файл ");
    static inline const QString hintFile = QStringLiteral("secrets/app-readonly-token.txt");
    static inline const QString hintAfter =
        QStringLiteral("). Он хранится в Связке ключей iPhone.");
    static inline const QString addressTitle = QStringLiteral("Адрес дашборда");
    static inline const QString tokenTitle = QStringLiteral("Токен доступа");
    static inline const QString pasteButton = QStringLiteral("Вставить");
    static inline const QString readOnlyNote = QStringLiteral(
        "Токен даёт только чтение: GET /api/*. Любая запись сервером запрещена (403).");
    static inline const QString headerLabel = QStringLiteral("Заголовок");
    static inline const QString deleteButton = QStringLiteral("Удалить токен");
    static inline const QString checkingText = QStringLiteral("Проверяю…");

    // The built-in dashboard address: the address field's placeholder and the default that a
    // retired host is replaced with.
    static QString defaultAddress();
    // "Authorization: Bearer" or "X-Api-Token", as the header menu lists them.
    static QString headerTitle(TokenHeader header);
    // The hint above the fields as styled text: the file name in `fileColor`, the rest in
    // `textColor`, every part escaped.
    static QString hintRichText(const QColor& textColor, const QColor& fileColor);
    Q_INVOKABLE QString hintRich(const QColor& textColor, const QColor& fileColor) const {
        return hintRichText(textColor, fileColor);
    }
    // Removes the production disk cache folder.
    static void clearDiskCache();

    // Both stores must outlive the editor. `clearCache` removes the cached dashboard data.
    ConnectionEditor(SettingsStore& settings, DashboardStore& store, bool firstRun,
                     std::function<void()> onDone = {},
                     std::function<void()> clearCache = clearDiskCache, QObject* parent = nullptr);

    bool firstRun() const { return m_firstRun; }
    QString urlDraft() const { return m_urlDraft; }
    void setUrlDraft(const QString& text);
    QString tokenDraft() const { return m_tokenDraft; }
    void setTokenDraft(const QString& text);
    bool checking() const { return m_checking; }
    const std::optional<ConnCheck>& check() const { return m_check; }

    QString saveButtonTitle() const;
    bool saveDisabled() const;
    QString tokenPlaceholder() const;
    // The delete button: normal mode with a token stored.
    bool deleteShown() const;
    QString navigationTitle() const;
    bool hasCheck() const { return m_check.has_value(); }
    // The display title of the stored header, and the menu's titles in menu order.
    QString currentHeaderTitle() const;
    static QStringList headerTitles();
    // The stored header's position in the menu, which marks that choice.
    int currentHeaderIndex() const;

    QString headingText() const { return heading; }
    QString hintBeforeText() const { return hintBefore; }
    QString hintFileText() const { return hintFile; }
    QString hintAfterText() const { return hintAfter; }
    QString addressTitleText() const { return addressTitle; }
    QString tokenTitleText() const { return tokenTitle; }
    QString pasteButtonText() const { return pasteButton; }
    QString readOnlyNoteText() const { return readOnlyNote; }
    QString headerLabelText() const { return headerLabel; }
    QString deleteButtonText() const { return deleteButton; }
    QString checkingLabel() const { return checkingText; }

    // The screen came into view: the address field shows the stored address.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void saveAndCheck();
    Q_INVOKABLE void deleteToken();
    // The pasteboard's text, trimmed, replaces the token draft; no text changes nothing.
    void pasteToken(const std::optional<QString>& pasteboardText);
    Q_INVOKABLE void pasteFromClipboard();
    void chooseHeader(TokenHeader header);
    // The menu's choice by its position in `headerTitles`; other positions do nothing.
    Q_INVOKABLE void chooseHeaderAt(int index);

signals:
    void changed();
    void headerChanged();

private:
    void startCheck();

    SettingsStore& m_settings;
    DashboardStore& m_store;
    bool m_firstRun;
    std::function<void()> m_onDone;
    std::function<void()> m_clearCache;
    QString m_urlDraft;
    QString m_tokenDraft;
    bool m_checking = false;
    std::optional<ConnCheck> m_check;
};

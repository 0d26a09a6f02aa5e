#pragma once

// The Cloudflare Access editor: two drafts typed by the user, saved to the keychain through the
// settings and then emptied. The stored values are never read back or shown; only whether both
// are stored.

#include "screens/settings/settingsview.h"

#include "client/settingsstore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class CloudflareEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsStore* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString idDraft READ idDraft WRITE setIdDraft NOTIFY draftsChanged)
    Q_PROPERTY(QString secretDraft READ secretDraft WRITE setSecretDraft NOTIFY draftsChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY draftsChanged)
    Q_PROPERTY(bool deleteShown READ stored NOTIFY storedChanged)
    Q_PROPERTY(SettingsView::Line status READ status NOTIFY storedChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QString statusKey READ statusKey CONSTANT)
    Q_PROPERTY(QString idPlaceholder READ idPlaceholder CONSTANT)
    Q_PROPERTY(QString secretPlaceholder READ secretPlaceholder CONSTANT)
    Q_PROPERTY(QString saveTitle READ saveTitle CONSTANT)
    Q_PROPERTY(QString deleteTitle READ deleteTitle CONSTANT)

public:
    explicit CloudflareEditor(QObject* parent = nullptr);

    // Save is offered once both drafts hold more than blanks and tabs; a draft of line breaks
    // passes, and storing then trims it to nothing.
    static bool canSave(const QString& idDraft, const QString& secretDraft);
    // "сохранён в Связке ключей" or "не задан".
    static SettingsView::Line statusLine(bool stored);

    SettingsStore* settings() const { return m_settings; }
    void setSettings(SettingsStore* settings);
    QString idDraft() const { return m_idDraft; }
    void setIdDraft(const QString& text);
    QString secretDraft() const { return m_secretDraft; }
    void setSecretDraft(const QString& text);
    bool saveEnabled() const { return canSave(m_idDraft, m_secretDraft); }
    bool stored() const;
    SettingsView::Line status() const { return statusLine(stored()); }

    QString title() const { return QStringLiteral("Cloudflare Access"); }
    QString explanation() const;
    QString statusKey() const { return QStringLiteral("Service token"); }
    QString idPlaceholder() const { return QStringLiteral("CF-Access-Client-Id"); }
    QString secretPlaceholder() const { return QStringLiteral("CF-Access-Client-Secret"); }
    QString saveTitle() const { return QStringLiteral("Сохранить"); }
    QString deleteTitle() const { return QStringLiteral("Удалить service token"); }

    // Stores both drafts as typed (the settings trim them) and empties the fields.
    Q_INVOKABLE void save();
    // Removes both values; the fields keep what was typed.
    Q_INVOKABLE void remove();

signals:
    void settingsChanged();
    void draftsChanged();
    void storedChanged();

private:
    QPointer<SettingsStore> m_settings;
    QMetaObject::Connection m_storedConnection;
    QString m_idDraft;
    QString m_secretDraft;
};

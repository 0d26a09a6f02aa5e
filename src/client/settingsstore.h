#pragma once

#include "client/apiconfig.h"
#include "client/instrumentchoice.h"
#include "client/keychainstore.h"
#include "client/tokenheader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class Preferences;

// The connection settings: preferences in Preferences, secrets in the keychain. The keychain
// answers asynchronously, so the secrets are loaded once at creation (keychainLoaded turns true
// when done) and kept in this process; hasToken, hasCfAccess and revision change only after a
// keychain write has finished and the item has been read back.
class SettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString baseURL READ baseURL WRITE setBaseURL NOTIFY baseURLChanged)
    Q_PROPERTY(
        TokenHeader tokenHeader READ tokenHeader WRITE setTokenHeader NOTIFY tokenHeaderChanged)
    Q_PROPERTY(int pollSeconds READ pollSeconds WRITE setPollSeconds NOTIFY pollSecondsChanged)
    Q_PROPERTY(
        InstrumentChoice instrument READ instrument WRITE setInstrument NOTIFY instrumentChanged)
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY hasTokenChanged)
    Q_PROPERTY(bool hasCfAccess READ hasCfAccess NOTIFY hasCfAccessChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool keychainLoaded READ keychainLoaded NOTIFY keychainLoadedChanged)

public:
    // Takes ownership of the preferences; the keychain must outlive the store.
    SettingsStore(std::unique_ptr<Preferences> preferences, KeychainStore& keychain,
                  QObject* parent = nullptr);
    ~SettingsStore() override;

    QString baseURL() const { return m_baseURL; }
    void setBaseURL(const QString& address);
    TokenHeader tokenHeader() const { return m_tokenHeader; }
    void setTokenHeader(TokenHeader header);
    int pollSeconds() const { return m_pollSeconds; }
    void setPollSeconds(int seconds);
    InstrumentChoice instrument() const { return m_instrument; }
    void setInstrument(InstrumentChoice choice);
    bool hasToken() const { return m_hasToken; }
    bool hasCfAccess() const { return m_hasCfAccess; }
    int revision() const { return m_revision; }
    bool keychainLoaded() const { return m_keychainLoaded; }

    // None when the address is blank or unreadable (the store then reports notConfigured).
    std::optional<APIConfig> apiConfig() const;

    // Stores the token (no value or a blank one deletes it), then raises the revision.
    void saveToken(const std::optional<QString>& token);
    // Stores both Cloudflare Access values (a blank one deletes its item), then raises the
    // revision.
    void saveCfAccess(const std::optional<QString>& clientId,
                      const std::optional<QString>& clientSecret);
    Q_INVOKABLE void clearCfAccess();
    // A connection saved without a new token, or a new check asked for.
    Q_INVOKABLE void raiseRevision();

signals:
    void baseURLChanged();
    void tokenHeaderChanged();
    void pollSecondsChanged();
    void instrumentChanged();
    void hasTokenChanged();
    void hasCfAccessChanged();
    void revisionChanged();
    void keychainLoadedChanged();

private:
    using Key = KeychainStore::Key;
    // Writes the items, reads all three back into the in-process copy, then runs settle.
    void commit(const std::map<Key, std::optional<QString>>& writes, std::function<void()> settle);
    void setHasToken(bool value);
    void setHasCfAccess(bool value);
    std::optional<QString> secret(Key key) const;
    bool holdsCfAccess() const;

    std::unique_ptr<Preferences> m_preferences;
    KeychainStore& m_keychain;
    QString m_baseURL;
    TokenHeader m_tokenHeader = TokenHeader::authorizationBearer;
    int m_pollSeconds = 3;
    InstrumentChoice m_instrument = InstrumentChoice::gc;
    bool m_hasToken = false;
    bool m_hasCfAccess = false;
    int m_revision = 0;
    bool m_keychainLoaded = false;
    // What the keychain holds, as last read back.
    std::map<Key, QString> m_secrets;
};

/*
 * Holds the connection settings in memory and mirrors them to two places: plain values go to the
 * preferences within the setter, secrets go to the keychain and come back by callback. The
 * constructor reads the plain values at once and starts loading the secrets, so a configuration
 * built before that load ends carries none. Each change of a secret passes through one routine
 * that writes, rereads all the keys and only then updates the flags and the revision. Requests are
 * configured from the in-memory copies alone.
 */
#include "client/settingsstore.h"

#include "client/baseurl.h"
#include "client/preferencekeys.h"
#include "client/preferences.h"

#include <QUrl>

namespace {

const QString& baseURLKey = PreferenceKeys::baseURL;
const QString& tokenHeaderKey = PreferenceKeys::tokenHeader;
const QString& pollSecondsKey = PreferenceKeys::pollSeconds;
const QString& instrumentKey = PreferenceKeys::instrument;

// The order matters to commit: the answer for the last key here is the one that runs settle.
constexpr KeychainStore::Key allKeys[] = {KeychainStore::Key::apiToken,
                                          KeychainStore::Key::cfClientId,
                                          KeychainStore::Key::cfClientSecret};

// Only 3, 5 and 10 are accepted; a stored 7, a text that is no number or a missing value gives 3,
// while a stored "5" converts and gives 5.
int pollSecondsFrom(const QVariant& stored) {
    bool ok = false;
    const int seconds = stored.toInt(&ok);
    if (ok && (seconds == 3 || seconds == 5 || seconds == 10))
        return seconds;
    return 3;
}

} // namespace

SettingsStore::SettingsStore(std::unique_ptr<Preferences> preferences, KeychainStore& keychain,
                             QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences)), m_keychain(keychain) {
    const QString defaultAddress = QStringLiteral(QM_DEFAULT_BASE_URL);
    const QVariant storedAddress = m_preferences->value(baseURLKey);
    if (!storedAddress.isValid()) {
        m_baseURL = defaultAddress;
    } else if (const auto host = hostOf(storedAddress.toString()); host && isRetiredHost(*host)) {
        // The default is written back as well, so the retired address is not met again at the next
        // start.
        m_baseURL = defaultAddress;
        m_preferences->setValue(baseURLKey, m_baseURL);
        m_preferences->save();
    } else {
        m_baseURL = storedAddress.toString();
    }

    // Any other stored text, or none, leaves the member's initial value in place; the instrument
    // below is read the same way.
    if (m_preferences->value(tokenHeaderKey).toString() == raw(TokenHeader::xApiToken))
        m_tokenHeader = TokenHeader::xApiToken;
    m_pollSeconds = pollSecondsFrom(m_preferences->value(pollSecondsKey));
    const QString storedInstrument = m_preferences->value(instrumentKey).toString();
    if (storedInstrument == raw(InstrumentChoice::mgc))
        m_instrument = InstrumentChoice::mgc;
    else if (storedInstrument == raw(InstrumentChoice::all))
        m_instrument = InstrumentChoice::all;

    // With nothing to write, this is a plain load of all the secrets. The flags are set before
    // keychainLoaded, so a listener to its signal already sees whether a token is held.
    commit({}, [this] {
        setHasToken(secret(Key::apiToken).has_value());
        setHasCfAccess(holdsCfAccess());
        m_keychainLoaded = true;
        emit keychainLoadedChanged();
    });
}

SettingsStore::~SettingsStore() = default;

// The member changes before the signal, so listeners read the new address; the preferences are
// saved after they have run. There is no comparison with the old value: setting the same address
// signals and saves again. The other plain setters follow this order.
void SettingsStore::setBaseURL(const QString& address) {
    m_baseURL = address;
    emit baseURLChanged();
    m_preferences->setValue(baseURLKey, address);
    m_preferences->save();
}

void SettingsStore::setTokenHeader(TokenHeader header) {
    m_tokenHeader = header;
    emit tokenHeaderChanged();
    m_preferences->setValue(tokenHeaderKey, raw(header));
    m_preferences->save();
}

void SettingsStore::setPollSeconds(int seconds) {
    m_pollSeconds = seconds;
    emit pollSecondsChanged();
    m_preferences->setValue(pollSecondsKey, seconds);
    m_preferences->save();
}

void SettingsStore::setInstrument(InstrumentChoice choice) {
    m_instrument = choice;
    emit instrumentChanged();
    m_preferences->setValue(instrumentKey, raw(choice));
    m_preferences->save();
}

std::optional<APIConfig> SettingsStore::apiConfig() const {
    const QString address = m_baseURL.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    APIConfig config;
    config.baseURL = url;
    config.token = secret(Key::apiToken);
    config.tokenHeader = m_tokenHeader;
    config.cfAccessClientId = secret(Key::cfClientId);
    config.cfAccessClientSecret = secret(Key::cfClientSecret);
    // A request names one instrument, so the choice "all" is sent as gc, just as gc itself is.
    config.inst = m_instrument == InstrumentChoice::mgc ? raw(InstrumentChoice::mgc)
                                                        : raw(InstrumentChoice::gc);
    return config;
}

void SettingsStore::saveToken(const std::optional<QString>& token) {
    // Replacing one token with another leaves hasToken true and silent; the revision is what tells
    // listeners of the new value.
    commit({{Key::apiToken, token}}, [this] {
        setHasToken(secret(Key::apiToken).has_value());
        raiseRevision();
    });
}

void SettingsStore::saveCfAccess(const std::optional<QString>& clientId,
                                 const std::optional<QString>& clientSecret) {
    commit({{Key::cfClientId, clientId}, {Key::cfClientSecret, clientSecret}}, [this] {
        setHasCfAccess(holdsCfAccess());
        raiseRevision();
    });
}

void SettingsStore::clearCfAccess() {
    commit({{Key::cfClientId, std::nullopt}, {Key::cfClientSecret, std::nullopt}}, [this] {
        setHasCfAccess(false);
        raiseRevision();
    });
}

void SettingsStore::raiseRevision() {
    ++m_revision;
    emit revisionChanged();
}

void SettingsStore::commit(const std::map<Key, std::optional<QString>>& writes,
                           std::function<void()> settle) {
    // The keychain runs operations in order, so the reads below see the writes above.
    const QPointer<SettingsStore> self(this);
    // The result of a write is ignored because the read below decides what is held: after a failed
    // write the copy follows what the keychain returns, not what was asked for.
    for (const auto& [key, value] : writes)
        m_keychain.write(value, key, [](bool) {});
    for (const Key key : allKeys) {
        const bool last = key == allKeys[std::size(allKeys) - 1];
        // The keychain outlives the store, so an answer may come after the store is gone. The
        // guard also protects settle, whose callers capture a bare this.
        m_keychain.read(key, [self, key, last, settle](std::optional<QString> value) {
            if (!self)
                return;
            if (value)
                self->m_secrets[key] = *value;
            else
                self->m_secrets.erase(key);
            // As answers come in order, the two earlier keys are already updated here, and settle
            // runs once per commit.
            if (last)
                settle();
        });
    }
}

void SettingsStore::setHasToken(bool value) {
    if (m_hasToken == value)
        return;
    m_hasToken = value;
    emit hasTokenChanged();
}

void SettingsStore::setHasCfAccess(bool value) {
    if (m_hasCfAccess == value)
        return;
    m_hasCfAccess = value;
    emit hasCfAccessChanged();
}

std::optional<QString> SettingsStore::secret(Key key) const {
    const auto it = m_secrets.find(key);
    if (it == m_secrets.end())
        return std::nullopt;
    return it->second;
}

// One half of the pair alone does not count as access.
bool SettingsStore::holdsCfAccess() const {
    return secret(Key::cfClientId) && secret(Key::cfClientSecret);
}

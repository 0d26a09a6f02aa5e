/*
 * Turns the app's settings, lock and theme and the dashboard store's state into ready texts and
 * rows for the settings screen, raising change signals as they move. Changes in the settings or
 * the theme schedule a refresh, and refresh() republishes everything; tick() redoes only the parts
 * that age, and lock changes go straight to publishLock(). User actions write to the settings
 * store, the lock or the app object. The connection check and the owner's authentication answer
 * later through callbacks, so each holds a guarded pointer to this object.
 */
#include "screens/settings/settingsviewmodel.h"

#include "screens/settings/buildinfo.h"

#include "app/appcontext.h"
#include "app/applock.h"
#include "app/checklistmodel.h"
#include "app/displayname.h"
#include "client/settingsstore.h"
#include "platform/ownerauthenticator.h"
#include "store/dashboardstore.h"
#include "ui/tutorialentry.h"

#include <QVariant>

// The row models are created once and their pointers never change, which lets the header declare
// them as CONSTANT properties; updates replace the rows inside them.
SettingsViewModel::SettingsViewModel(QObject* parent)
    // Paced: an answer's new age shows with the next tick, so an answer and the tick in the
    // same second draw one frame, not two.
    : StoreFollower({&DashboardStore::stateChanged, &DashboardStore::usesPositionFeedChanged},
                    Clock::pace, parent),
      m_checkRows(new CheckListModel(this)), m_fresh(new RowList<SettingsView::FreshRow>(this)),
      m_refresh(new RowList<SettingsView::KeyValue>(this)),
      m_themes(new RowList<SettingsView::ThemeRow>(this)) {}

SettingsViewModel::~SettingsViewModel() = default;

// A null app is accepted: the old connections go, and the lock then reads as off with an empty
// title. The connections move before appChanged is emitted, so a setting changed by a handler of
// that signal is already heard.
void SettingsViewModel::setApp(AppContext* app) {
    if (app == m_app)
        return;
    m_app = app;
    followApp();
    emit appChanged();
    scheduleRefresh();
    flush();
}

void SettingsViewModel::followApp() {
    // This runs again whenever the lock is replaced, so the old connections must go first;
    // otherwise each new lock would add another set, and one settings change would schedule
    // several refreshes.
    for (const QMetaObject::Connection& c : m_appConnections)
        disconnect(c);
    m_appConnections.clear();
    if (!m_app)
        return;
    SettingsStore* settings = &m_app->settings();
    for (auto signal : {&SettingsStore::baseURLChanged, &SettingsStore::hasTokenChanged,
                        &SettingsStore::hasCfAccessChanged, &SettingsStore::pollSecondsChanged})
        m_appConnections.push_back(
            connect(settings, signal, this, &SettingsViewModel::scheduleRefresh));
    // The picker marks the current theme.
    m_appConnections.push_back(
        connect(m_app, &AppContext::themeChanged, this, &SettingsViewModel::scheduleRefresh));
    // The root view replaces its lock when it appears again: follow the current one.
    m_appConnections.push_back(connect(m_app, &AppContext::lockChanged, this, [this] {
        // followApp() drops the connection this handler runs from and makes a new one. The publish
        // has to follow, because the new lock may already differ from the shown state without
        // emitting a change itself.
        followApp();
        publishLock();
    }));
    if (AppLock* lock = m_app->lock()) {
        m_appConnections.push_back(
            connect(lock, &AppLock::changed, this, &SettingsViewModel::publishLock));
    }
}

void SettingsViewModel::storeReplaced() {
    // Drops the status that described the former store, without a signal; tick() computes the next
    // one.
    m_status = {};
}

QString SettingsViewModel::version() const {
    return SettingsView::versionText(BuildInfo::version(), BuildInfo::commit());
}

SettingsView::Texts SettingsViewModel::texts() const {
    return SettingsView::texts(appDisplayName);
}

// Keeps the order of pollChoiceRows(), so a position in this list is the index that choosePoll()
// takes.
QStringList SettingsViewModel::pollTitles() const {
    QStringList titles;
    for (const SettingsView::PollChoice& choice : SettingsView::pollChoiceRows())
        titles.append(choice.title);
    return titles;
}

void SettingsViewModel::choosePoll(int index) {
    const std::vector<SettingsView::PollChoice> rows = SettingsView::pollChoiceRows();
    // The size is converted to int so that a negative index is compared as negative. With four
    // rows, 0 to 3 are taken, while -1 and 4 do nothing.
    if (index >= 0 && index < int(rows.size()))
        setPollSeconds(rows[std::size_t(index)].seconds);
}

// Needs a store: tick() and the feed lookup below dereference store() unchecked. Without an app
// the settings block is skipped, but status, freshness, themes and lock are still published.
void SettingsViewModel::refresh() {
    tick();
    if (m_app) {
        const SettingsStore& settings = m_app->settings();
        const std::optional<APIConfig> config = settings.apiConfig();
        publish(
            m_address,
            SettingsView::addressText(settings.baseURL(),
                                      config ? std::optional<QUrl>(config->baseURL) : std::nullopt),
            &SettingsViewModel::addressChanged);
        publish(m_token, SettingsView::tokenStatus(settings.hasToken()),
                &SettingsViewModel::tokenChanged);
        publish(m_cloudflare, SettingsView::cloudflareStatus(settings.hasCfAccess()),
                &SettingsViewModel::cloudflareChanged);
        const bool usesFeed = store()->usesPositionFeed();
        const QString interval = SettingsView::intervalText(settings.pollSeconds());
        // The text and the number share one signal, so both are stored before it is emitted. The
        // number is compared as well, because pollIndex() is worked out from it and not from the
        // text.
        if (interval != m_interval || settings.pollSeconds() != m_pollSeconds) {
            m_interval = interval;
            m_pollSeconds = settings.pollSeconds();
            emit refreshChanged();
        }
        m_refresh->setRows(SettingsView::refreshRows(usesFeed, settings.pollSeconds()),
                           [](const SettingsView::KeyValue& row) { return row.key; });
    }
    publishThemes(currentTheme());
    publishLock();
}

void SettingsViewModel::tick() {
    const DashboardStore& s = *store();
    // An endpoint with no entry yet gives an empty optional, so the presenters can tell "nothing
    // known" from a real state.
    const auto stateOf = [&s](APIEndpoint endpoint) -> std::optional<EndpointState> {
        const auto it = s.state().find(endpoint);
        return it == s.state().end() ? std::nullopt : std::optional<EndpointState>(it->second);
    };
    publish(m_status,
            SettingsView::connectionStatus(stateOf(APIEndpoint::data), s.lastOk(APIEndpoint::data),
                                           s.now()),
            &SettingsViewModel::statusChanged);
    std::vector<SettingsView::FreshRow> rows;
    for (std::size_t i = 0; i < SettingsView::freshEndpoints.size(); ++i) {
        const APIEndpoint endpoint = SettingsView::freshEndpoints[i];
        // The last argument marks the final row: with three endpoints, i = 0 and 1 pass false and
        // i = 2 passes true.
        rows.push_back(SettingsView::freshRow(endpoint, stateOf(endpoint), s.lastOk(endpoint),
                                              s.now(), s.usesPositionFeed(),
                                              i + 1 == SettingsView::freshEndpoints.size()));
    }
    m_fresh->setRows(std::move(rows), [](const SettingsView::FreshRow& row) { return row.path; });
}

void SettingsViewModel::publishLock() {
    // With no app or no lock, the switch counts as off and nothing counts as unsaved.
    const AppLock* lock = m_app ? m_app->lock() : nullptr;
    const bool on = lock && lock->lockOn();
    const bool notSaved = lock && lock->notSaved();
    const QString title =
        m_app ? SettingsView::lockTitle(m_app->auth()->biometryName()) : QString();
    if (on == m_lockOn && notSaved == m_lockNotSaved && title == m_lockTitle)
        return;
    // Worked out before m_lockNotSaved is overwritten, as only the step from false to true is
    // told: readings of false, true, true announce it once. A standing failure note suppresses it.
    const bool told = notSaved && !m_lockNotSaved;
    m_lockOn = on;
    m_lockNotSaved = notSaved;
    m_lockTitle = title;
    emit lockChanged();
    if (told && !m_lockFailure)
        emit lockFailureGiven();
}

// Setting the same note again is silent. The note is stored before either signal, so a handler
// reading lockNote() gets the new text.
void SettingsViewModel::setLockFailure(std::optional<QString> failure) {
    if (failure == m_lockFailure)
        return;
    m_lockFailure = std::move(failure);
    emit lockChanged();
    if (m_lockFailure)
        emit lockFailureGiven();
}

void SettingsViewModel::setPollSeconds(int seconds) {
    if (!m_app)
        return;
    SettingsStore& settings = m_app->settings();
    // The value goes in before the revision is raised, so whoever reacts to the revision reads the
    // new interval.
    settings.setPollSeconds(seconds);
    settings.raiseRevision();
}

void SettingsViewModel::runConnectionCheck() {
    if (m_checking || !store())
        return;
    m_checking = true;
    // The previous result is cleared before the signal, so hasCheck is false for as long as the
    // check runs.
    m_check.reset();
    m_checkRows->setCheck(m_check);
    emit checkChanged();
    QPointer<SettingsViewModel> self(this);
    store()->checkConnection([self](ConnCheck result) {
        // The tab may have been rebuilt (a theme change) while the check ran: its result then
        // belongs to no screen.
        if (!self)
            return;
        self->m_check = std::move(result);
        self->m_checkRows->setCheck(self->m_check);
        self->m_checking = false;
        emit self->checkChanged();
        // The store is asked for again, since it may have been replaced or removed while the check
        // ran.
        if (DashboardStore* store = self->store())
            store->refreshAll();
    });
}

void SettingsViewModel::setAppLock(bool on) {
    if (!m_app || !m_app->lock())
        return;
    // Clearing the old note first lets the same failure be told again: a second identical refusal
    // goes from empty to the note, which setLockFailure() sees as a change.
    setLockFailure(std::nullopt);
    if (!on) {
        m_app->lock()->setLockOn(false);
        return;
    }
    OwnerAuthenticator* auth = m_app->auth();
    if (!auth->canEvaluate()) {
        setLockFailure(SettingsView::lockUnavailableNote);
        return;
    }
    // The preference stays off until the owner has answered.
    QPointer<SettingsViewModel> self(this);
    auth->authenticateOwner(SettingsView::lockReasonPrefix + appDisplayName,
                            [self](LockOutcome outcome) {
                                if (self)
                                    self->lockAuthFinished(outcome);
                            });
}

// The app or its lock may be gone by the time the owner answers, so both are checked again. Any
// outcome but success leaves the lock untouched and only sets a note.
void SettingsViewModel::lockAuthFinished(LockOutcome outcome) {
    if (!m_app)
        return;
    if (outcome == LockOutcome::success) {
        if (AppLock* lock = m_app->lock())
            lock->setLockOn(true);
        return;
    }
    setLockFailure(SettingsView::lockFailureNote(m_app->auth()->biometryName(), outcome));
}

// An unknown name, a missing app or the theme already in use changes nothing.
void SettingsViewModel::chooseTheme(const QString& raw) {
    const std::optional<ThemeID> theme = themeIDFromRaw(raw);
    if (!m_app || !theme || *theme == currentTheme())
        return;
    m_app->setTheme(raw);
    // The picker marks its new row at once, with the rest of the screen.
    publishThemes(*theme);
}

// The selected theme is passed in, so chooseTheme() can mark the new row without relying on
// currentTheme() having moved yet.
void SettingsViewModel::publishThemes(ThemeID selected) {
    m_themes->setRows(SettingsView::themeRows(selected),
                      [](const SettingsView::ThemeRow& row) { return row.raw; });
}

void SettingsViewModel::openTutorial() {
    TutorialEntry::current().openList(true);
}

#pragma once

// The Settings tab for QML: the presenters' values, republished only when they change, and the
// tab's own view state (the running check and its result, the lock note), which survives tab
// changes. The application object gives the settings, the app lock, the owner authentication
// and the theme switch.

#include "screens/settings/settingsview.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include "platform/lockoutcome.h"
#include "store/conncheck.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

class AppContext;
class CheckListModel;
Q_MOC_INCLUDE("app/appcontext.h")
Q_MOC_INCLUDE("app/checklistmodel.h")

class SettingsViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppContext* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(SettingsView::Line token READ token NOTIFY tokenChanged)
    Q_PROPERTY(SettingsView::Line status READ status NOTIFY statusChanged)
    Q_PROPERTY(QAbstractListModel* freshRows READ freshRows CONSTANT)
    Q_PROPERTY(SettingsView::Texts texts READ texts CONSTANT)
    Q_PROPERTY(QString interval READ interval NOTIFY refreshChanged)
    Q_PROPERTY(int pollSeconds READ pollSeconds NOTIFY refreshChanged)
    Q_PROPERTY(QAbstractListModel* refreshRows READ refreshRows CONSTANT)
    Q_PROPERTY(QString lockTitle READ lockTitle NOTIFY lockChanged)
    Q_PROPERTY(bool lockOn READ lockOn NOTIFY lockChanged)
    Q_PROPERTY(SettingsView::Line lockNote READ lockNote NOTIFY lockChanged)
    // The note tells why the lock was not switched on (a wrong password, a cancel), or that
    // the switch is not saved yet.
    Q_PROPERTY(bool lockFailed READ lockFailed NOTIFY lockChanged)
    Q_PROPERTY(QString cloudflare READ cloudflare NOTIFY cloudflareChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkChanged)
    Q_PROPERTY(bool hasCheck READ hasCheck NOTIFY checkChanged)
    Q_PROPERTY(CheckListModel* checkRows READ checkRows CONSTANT)
    Q_PROPERTY(QAbstractListModel* themes READ themes CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    // The interval menu's titles and the stored interval's row in them.
    Q_PROPERTY(QStringList pollTitles READ pollTitles CONSTANT)
    Q_PROPERTY(int pollIndex READ pollIndex NOTIFY refreshChanged)

public:
    explicit SettingsViewModel(QObject* parent = nullptr);
    ~SettingsViewModel() override;

    AppContext* app() const { return m_app; }
    void setApp(AppContext* app);

    QString address() const { return m_address; }
    SettingsView::Line token() const { return m_token; }
    SettingsView::Line status() const { return m_status; }
    QAbstractListModel* freshRows() const { return m_fresh; }
    const std::vector<SettingsView::FreshRow>& freshRowViews() const { return m_fresh->rows(); }
    SettingsView::Texts texts() const;
    QString interval() const { return m_interval; }
    int pollSeconds() const { return m_pollSeconds; }
    QAbstractListModel* refreshRows() const { return m_refresh; }
    QString lockTitle() const { return m_lockTitle; }
    bool lockOn() const { return m_lockOn; }
    SettingsView::Line lockNote() const {
        return SettingsView::lockNote(m_lockFailure, m_lockNotSaved);
    }
    bool lockFailed() const { return m_lockFailure.has_value() || m_lockNotSaved; }
    QString cloudflare() const { return m_cloudflare; }
    bool checking() const { return m_checking; }
    bool hasCheck() const { return m_check.has_value(); }
    const std::optional<ConnCheck>& check() const { return m_check; }
    CheckListModel* checkRows() const { return m_checkRows; }
    QAbstractListModel* themes() const { return m_themes; }
    const std::vector<SettingsView::ThemeRow>& themeRowViews() const { return m_themes->rows(); }
    QString version() const;
    QStringList pollTitles() const;
    int pollIndex() const { return SettingsView::pollIndex(m_pollSeconds); }

    // The interval menu: stores the interval and always counts the revision up, also for the
    // interval already set, so the polling restarts with it.
    Q_INVOKABLE void setPollSeconds(int seconds);
    // The same for the menu's row `index`; an index outside the menu changes nothing.
    Q_INVOKABLE void choosePoll(int index);
    // Starts a connection check unless one is running; its result shows here, then all data
    // are refreshed.
    Q_INVOKABLE void runConnectionCheck();
    // The lock switch turned: off at once; on only after the owner has authenticated.
    Q_INVOKABLE void setAppLock(bool on);
    // A theme row tapped: stores the theme, and everything on screen re-colours in place.
    Q_INVOKABLE void chooseTheme(const QString& raw);
    // The "Обучение" row.
    Q_INVOKABLE void openTutorial();

signals:
    void appChanged();
    void addressChanged();
    void tokenChanged();
    void statusChanged();
    void refreshChanged();
    void lockChanged();
    // A failed attempt to switch the lock on gave its note, or the switch was found not
    // saved: once each, to be told.
    void lockFailureGiven();
    void cloudflareChanged();
    void checkChanged();

private:
    void refresh() override;
    void tick() override;
    void storeReplaced() override;
    void followApp();
    void lockAuthFinished(LockOutcome outcome);
    void setLockFailure(std::optional<QString> failure);
    void publishLock();
    void publishThemes(ThemeID selected);

    QPointer<AppContext> m_app;
    std::vector<QMetaObject::Connection> m_appConnections;

    // View state.
    bool m_checking = false;
    std::optional<ConnCheck> m_check;
    std::optional<QString> m_lockFailure;
    CheckListModel* m_checkRows;

    // Published.
    QString m_address;
    SettingsView::Line m_token;
    SettingsView::Line m_status;
    // A tick changes only the rows whose texts moved, so the others keep their delegates.
    RowList<SettingsView::FreshRow>* m_fresh;
    QString m_interval;
    int m_pollSeconds = 0;
    RowList<SettingsView::KeyValue>* m_refresh;
    QString m_lockTitle;
    bool m_lockOn = false;
    bool m_lockNotSaved = false;
    QString m_cloudflare;
    // A new theme changes only the marks of the rows it moved between.
    RowList<SettingsView::ThemeRow>* m_themes;
};

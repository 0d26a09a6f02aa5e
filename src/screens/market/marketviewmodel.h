#pragma once

// The Market tab for QML: the calendar's gold-only filter (the tab's one piece of view state)
// and each card's value, republished only when it changed. The clock's tick re-evaluates only
// what moves with the dashboard's clock: the sessions card and the calendar's window.

#include "screens/market/backgroundcard.h"
#include "screens/market/calendarcard.h"
#include "screens/market/levelscard.h"
#include "screens/market/newscard.h"
#include "screens/market/sessionscard.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

Q_MOC_INCLUDE("store/dashboardstore.h")

class MarketViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(bool goldOnly READ goldOnly NOTIFY goldOnlyChanged)
    Q_PROPERTY(QVariant levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(QVariant sessions READ sessions NOTIFY sessionsChanged)
    Q_PROPERTY(QVariant calendar READ calendar NOTIFY calendarChanged)
    Q_PROPERTY(QVariant background READ background NOTIFY backgroundChanged)
    Q_PROPERTY(QVariant news READ news NOTIFY newsChanged)
    // The cards' rows, updated in place: a row that changed is announced alone.
    Q_PROPERTY(QAbstractListModel* levelRows READ levelRows CONSTANT)
    Q_PROPERTY(QAbstractListModel* calendarRows READ calendarRows CONSTANT)
    Q_PROPERTY(QAbstractListModel* newsRows READ newsRows CONSTANT)

public:
    // LevelsCard::Kind as QML reads it.
    enum LadderKind { PriceRow, PocRow, LevelRow };
    Q_ENUM(LadderKind)
    // SessionsCard::Content as QML reads it.
    enum SessionsContent { NoSessions, SessionsError, SessionsTimeline };
    Q_ENUM(SessionsContent)

    explicit MarketViewModel(QObject* parent = nullptr);

    QString title() const;
    QVariant subtitle() const { return m_subtitle ? QVariant(*m_subtitle) : QVariant(); }
    bool goldOnly() const { return m_goldOnly; }
    QVariant levels() const { return QVariant::fromValue(m_levels); }
    QVariant sessions() const { return QVariant::fromValue(m_sessions); }
    QVariant calendar() const { return QVariant::fromValue(m_calendar); }
    QVariant background() const { return QVariant::fromValue(m_background); }
    QVariant news() const { return QVariant::fromValue(m_news); }
    QAbstractListModel* levelRows() const { return m_levelRows; }
    QAbstractListModel* calendarRows() const { return m_calendarRows; }
    QAbstractListModel* newsRows() const { return m_newsRows; }

    const LevelsCard::View& levelsView() const { return m_levels; }
    const SessionsCard::View& sessionsView() const { return m_sessions; }
    const CalendarCard::View& calendarView() const { return m_calendar; }
    const BackgroundCard::View& backgroundView() const { return m_background; }
    const NewsCard::View& newsView() const { return m_news; }

    // The calendar pill's tap.
    Q_INVOKABLE void toggleGoldOnly();
    // A news row's tap: its address goes to the browser only when it is safe to open.
    Q_INVOKABLE void openNews(int row);

signals:
    void subtitleChanged();
    void goldOnlyChanged();
    void levelsChanged();
    void sessionsChanged();
    void calendarChanged();
    void backgroundChanged();
    void newsChanged();

protected:
    void refresh() override;
    void tick() override;
    void storeReplaced() override;

private:
    void refreshTimed();
    // Each card's value, and its rows into the card's list.
    void publishLevels(LevelsCard::View view);
    void publishCalendar(CalendarCard::View view);
    void publishNews(NewsCard::View view);

    bool m_goldOnly = true;
    std::optional<QString> m_subtitle;
    LevelsCard::View m_levels;
    SessionsCard::View m_sessions;
    CalendarCard::View m_calendar;
    BackgroundCard::View m_background;
    NewsCard::View m_news;
    RowList<LevelsCard::Row>* m_levelRows;
    RowList<CalendarCard::Row>* m_calendarRows;
    RowList<NewsCard::Row>* m_newsRows;
};

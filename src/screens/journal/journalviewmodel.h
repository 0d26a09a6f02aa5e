#pragma once

// The Journal tab for QML: its view state (segment, history switch, expanded rows, all days,
// the open run sheet and its summary load) and the presenters' values, each published only when
// it changed. The run durations follow the clock; everything else the store.

#include "screens/journal/feedwindow.h"
#include "screens/journal/journalview.h"
#include "screens/journal/runrow.h"
#include "screens/journal/runsheet.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

class JournalViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString noDataTitle READ noDataTitle CONSTANT)
    Q_PROPERTY(QString feedEmptyTitle READ feedEmptyTitle CONSTANT)
    Q_PROPERTY(QString runsTitle READ runsTitle CONSTANT)
    Q_PROPERTY(QString runsEmptyTitle READ runsEmptyTitle CONSTANT)
    Q_PROPERTY(QString runsEmptyText READ runsEmptyText CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(QVariant noDataReason READ noDataReason NOTIFY contentChanged)

    Q_PROPERTY(int seg READ seg NOTIFY segChanged)
    Q_PROPERTY(bool showHist READ showHist WRITE setShowHist NOTIFY showHistChanged)
    Q_PROPERTY(QVariantList segments READ segments NOTIFY feedFrameChanged)
    Q_PROPERTY(QString historyLabel READ historyLabel NOTIFY feedFrameChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY feedFrameChanged)
    Q_PROPERTY(int hiddenRows READ hiddenRows NOTIFY feedFrameChanged)
    Q_PROPERTY(int newerRows READ newerRows NOTIFY feedFrameChanged)
    Q_PROPERTY(QString newerHint READ newerHint NOTIFY feedFrameChanged)
    Q_PROPERTY(QString newerAboveText READ newerAboveText NOTIFY feedFrameChanged)
    Q_PROPERTY(QString moreBelowText READ moreBelowText NOTIFY feedFrameChanged)
    Q_PROPERTY(QString moreHint READ moreHint NOTIFY feedFrameChanged)
    Q_PROPERTY(QString feedSpoken READ feedSpoken NOTIFY feedFrameChanged)
    Q_PROPERTY(QString feedHint READ feedHint NOTIFY feedFrameChanged)
    Q_PROPERTY(QAbstractListModel* feed READ feed CONSTANT)
    Q_PROPERTY(int feedCount READ feedCount NOTIFY feedFrameChanged)
    Q_PROPERTY(double windowHeight READ windowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(double windowRoom READ windowRoom WRITE setWindowRoom NOTIFY windowRoomChanged)
    Q_PROPERTY(QString headId READ headId NOTIFY feedFrameChanged)
    Q_PROPERTY(QString feedDay READ feedDay NOTIFY feedFrameChanged)

    Q_PROPERTY(QVariant runsTotal READ runsTotal NOTIFY runsFrameChanged)
    Q_PROPERTY(QAbstractListModel* days READ days CONSTANT)
    Q_PROPERTY(int dayCount READ dayCount NOTIFY runsFrameChanged)
    Q_PROPERTY(QVariant daysToggle READ daysToggle NOTIFY runsFrameChanged)
    Q_PROPERTY(QVariant hiddenRuns READ hiddenRuns NOTIFY runsFrameChanged)
    Q_PROPERTY(bool allDays READ allDays NOTIFY allDaysChanged)

    Q_PROPERTY(bool sheetShown READ sheetShown NOTIFY sheetShownChanged)
    Q_PROPERTY(QVariant sheet READ sheet NOTIFY sheetChanged)

public:
    // JournalView::Content as QML reads it.
    enum Content { Placeholder, NoBotData, Journal };
    Q_ENUM(Content)

    explicit JournalViewModel(QObject* parent = nullptr);

    QString title() const { return QStringLiteral("Журнал"); }
    QString noDataTitle() const { return QStringLiteral("Нет данных бота"); }
    QString feedEmptyTitle() const { return QStringLiteral("В этой категории записей нет"); }
    QString runsTitle() const { return QStringLiteral("Запуски бота"); }
    QString runsEmptyTitle() const { return QStringLiteral("Запусков нет"); }
    QString runsEmptyText() const {
        return QStringLiteral(
            "Дашборд не прислал список запусков. Потяните вниз, чтобы повторить.");
    }
    QString sheetTitle() const { return QStringLiteral("Запуск бота"); }
    QString subtitle() const { return m_subtitle; }
    Content content() const { return m_content; }
    QVariant noDataReason() const;

    int seg() const { return m_seg; }
    bool showHist() const { return m_showHist; }
    void setShowHist(bool on);
    QVariantList segments() const;
    QString historyLabel() const { return m_frame.historyLabel; }
    QString caption() const { return m_frame.caption; }
    int hiddenRows() const { return m_frame.told.hidden; }
    int newerRows() const { return m_frame.told.newer; }
    QString newerHint() const { return m_frame.told.newerHint; }
    QString newerAboveText() const { return m_frame.told.newerText; }
    QString moreBelowText() const { return m_frame.told.moreBelow; }
    QString moreHint() const { return m_frame.told.moreHint; }
    QString feedSpoken() const { return m_frame.told.spoken; }
    QString feedHint() const { return m_frame.told.hint; }
    QAbstractListModel* feed() const { return m_feed; }
    int feedCount() const { return m_frame.count; }
    double windowHeight() const { return m_windowHeight; }
    // The height the screen leaves for the window (its page's height less the margins a
    // revealed control keeps): the window grows no taller.
    double windowRoom() const { return m_windowRoom; }
    void setWindowRoom(double room);
    QString headId() const { return m_frame.head; }
    // The trading day the feed's rows belong to (empty when the answer names none).
    QString feedDay() const { return m_frame.day; }
    const std::vector<FeedWindow::Row>& feedRows() const { return m_feed->rows(); }

    QVariant runsTotal() const;
    QAbstractListModel* days() const { return m_days; }
    const std::vector<RunRow::Day>& dayRows() const { return m_days->rows(); }
    int dayCount() const { return m_runs.dayCount; }
    QVariant daysToggle() const;
    QVariant hiddenRuns() const;
    bool allDays() const { return m_allDays; }

    bool sheetShown() const { return m_sheetName.has_value(); }
    QVariant sheet() const { return QVariant::fromValue(m_sheet); }
    const RunSheet::View& sheetView() const { return m_sheet; }

    // A segment tap.
    Q_INVOKABLE void select(int segment);
    // A tap on the feed row at `position`: shows it in full, or cuts it again.
    Q_INVOKABLE void toggleRow(int position);
    // A row's laid-out height; the first five set the window's height.
    Q_INVOKABLE void setRowHeight(int position, double height);
    // Whether the feed window is scrolled to (or near) its top; answers whether a new head row
    // should be scrolled into place now.
    Q_INVOKABLE bool headArrived(bool atTop);
    // FeedWindow::restY for the window.
    Q_INVOKABLE double restY(double contentY, double head, double lowest, double band,
                             double rowTop, double rowBottom, bool onward) const {
        return FeedWindow::restY(contentY, head, lowest, band, rowTop, rowBottom, onward);
    }
    // What the window shows: the rows at its top and at the foot of its clear part (-1: none
    // there). Its words count them, however the window got there.
    Q_INVOKABLE void setFeedShown(int first, int last);
    Q_INVOKABLE void toggleDays();
    // The runs of the listed day `key` as a list updated in place: a run's row keeps its item
    // (and the focus) while its duration ticks. Null for a day not listed.
    Q_INVOKABLE QAbstractListModel* runsOf(const QString& key) const;
    // A run tap: its sheet opens with a fresh load state.
    Q_INVOKABLE void openRun(const QString& name);
    // The sheet has gone, whichever way it was closed; a load still running is forgotten.
    Q_INVOKABLE void sheetDismissed();
    // "Загрузить сводку": one request at a time per presentation.
    Q_INVOKABLE void loadSummary();

signals:
    void subtitleChanged();
    void contentChanged();
    void segChanged();
    void showHistChanged();
    void feedFrameChanged();
    void windowHeightChanged();
    void windowRoomChanged();
    void runsFrameChanged();
    void allDaysChanged();
    void sheetShownChanged();
    void sheetChanged();

protected:
    void refresh() override;
    void tick() override;
    void storeReplaced() override;

private:
    struct FeedFrame {
        std::vector<Segmented::Item> segments;
        QString historyLabel;
        QString caption;
        int count = 0;
        FeedWindow::Told told;
        QString head;
        QString day;
        bool operator==(const FeedFrame&) const = default;
    };
    struct Shown {
        int first = -1;
        int last = -1;
        bool operator==(const Shown&) const = default;
    };
    struct RunsFrame {
        std::optional<QString> total;
        int dayCount = 0;
        std::optional<QString> toggle;
        std::optional<QString> hidden;
        bool operator==(const RunsFrame&) const = default;
    };

    void refreshFeed();
    void refreshRuns();
    void refreshSheet();
    void refreshWindowHeight();

    // View state.
    int m_seg = 0;
    bool m_showHist = false;
    QSet<QString> m_expanded;
    bool m_allDays = false;
    QHash<int, double> m_heights;
    double m_windowRoom = 0;
    QString m_lastHead;
    Shown m_shown;
    bool m_tellPending = false;
    std::optional<QString> m_sheetName;
    RunSheet::Load m_load;
    // Counts presentations: a load's answer for an earlier one is dropped.
    quint64 m_presentation = 0;

    // Published.
    QString m_subtitle;
    Content m_content = Placeholder;
    std::optional<QString> m_noDataReason;
    FeedFrame m_frame;
    double m_windowHeight = 0;
    RunsFrame m_runs;
    // The whole run list at the last refresh (the sheet finds its run in it).
    std::vector<Insights::CsvDay> m_allRuns;
    RunSheet::View m_sheet;
    RowList<FeedWindow::Row>* m_feed;
    RowList<RunRow::Day>* m_days;
    // Each listed day's runs, by the day's key.
    QHash<QString, RowList<RunRow::View>*> m_dayRuns;
};

#pragma once

#include "chart/chartcontrols.h"
#include "chart/chartinput.h"
#include "chart/chartstatus.h"
#include "store/dashboardstore.h"
#include "ui/storefollower.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class ChartSource;
class ChartViewState;
Q_MOC_INCLUDE("chart/chartsource.h")
Q_MOC_INCLUDE("chart/chartviewstate.h")
Q_MOC_INCLUDE("store/dashboardstore.h")

// One chart on screen, the card's or the full-screen one: it owns the chart's view state and
// its source of input, tells the store how many bars it wants under its owner key, and hands
// its controls and status views what they show. Its store and its being shown reach its
// source too.
class ChartSession : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the card and the full-screen chart create their own")
    Q_PROPERTY(ChartViewState* state READ state CONSTANT)
    Q_PROPERTY(ChartSource* source READ source CONSTANT)
    Q_PROPERTY(QString owner READ owner CONSTANT)
    Q_PROPERTY(bool hasBars READ hasBars NOTIFY inputChanged)
    Q_PROPERTY(QString instrument READ instrument NOTIFY inputChanged)
    Q_PROPERTY(QVariant placeholder READ placeholderValue NOTIFY placeholderChanged)
    Q_PROPERTY(QVariant strip READ stripValue NOTIFY stripChanged)
    // The lower pane's note for the visible bars; empty when there is none.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(int effectiveWindow READ effectiveWindow NOTIFY windowChanged)
    // The window segment shown selected; −1 when the window is none of the six.
    Q_PROPERTY(int selectedWindow READ selectedWindow NOTIFY windowChanged)
    Q_PROPERTY(QStringList windowLabels READ windowLabels CONSTANT)
    Q_PROPERTY(QStringList panelTitles READ panelTitles CONSTANT)
    // The fixed words of the controls.
    Q_PROPERTY(QString autoTitle READ autoTitle CONSTANT)
    Q_PROPERTY(QString tradesTitle READ tradesTitle CONSTANT)
    Q_PROPERTY(QString levelsTitle READ levelsTitle CONSTANT)

public:
    ChartSession(QString owner, std::optional<int> initialWindow, Clock clock,
                 QObject* parent = nullptr);
    ~ChartSession() override;

    ChartViewState* state() const { return m_state; }
    ChartSource* source() const { return m_source; }
    QString owner() const { return m_owner; }
    const ChartInput& input() const;
    bool hasBars() const { return !input().bars.empty(); }
    QString instrument() const { return input().instrument; }
    const ChartStatus::Placeholder& placeholder() const { return m_placeholder; }
    const ChartStatus::OffScaleStrip& strip() const { return m_strip; }
    QVariant placeholderValue() const { return QVariant::fromValue(m_placeholder); }
    QVariant stripValue() const { return QVariant::fromValue(m_strip); }
    QString note() const { return m_note; }
    int effectiveWindow() const { return m_window; }
    int selectedWindow() const;
    QStringList windowLabels() const;
    QStringList panelTitles() const;
    bool appeared() const { return m_appeared; }
    static QString autoTitle() { return QStringLiteral("Авто"); }
    static QString tradesTitle() { return QStringLiteral("Сделки"); }
    static QString levelsTitle() { return QStringLiteral("Уровни"); }

    // Controls.
    Q_INVOKABLE void pickWindow(int index);
    Q_INVOKABLE void resetView();
    Q_INVOKABLE void toggleShowAll();
    Q_INVOKABLE void toggleTrades();
    // A tap on an off-scale chip (its level's raw kind); a level already forced stays.
    Q_INVOKABLE void forceLevel(const QString& kind);
    Q_INVOKABLE QVariant fit(double width, double textRatio) const;
    // ChartControls::landscapeRow, for the full-screen chart's header: its buttons' natural
    // widths, the window labels drawn in `windowFont` at full size.
    Q_INVOKABLE QVariant landscapeRow(double room, double backWidth, double backIconWidth,
                                      double title, double autoWidth, double levelsWidth,
                                      double tradesWidth, const QFont& windowFont) const;
    Q_INVOKABLE double autoIconOnlyWidth() const { return ChartControls::autoIconOnlyWidth(); }
    // A chip's colours in the theme `theme` (QML passes `Theme.current`, so chips re-colour in
    // place).
    Q_INVOKABLE QVariant chipLook(bool on, int theme) const;
    // The pane picker's segment width when it is given none.
    Q_INVOKABLE double panelDefaultWidth(int index) const;
    // A window segment given `width` points, its labels drawn in `font` at full size.
    Q_INVOKABLE QVariant windowSegment(double width, const QFont& font) const;
    Q_INVOKABLE QString windowAccessibleName(int index) const;
    Q_INVOKABLE QString panelAccessibleName(int index) const;

    // The chart came on screen: its need is registered, and follows its window from now on.
    Q_INVOKABLE void appear();

signals:
    void inputChanged();
    void placeholderChanged();
    void stripChanged();
    void noteChanged();
    void windowChanged();

protected:
    // Gone from the screen: the window no longer reaches the store.
    void forgetAppearance() { m_appeared = false; }
    virtual void refreshExtras() {}
    void refresh() override;
    void storeReplaced() override;

private:
    // The widest of the window labels in `font`.
    static double widestWindowLabel(const QFont& font);
    void writeNeed();
    void refreshView();
    void refreshPlaceholder();

    QString m_owner;
    ChartViewState* m_state;
    ChartSource* m_source;
    ChartStatus::Placeholder m_placeholder;
    ChartStatus::OffScaleStrip m_strip;
    QString m_note;
    int m_window = 0;
    bool m_appeared = false;
};

#pragma once

#include "chart/chartsession.h"

#include <QVariant>

// The Now tab's chart card: the chart of the selected instrument with the Auto window, its
// freshness in the header, and the full-screen chart it opens. Its bars need and its place on
// screen go to the store under the owner "card"; it never withdraws its need.
class ChartBlockCardModel : public ChartSession {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant freshness READ freshnessValue NOTIFY freshnessChanged)
    // The header's instrument line, "GC · 1м".
    Q_PROPERTY(QString instrumentLine READ instrumentLine NOTIFY inputChanged)
    // Whether the full-screen chart is presented.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString expandLabel READ expandLabel CONSTANT)
    Q_PROPERTY(double plotHeight READ plotHeight CONSTANT)

public:
    static inline const QString ownerKey = QStringLiteral("card");

    explicit ChartBlockCardModel(QObject* parent = nullptr);

    const ChartStatus::Freshness& freshness() const { return m_freshness; }
    QVariant freshnessValue() const { return QVariant::fromValue(m_freshness); }
    QString instrumentLine() const;
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    static QString title() { return QStringLiteral("ГРАФИК"); }
    static QString expandLabel() { return QStringLiteral("Развернуть график"); }
    static double plotHeight() { return 330; }

    // The expand button (disabled while there are no bars).
    Q_INVOKABLE void openExpanded();
    // The tutorial asks to open the chart: only with bars, judged from the store afresh.
    Q_INVOKABLE void openFromTutorial();

signals:
    void freshnessChanged();
    void expandedChanged();

protected:
    void refreshExtras() override;
    // Each tick of a shown card judges the freshness again.
    void tick() override;

private:
    void refreshFreshness();

    ChartStatus::Freshness m_freshness;
    bool m_expanded = false;
};

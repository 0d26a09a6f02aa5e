#pragma once

#include "app/bottombar.h"

#include <QFont>
#include <QObject>
#include <QStringList>

class DashboardStore;

// The tab bar as the view binds it: the selected tab and the Now tab's badge, evaluated again
// on every tick of the store's clock (read marks expire with time) and whenever the read marks
// or the data change.
class BottomBarModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int tab READ tab WRITE select NOTIFY tabChanged)
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY badgeChanged)
    Q_PROPERTY(bool badgeRed READ badgeRed NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    // The tabs' spoken labels in index order; the Now tab's carries the unread count.
    Q_PROPERTY(QStringList accessibilityLabels READ accessibilityLabels NOTIFY badgeChanged)
    // How many tabs the container holds (`MainTab`'s values are below it).
    Q_PROPERTY(int tabCount READ tabCount CONSTANT)

public:
    // The store must outlive the model.
    explicit BottomBarModel(DashboardStore& store, QObject* parent = nullptr);

    int tab() const;
    // Also for the tab already selected: the store decides what a repeat means.
    Q_INVOKABLE void select(int index);
    const BottomBar::Badge& badge() const { return m_badge; }
    int badgeCount() const { return m_badge.count; }
    bool badgeRed() const { return m_badge.hasRed; }
    QString badgeText() const { return BottomBar::badgeText(m_badge.count); }
    QStringList accessibilityLabels() const;
    static int tabCount() { return MainTab::count; }
    Q_INVOKABLE QString title(int index) const;
    Q_INVOKABLE QString symbol(int index) const;
    // The six titles' shared point size for `font` (at the rule's size) in cells `cellWidth`
    // wide.
    Q_INVOKABLE double titlePointSize(const QFont& font, double cellWidth) const;
    Q_INVOKABLE QString accessibilityLabel(int index) const {
        return BottomBar::accessibilityLabel(index, m_badge.count);
    }

signals:
    void tabChanged();
    void badgeChanged();

private:
    void update();

    DashboardStore& m_store;
    BottomBar::Badge m_badge;
};

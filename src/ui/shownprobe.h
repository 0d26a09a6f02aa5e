#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

// Whether the item holding it is drawn at all: it and everything holding it visible and not
// fully transparent. A hidden tab stays built at opacity 0, which no property of the items in it
// announces, so an endless animation there (a spinner) would keep the window drawing frames
// nobody sees; it binds its running to `shown` instead. Judged again with every frame the window
// draws and whenever the visibility changes: a shown tab draws a frame, a hidden one needs none.
class ShownProbe : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit ShownProbe(QQuickItem* parent = nullptr);

    // The rule, for any item.
    static bool isShown(const QQuickItem* item);

    bool shown() const { return m_shown; }

signals:
    void shownChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void track(QQuickWindow* window);
    void judge();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
    bool m_shown = false;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QPropertyAnimation;
class QQuickItem;

// The tour's scroller of one tab's page: on every scroll request of the tour whose target lies
// on this tab, it waits 50 ms (the tab may just have been switched to and laid out) and then
// scrolls its Flickable so that the target's point at half its width and a fifth of its height
// comes to the same point of the view, within the content's bounds: the card ends up near the
// top. The scroll eases in and out over 0.35 s, or happens at once with reduce motion.
class TutorialScroller : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    // The page's Flickable; the target is looked for among its content.
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    explicit TutorialScroller(QObject* parent = nullptr);
    ~TutorialScroller() override;

    int tab() const { return m_tab; }
    void setTab(int tab);
    QQuickItem* flickable() const { return m_flickable; }
    void setFlickable(QQuickItem* flickable);

    void classBegin() override {}
    void componentComplete() override;

    // The content position that brings `target`'s point (0.5, 0.2) to the view's (0.5, 0.2):
    // `contentY` is the current position, `targetY`/`targetHeight` the target's place in the
    // view, `viewHeight` the view's height, `minY`/`maxY` the content's bounds.
    static double scrolledY(double contentY, double targetY, double targetHeight, double viewHeight,
                            double minY, double maxY);

    static constexpr int delayMs = 50;
    static constexpr int durationMs = 350;

signals:
    void tabChanged();
    void flickableChanged();

private slots:
    // The tour's scroll token moved.
    void requested();
    // The tour's screen may have changed.
    void machineChanged();

private:
    void scrollTo(const QString& id);
    bool tourOnAStep() const;

    int m_tab = -1;
    QPointer<QQuickItem> m_flickable;
    QPointer<QObject> m_controller;
    QPropertyAnimation* m_animation = nullptr;
};

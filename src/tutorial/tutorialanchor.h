#pragma once

#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

class QQuickItem;

// Marks an element for the guided tour: `TutorialAnchor.id: "now.position"` on any Item.
// While the item is visible in a window its frame in window coordinates goes to the tour's
// frames registry, and again whenever the item or any of its ancestors moves, resizes or
// scrolls (a Flickable scrolls by moving its content item, an ancestor of the item, so every
// ancestor is watched; a new parent anywhere in the chain watches the new chain). Hidden,
// destroyed or out of its window, the item's frame is removed. The item is also the scroll
// target of its id for the tab's scroller.
class TutorialAnchor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an attached property: TutorialAnchor.id on an Item")
    QML_ATTACHED(TutorialAnchor)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)

public:
    explicit TutorialAnchor(QObject* attachee);
    ~TutorialAnchor() override;

    static TutorialAnchor* qmlAttachedProperties(QObject* object);

    QString id() const { return m_id; }
    void setId(const QString& id);

    // The item carrying `id` inside `scope` (itself or a descendant), preferring one that is on
    // screen; nullptr when none does.
    static QQuickItem* target(const QString& id, const QQuickItem* scope);

signals:
    void idChanged();

private:
    void watchChain();
    void unwatchChain();
    void update();
    void report(const QRectF& frame);
    void withdraw();
    void forget();
    bool findRegistry();
    bool shown() const;

    QQuickItem* m_item = nullptr;
    QString m_id;
    std::vector<QMetaObject::Connection> m_chain;
    QPointer<QObject> m_frames;
    QMetaMethod m_set;
    QMetaMethod m_remove;
    // What the registry holds from this anchor: moves under half a point are not sent again.
    std::optional<QRectF> m_reported;
};

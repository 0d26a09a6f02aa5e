#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQmlIntegration/qqmlintegration.h>

class QQuickItem;

// What the keyboard focuses is shown whole: a scrolling view moves just enough to bring the
// focused item, and what belongs to it (`FocusReveal.hint: note` on the item or a container
// of it: the error told under a switch; the count over a list's top, for the views around the
// list), into the part of the view nothing lies over (a fade and its count at the view's foot, a
// bar). `FocusReveal.frame: card` on the item or a container of it names what is shown whole with
// it when the view has room for all of it (a list's window with the counts at its edges).
// Attached to an Item.
class FocusReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an attached property: FocusReveal.hint on an Item")
    QML_ATTACHED(FocusReveal)
    Q_PROPERTY(QQuickItem* hint READ hint WRITE setHint NOTIFY hintChanged)
    Q_PROPERTY(QQuickItem* frame READ frame WRITE setFrame NOTIFY frameChanged)

public:
    // A view's scroll as the rule needs it, in its content's coordinates: where it stands, its
    // height, how much of its top and foot something lies over, and how far it scrolls.
    struct View {
        double contentY = 0;
        double height = 0;
        double coveredTop = 0;
        double coveredBottom = 0;
        double highest = 0;
        double lowest = 0;
    };

    // Where `view` stands so that `item` and `hint` (an empty rectangle: none) lie whole in its
    // clear part, with `gap` to spare where there is room; its top shows when the two are
    // taller than that part. `frame` (empty: none) lies whole there with them when it fits with
    // its gaps. Moves as little as it can, and never past the view's ends.
    static double contentY(const View& view, const QRectF& item, const QRectF& hint, double gap,
                           const QRectF& frame = QRectF());

    using QObject::QObject;
    static FocusReveal* qmlAttachedProperties(QObject* object);

    QQuickItem* hint() const { return m_hint; }
    void setHint(QQuickItem* hint);
    QQuickItem* frame() const { return m_frame; }
    void setFrame(QQuickItem* frame);

    // The hint of `item` or of the nearest item around it that has one, shown or not; null when
    // none.
    static QQuickItem* hintOf(const QQuickItem* item);
    // The frame of `item` or of the nearest item around it that has one; null when none.
    static QQuickItem* frameOf(const QQuickItem* item);
    // Where `view` (a Flickable, or a view built on one, with optional `coveredTop` and
    // `coveredBottom`) stands to show `item`, its hint and its frame by the rule above.
    static double contentYFor(QQuickItem* view, const QQuickItem* item, double gap);
    // After the events at hand (the layouts placed), scrolls every view that holds `item` by
    // the rule above, innermost first; nothing when `item` has gone by then.
    static void revealSoon(QQuickItem* item, double gap);

signals:
    void hintChanged();
    void frameChanged();

private:
    // The first of `item` and the items around it whose attached `field` is set.
    static QQuickItem* nearest(const QQuickItem* item, QPointer<QQuickItem> FocusReveal::*field);

    QPointer<QQuickItem> m_hint;
    QPointer<QQuickItem> m_frame;
};

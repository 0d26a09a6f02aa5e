/*
 * Scrolls the views around an item until it is in sight, along with a hint or frame attached to it
 * or to an item above it. revealSoon waits for pending events, then has contentYFor measure each
 * view on the way up; contentY does the arithmetic on plain numbers.
 */
#include "ui/focusreveal.h"

#include "ui/afterevents.h"

#include <QQmlInfo>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>

double FocusReveal::contentY(const View& view, const QRectF& item, const QRectF& hint, double gap,
                             const QRectF& frame) {
    QRectF shown = hint.isEmpty() ? item : item.united(hint);
    const double clearTop = view.coveredTop;
    const double clearBottom = view.height - view.coveredBottom;
    // The frame counts only if it fits whole between the covered edges with a gap on both sides;
    // otherwise the item and hint are revealed alone.
    if (!frame.isEmpty() && frame.united(shown).height() + 2 * gap <= clearBottom - clearTop)
        shown = frame.united(shown);
    double y = view.contentY;
    // With a height of 600, 80 covered at the bottom and a gap of 10, a bottom at 700 moves y from
    // 0 to 710 - 520 = 190.
    if (shown.bottom() + gap > y + clearBottom)
        y = shown.bottom() + gap - clearBottom;
    // Checked after the bottom, so the top wins when the content is too tall to fit.
    if (shown.top() - gap < y + clearTop)
        y = shown.top() - gap - clearTop;
    // Content shorter than the view puts `lowest` above `highest`; the max keeps the clamp's
    // bounds in order, and the view stays at its start.
    return std::clamp(y, view.highest, std::max(view.highest, view.lowest));
}

FocusReveal* FocusReveal::qmlAttachedProperties(QObject* object) {
    if (!qobject_cast<QQuickItem*>(object)) {
        qmlWarning(object) << "FocusReveal is only for Items";
        return nullptr;
    }
    return new FocusReveal(object);
}

void FocusReveal::setHint(QQuickItem* hint) {
    if (hint == m_hint)
        return;
    m_hint = hint;
    emit hintChanged();
}

void FocusReveal::setFrame(QQuickItem* frame) {
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit frameChanged();
}

QQuickItem* FocusReveal::nearest(const QQuickItem* item, QPointer<QQuickItem> FocusReveal::*field) {
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        // The `false` looks up an attached object without creating one on every item passed.
        auto* attached =
            qobject_cast<FocusReveal*>(qmlAttachedPropertiesObject<FocusReveal>(p, false));
        // An unset or destroyed target does not end the search: an item further up may still
        // supply one.
        if (attached && attached->*field)
            return (attached->*field).data();
    }
    return nullptr;
}

QQuickItem* FocusReveal::hintOf(const QQuickItem* item) {
    return nearest(item, &FocusReveal::m_hint);
}

QQuickItem* FocusReveal::frameOf(const QQuickItem* item) {
    return nearest(item, &FocusReveal::m_frame);
}

double FocusReveal::contentYFor(QQuickItem* view, const QQuickItem* item, double gap) {
    const double at = view ? view->property("contentY").toDouble() : 0;
    const auto* content = view ? view->property("contentItem").value<QQuickItem*>() : nullptr;
    // Returning the current position makes the caller leave the view alone.
    if (!content || !item)
        return at;
    const auto frame = [content](const QQuickItem* of) {
        return of->mapRectToItem(content, QRectF(0, 0, of->width(), of->height()));
    };
    // A hint or frame that lies over the view rather than in its content (a count over a
    // list's top, the list's own window) shows wherever the view stands: only the views around
    // it bring it into sight.
    const auto inContent = [content](const QQuickItem* of) {
        return of && of->isVisible() && content->isAncestorOf(of) ? of : nullptr;
    };
    const QQuickItem* hint = inContent(hintOf(item));
    const QQuickItem* around = inContent(frameOf(item));
    const double height = view->height();
    const double originY = view->property("originY").toDouble();
    View scroll;
    scroll.contentY = at;
    scroll.height = height;
    // Absent on a plain Flickable: nothing lies over it.
    scroll.coveredTop = view->property("coveredTop").toDouble();
    scroll.coveredBottom = view->property("coveredBottom").toDouble();
    scroll.highest = originY - view->property("topMargin").toDouble();
    // Content 1000 high in a view of 600, with no margins and origin 0, scrolls down to 400 at
    // most.
    scroll.lowest = originY + view->property("contentHeight").toDouble() +
                    view->property("bottomMargin").toDouble() - height;
    return contentY(scroll, frame(item), hint ? frame(hint) : QRectF(), gap,
                    around ? frame(around) : QRectF());
}

void FocusReveal::revealSoon(QQuickItem* item, double gap) {
    afterEvents(item, [gap](QQuickItem* held) {
        // Goes from the innermost view outwards, so an outer view measures the item where the
        // inner one has put it.
        for (QQuickItem* p = held->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            const double y = contentYFor(p, held, gap);
            if (y != p->property("contentY").toDouble())
                p->setProperty("contentY", y);
        }
    });
}

#include "ui/focusring.h"

#include "ui/afterevents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <algorithm>

namespace {

bool keyboardLast = false;
quint64 pointerCount = 0;

// Qt gave `item` the focus back by itself (a control enabled or shown again that held it, as a
// button disabled while its action ran): once the control has taken the reason it came with,
// it shows its ring as focus the app moves does.
void ringOnReturn(QQuickItem* item) {
    if (!item || item->metaObject()->indexOfProperty("visualFocus") < 0)
        return;
    afterEvents(item, [](QQuickItem* held) {
        if (keyboardLast && held->hasActiveFocus() &&
            held->property("focusReason").toInt() == Qt::OtherFocusReason)
            held->setProperty("focusReason", QVariant::fromValue(Qt::ShortcutFocusReason));
    });
}

// A key a text field takes as typing: a finger that typed a password (on a screen's keyboard or
// any other) and pressed Return is still using the pointer. Tab, Shift+Tab and Escape move the
// focus and so count as the keyboard's.
bool typing(QObject* watched, const QKeyEvent* key) {
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return false;
    const auto* window = qobject_cast<QQuickWindow*>(watched);
    if (const auto* item = qobject_cast<QQuickItem*>(watched))
        window = item->window();
    const QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit")) &&
           !focus->property("readOnly").toBool();
}

// A Tab that leaves the focus where it is (the page's only control, a layer's only one) shows
// the control's ring: the key asked where the focus is.
void ringOnStay(QQuickItem* item, Qt::FocusReason reason) {
    if (!item || item->metaObject()->indexOfProperty("visualFocus") < 0 ||
        item->property("visualFocus").toBool())
        return;
    afterEvents(item, [reason](QQuickItem* held) {
        if (keyboardLast && held->hasActiveFocus() && !held->property("visualFocus").toBool())
            held->setProperty("focusReason", QVariant::fromValue(reason));
    });
}

} // namespace

void FocusRing::follow() {
    static FocusRing* const ring = [] {
        auto* filter = new FocusRing(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(ring);
}

bool FocusRing::keyboardInUse() {
    return keyboardLast;
}

quint64 FocusRing::pointerUses() {
    return pointerCount;
}

Qt::FocusReason FocusRing::reason(Qt::FocusReason pointer) {
    // The controls draw their ring for the Tab chain's reasons and a shortcut's only.
    return keyboardLast ? Qt::ShortcutFocusReason : pointer;
}

QRectF FocusRing::around(const QRectF& control, const QRectF& room, double width) {
    const auto outset = [width](double space) { return std::clamp(space, 0.0, width); };
    return control.adjusted(
        -outset(control.left() - room.left()), -outset(control.top() - room.top()),
        outset(room.right() - control.right()), outset(room.bottom() - control.bottom()));
}

QRectF FocusRing::around(const QQuickItem* control, double width) {
    const QRectF bounds(0, 0, control->width(), control->height());
    QRectF room = bounds.adjusted(-width, -width, width, width);
    const auto limit = [&room](const QRectF& shown) {
        room.setLeft(std::max(room.left(), shown.left()));
        room.setTop(std::max(room.top(), shown.top()));
        room.setRight(std::min(room.right(), shown.right()));
        room.setBottom(std::min(room.bottom(), shown.bottom()));
    };
    const auto frame = [control](const QQuickItem* item) {
        return control->mapRectFromItem(item, QRectF(0, 0, item->width(), item->height()));
    };
    // The controls beside it in its row (a segment's neighbours): a ring over them would run
    // into their labels.
    if (const QQuickItem* parent = control->parentItem()) {
        const auto siblings = parent->childItems();
        for (const QQuickItem* sibling : siblings) {
            if (sibling == control || !sibling->isVisible() || !sibling->inherits("QQuickControl"))
                continue;
            const QRectF beside = frame(sibling);
            if (beside.top() >= bounds.bottom() || beside.bottom() <= bounds.top())
                continue;
            // By its middle: segments that touch meet at an edge their mapping rounds apart.
            if (beside.center().x() < bounds.left())
                room.setLeft(std::max(room.left(), std::min(beside.right(), bounds.left())));
            else if (beside.center().x() > bounds.right())
                room.setRight(std::min(room.right(), std::max(beside.left(), bounds.right())));
        }
    }
    // Where the control stands now: a list that scrolls it to its edge leaves no room there.
    for (const QQuickItem* p = control->parentItem(); p; p = p->parentItem()) {
        const QRectF shown = frame(p);
        if (p->clip())
            limit(shown);
        // What lies over a view's edges (a fade and its count at a list's foot) hides a ring
        // as its clip would.
        const QVariant top = p->property("coveredTop");
        const QVariant bottom = p->property("coveredBottom");
        if (top.isValid() || bottom.isValid())
            limit(shown.adjusted(0, top.toDouble(), 0, -bottom.toDouble()));
    }
    if (const QQuickWindow* window = control->window())
        limit(control->mapRectFromScene(QRectF(0, 0, window->width(), window->height())));
    return around(bounds, room, width);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!typing(watched, static_cast<QKeyEvent*>(event)))
            keyboardLast = true;
        if (const auto* window = qobject_cast<QQuickWindow*>(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool backtab =
                key->key() == Qt::Key_Backtab ||
                (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
            if (key->key() == Qt::Key_Tab || backtab)
                ringOnStay(window->activeFocusItem(),
                           backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        return false;
    case QEvent::FocusIn:
        if (keyboardLast && static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason)
            ringOnReturn(qobject_cast<QQuickItem*>(watched));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        keyboardLast = false;
        ++pointerCount;
        break;
    // A wheel scrolls without taking the focus's ring away.
    case QEvent::Wheel:
        ++pointerCount;
        return false;
    default:
        return false;
    }
    auto* window = qobject_cast<QQuickWindow*>(watched);
    QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    // A control shows its ring while it holds the focus by Tab, Shift+Tab or a shortcut; a press
    // that moves the focus gives the pointer's reason by itself.
    if (focus && focus->property("visualFocus").toBool())
        focus->setProperty("focusReason", QVariant::fromValue(Qt::MouseFocusReason));
    return false;
}

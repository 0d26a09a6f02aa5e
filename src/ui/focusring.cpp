#include "ui/focusring.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <algorithm>

namespace {

bool keyboardLast = false;

// Qt gave `item` the focus back by itself (a control enabled or shown again that held it, as a
// button disabled while its action ran): once the control has taken the reason it came with,
// it shows its ring as focus the app moves does.
void ringOnReturn(QQuickItem* item) {
    if (!item || item->metaObject()->indexOfProperty("visualFocus") < 0)
        return;
    QPointer<QQuickItem> held = item;
    QMetaObject::invokeMethod(
        item,
        [held] {
            if (held && keyboardLast && held->hasActiveFocus() &&
                held->property("focusReason").toInt() == Qt::OtherFocusReason)
                held->setProperty("focusReason", QVariant::fromValue(Qt::ShortcutFocusReason));
        },
        Qt::QueuedConnection);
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
    // Beyond a view that scrolls the control, a clip's top and bottom say nothing: the view
    // moves the control past them (it scrolls a control the keyboard reaches into sight).
    bool scrolled = false;
    const auto limit = [&](const QRectF& clip, bool vertically) {
        room.setLeft(std::max(room.left(), clip.left()));
        room.setRight(std::min(room.right(), clip.right()));
        if (vertically) {
            room.setTop(std::max(room.top(), clip.top()));
            room.setBottom(std::min(room.bottom(), clip.bottom()));
        }
    };
    for (const QQuickItem* p = control->parentItem(); p; p = p->parentItem()) {
        const auto* content = p->inherits("QQuickFlickable")
                                  ? p->property("contentItem").value<QQuickItem*>()
                                  : nullptr;
        if (p->clip()) {
            // A list's rows meet its clip at the ends of its content, wherever it is scrolled.
            limit(control->mapRectFromItem(p, QRectF(0, 0, p->width(), p->height())),
                  !scrolled && !content);
            if (content && !scrolled) {
                const QRectF extent(p->property("originX").toDouble(),
                                    p->property("originY").toDouble(),
                                    p->property("contentWidth").toDouble(),
                                    p->property("contentHeight").toDouble());
                const QRectF ends = control->mapRectFromItem(content, extent);
                room.setTop(std::max(room.top(), ends.top()));
                room.setBottom(std::min(room.bottom(), ends.bottom()));
            }
        }
        scrolled = scrolled || content;
    }
    if (const QQuickWindow* window = control->window())
        limit(control->mapRectFromScene(QRectF(0, 0, window->width(), window->height())),
              !scrolled);
    return around(bounds, room, width);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!typing(watched, static_cast<QKeyEvent*>(event)))
            keyboardLast = true;
        return false;
    case QEvent::FocusIn:
        if (keyboardLast && static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason)
            ringOnReturn(qobject_cast<QQuickItem*>(watched));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        keyboardLast = false;
        break;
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

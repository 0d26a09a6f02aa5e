#include "ui/focusring.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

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

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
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

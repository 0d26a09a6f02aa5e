#include "ui/focustold.h"

#include "ui/modalfocus.h"

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// True when `element` is what Qt tells a reader of as `focus` takes the focus: the focused item
// or the nearest object around it with `Accessible` properties.
bool standsFor(const QObject* element, const QObject* focus) {
    for (const QObject* o = focus; o; o = o->parent()) {
        if (o == element)
            return true;
        for (const QObject* child : o->children())
            if (child->inherits("QQuickAccessibleAttached"))
                return false;
    }
    return false;
}

} // namespace

bool FocusTold::tells(QObject* element) {
    auto* item = qobject_cast<QQuickItem*>(element);
    QQuickWindow* window = item ? item->window() : nullptr;
    const QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    if (!focus || !standsFor(element, focus))
        return true;
    if (ModalFocus::fallen(window, focus))
        return false;
    auto* told = window->findChild<FocusTold*>(QString(), Qt::FindDirectChildrenOnly);
    if (!told) {
        told = new FocusTold(window);
        window->installEventFilter(told);
    }
    const RowFocus::Place place = RowFocus::placeOf(item);
    const QQuickItem* last = told->m_item;
    if ((last && (last == item || item->isAncestorOf(last))) || place.sameAs(told->m_place))
        return false;
    told->m_item = item;
    told->m_place = place;
    return true;
}

bool FocusTold::eventFilter(QObject*, QEvent* event) {
    // Before the window hands its focus on: where it is now is news to a reader coming back.
    if (event->type() == QEvent::FocusIn) {
        m_item.clear();
        m_place = {};
    }
    return false;
}

#include "ui/modalfocus.h"

#include "ui/accessiblelayer.h"
#include "ui/afterevents.h"
#include "ui/focusring.h"
#include "ui/rowfocus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

bool inside(const QQuickItem* layer, const QQuickItem* item) {
    return item && (item == layer || layer->isAncestorOf(item));
}

// The next item of the window's Tab chain inside `layer`, from `from`, or null when the layer
// holds nothing else to step to.
QQuickItem* nextInside(const AccessibleLayer* layer, QQuickItem* from, bool forward) {
    QQuickItem* item = from;
    // Bounded: the chain of a window is finite, but a chain that never comes back to `from`
    // (it left a fence) must not hold the key forever.
    for (int step = 0; step < 10000; ++step) {
        // Lists are walked by their rows inside the layer only: one beneath it is left as it is.
        if (item != layer && inside(layer, item)) {
            item = RowFocus::next(item, forward);
        } else {
            item = item->nextItemInFocusChain(forward);
            if (item && item != layer && inside(layer, item))
                item = RowFocus::arrive(item, forward);
        }
        if (!item || item == from)
            return nullptr;
        if (item != layer && inside(layer, item))
            return item;
    }
    return nullptr;
}

// What holds the window's focus: its active focus item, or, while the window is not active (a
// start, before the window manager activates it), the item its focus scopes hand the focus to
// once it is.
QQuickItem* heldFocus(const QQuickWindow* window) {
    if (QQuickItem* active = window->activeFocusItem())
        return active;
    QQuickItem* item = window->contentItem();
    while (item->isFocusScope() && item->scopedFocusItem())
        item = item->scopedFocusItem();
    return item;
}

// True when the window's focus is nowhere a user can see: on no item, on the window's root, on
// an item that is gone from sight or disabled, on a container that kept it when what held it
// went (a loader, a list), or left in (or around) the layer that just went.
bool focusLost(const QQuickWindow* window, const QQuickItem* gone) {
    const QQuickItem* focus = heldFocus(window);
    if (ModalFocus::fallen(window, focus))
        return true;
    return gone && (inside(gone, focus) || focus->isAncestorOf(gone));
}

bool isTabStop(const QQuickItem* item) {
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

// Shown to the user: visible, enabled and not faded out to nothing (a tab's page left).
bool shownToUser(const QQuickItem* item) {
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        if (!p->isVisible() || !p->isEnabled() || qFuzzyIsNull(p->opacity()))
            return false;
    }
    return true;
}

// The layer that holds `item`: its page (a tab's page, a sheet), or null.
QQuickItem* pageHolding(const QQuickItem* item) {
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (qobject_cast<AccessibleLayer*>(p))
            return p;
    }
    return nullptr;
}

// What a place on `page` is measured in: the content of the outermost view scrolling inside it
// around `item`, else the page (or the window's root without one).
QQuickItem* placeAnchor(const QQuickItem* item, QQuickItem* page, QQuickItem* root) {
    QQuickItem* anchor = page ? page : root;
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p && p != page; p = p->parentItem()) {
        if (p->inherits("QQuickFlickable"))
            anchor = p->property("contentItem").value<QQuickItem*>();
    }
    return anchor;
}

QRectF frameWithin(const QQuickItem* item, const QQuickItem* anchor) {
    return item->mapRectToItem(anchor, QRectF(0, 0, item->width(), item->height()));
}

// How far `a` lies from `b`: first up or down, then sideways (0 where they overlap).
std::pair<double, double> farFrom(const QRectF& a, const QRectF& b) {
    const auto gap = [](double from, double to, double otherFrom, double otherTo) {
        return std::max({0.0, otherFrom - to, from - otherTo});
    };
    return {gap(a.top(), a.bottom(), b.top(), b.bottom()),
            gap(a.left(), a.right(), b.left(), b.right())};
}

// The first control of the window's Tab chain, or null when it holds none.
QQuickItem* firstControl(const QQuickWindow* window) {
    QQuickItem* root = window->contentItem();
    QQuickItem* first = root->nextItemInFocusChain(true);
    return first && first != root && first->isVisible() && first->isEnabled() ? first : nullptr;
}

// The layer on top takes the focus itself, to keep the keys from what lies beneath. A layer
// without a name is nothing a reader can land on: while the focus is nowhere (a start, the
// splash while it loads) it stays so, and the layer's own first control takes it as it shows.
void holdIn(AccessibleLayer* top, QQuickWindow* window) {
    const QQuickItem* focus = heldFocus(window);
    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(top);
    if ((!focus || focus == window->contentItem()) && iface &&
        iface->text(QAccessible::Name).isEmpty())
        return;
    top->forceActiveFocus(Qt::PopupFocusReason);
}

// Where lost focus goes: into the layer on top, or to the page's first control.
void settleLost(QQuickWindow* window) {
    if (auto* top = const_cast<AccessibleLayer*>(AccessibleLayer::activeModal(window))) {
        holdIn(top, window);
        return;
    }
    // No ring, and no scrolling the page up to it, after the pointer: the user is looking at
    // what they pressed.
    if (QQuickItem* first = firstControl(window))
        first->forceActiveFocus(FocusRing::reason(Qt::MouseFocusReason));
}

// Layers of the window whose closing has yet to settle the focus.
const char* const closingKey = "_qm_layersClosing";

void countClosing(QQuickWindow* window, int delta) {
    window->setProperty(closingKey, window->property(closingKey).toInt() + delta);
}

} // namespace

void ModalFocus::watch(QQuickWindow* window) {
    if (window->findChild<ModalFocus*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* keeper = new ModalFocus(window);
    keeper->m_window = window;
    window->installEventFilter(keeper);
    connect(window, &QQuickWindow::activeFocusItemChanged, keeper, &ModalFocus::focusMoved);
    keeper->focusMoved();
}

bool ModalFocus::fallen(const QQuickWindow* window, const QQuickItem* item) {
    if (!item || item == window->contentItem() || !item->isVisible() || !item->isEnabled())
        return true;
    // The layer on top holds it on purpose (ModalFocus::opened); a popup while it opens.
    if (item == AccessibleLayer::activeModal(window) || item->inherits("QQuickPopupItem"))
        return false;
    return item->isFocusScope() && !item->activeFocusOnTab();
}

void ModalFocus::focusMoved() {
    // Told as the window itself is destroyed too: then nothing is kept.
    QQuickWindow* window = m_window;
    if (!window || !window->contentItem() || QCoreApplication::closingDown())
        return;
    QQuickItem* focus = window->activeFocusItem();
    if (!fallen(window, focus)) {
        // An item hidden or disabled keeps the window's focus: its going is watched too.
        if (m_last != focus) {
            for (const QMetaObject::Connection& link : std::as_const(m_links))
                disconnect(link);
            m_links = {connect(focus, &QQuickItem::visibleChanged, this, &ModalFocus::focusMoved),
                       connect(focus, &QQuickItem::enabledChanged, this, &ModalFocus::focusMoved)};
        }
        m_last = focus;
        m_page = pageHolding(focus);
        m_anchor = placeAnchor(focus, m_page, window->contentItem());
        m_place = m_anchor ? frameWithin(focus, m_anchor) : QRectF();
        return;
    }
    // While the window is not active (a start) its focus is nowhere until it is.
    if (!window->isActive() || std::exchange(m_settling, true))
        return;
    // Twice: after what the events at hand queue for the focus themselves.
    afterEvents(this, [](ModalFocus* keeper) {
        afterEvents(keeper, [](ModalFocus* self) {
            self->m_settling = false;
            self->settle();
        });
    });
}

void ModalFocus::settle() {
    QQuickWindow* window = m_window;
    if (!window || !window->contentItem() || window->property(closingKey).toInt() > 0 ||
        !focusLost(window, nullptr))
        return;
    const AccessibleLayer* top = AccessibleLayer::activeModal(window);
    QQuickItem* page = m_page;
    // A page left or covered: the layer on top, or the page the window shows now.
    if (!page || !shownToUser(page) || (top && !inside(top, page))) {
        settleLost(window);
        return;
    }
    // Where the item stands now, if it is still there, else where it stood.
    const QRectF place = m_last && m_anchor ? frameWithin(m_last, m_anchor) : m_place;
    QQuickItem* nearest = nullptr;
    std::pair<double, double> best;
    QQuickItem* root = window->contentItem();
    QQuickItem* item = root;
    for (int step = 0; step < 10000; ++step) {
        item = item->nextItemInFocusChain(true);
        if (!item || item == root)
            break;
        if (!inside(page, item) || !isTabStop(item) || !shownToUser(item))
            continue;
        // The page's first stop where no place is known.
        if (!m_anchor || !place.isValid()) {
            nearest = item;
            break;
        }
        const auto far = farFrom(frameWithin(item, m_anchor), place);
        if (!nearest || far < best) {
            nearest = item;
            best = far;
        }
    }
    if (!nearest) {
        auto* layer = qobject_cast<AccessibleLayer*>(page);
        QQuickItem* entry = layer ? layer->entry() : nullptr;
        nearest = entry && isTabStop(entry) && shownToUser(entry) ? entry : nullptr;
    }
    if (!nearest) {
        settleLost(window);
        return;
    }
    nearest->forceActiveFocus(FocusRing::reason(Qt::MouseFocusReason));
}

QQuickItem* ModalFocus::opened(AccessibleLayer* layer, QQuickWindow* window) {
    watch(window);
    QQuickItem* focus = heldFocus(window);
    QQuickItem* opener = focus && focus != window->contentItem() && !inside(layer, focus) &&
                                 !focus->isAncestorOf(layer)
                             ? focus
                             : nullptr;
    // After the layer has been laid out and its own content took what focus it wants (a
    // prompt's field), and only for the layer on top.
    QPointer<AccessibleLayer> target = layer;
    QMetaObject::invokeMethod(
        layer,
        [target] {
            QQuickWindow* w = target ? target->window() : nullptr;
            if (!w || AccessibleLayer::activeModal(w) != target || inside(target, heldFocus(w)))
                return;
            holdIn(target, w);
        },
        Qt::QueuedConnection);
    return opener;
}

void ModalFocus::closed(AccessibleLayer* layer, QQuickWindow* window, QQuickItem* opener) {
    if (!window)
        return;
    QPointer<QQuickWindow> w = window;
    QPointer<AccessibleLayer> gone = layer;
    QPointer<QQuickItem> back = opener;
    countClosing(window, 1);
    // After whatever the layer's own closing does with the focus (a popup hands it to the
    // window's root).
    QMetaObject::invokeMethod(
        window,
        [w, gone, back] {
            if (!w)
                return;
            countClosing(w, -1);
            if (!focusLost(w, gone))
                return;
            const AccessibleLayer* top = AccessibleLayer::activeModal(w);
            if (back && back->window() == w && back->isVisible() && back->isEnabled() &&
                (!top || inside(top, back))) {
                back->forceActiveFocus(FocusRing::reason(Qt::PopupFocusReason));
                return;
            }
            settleLost(w);
        },
        Qt::QueuedConnection);
}

void ModalFocus::recover(QQuickWindow* window) {
    afterEvents(window, [](QQuickWindow* w) {
        if (w->property(closingKey).toInt() == 0 && focusLost(w, nullptr))
            settleLost(w);
    });
}

void ModalFocus::toPage(QQuickWindow* window) {
    afterEvents(window, [](QQuickWindow* w) {
        if (AccessibleLayer::activeModal(w))
            return;
        if (QQuickItem* first = firstControl(w))
            first->forceActiveFocus(FocusRing::reason(Qt::MouseFocusReason));
    });
}

void ModalFocus::give(QQuickItem* item) {
    if (!item)
        return;
    // Nothing beneath the layer on top takes the keyboard from it (the tour starting beneath
    // the lock cover as the first data arrive).
    const QQuickWindow* window = item->window();
    const AccessibleLayer* top = window ? AccessibleLayer::activeModal(window) : nullptr;
    if (top && !inside(top, item))
        return;
    const Qt::FocusReason reason = FocusRing::reason(Qt::PopupFocusReason);
    // Already there (a popup handed it over as it opened, with a reason of its own): the focus
    // does not move again, so the reason it holds is set to follow the last input.
    if (window && window->activeFocusItem() == item &&
        item->metaObject()->indexOfProperty("focusReason") >= 0) {
        item->setProperty("focusReason", QVariant::fromValue(reason));
        return;
    }
    item->forceActiveFocus(reason);
}

void ModalFocus::giveSoon(QQuickItem* item) {
    afterEvents(item, [](QQuickItem* target) { give(target); });
}

void ModalFocus::tellFocus(QQuickWindow* window) {
    // A window is built, and its focus given, before the window manager activates it; Qt tells
    // a reader of a focus only as it moves, so one given at the start, before the desktop's
    // bridge listened and before the window was active, was never heard. Told once the window
    // is active, after Qt's own handling of the activation (which tells a focus it moves).
    afterEvents(window, [](QQuickWindow* w) {
        QQuickItem* focus = w->activeFocusItem();
        if (!w->isActive() || !focus || focus == w->contentItem() || !QAccessible::isActive())
            return;
        QAccessibleEvent told(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
    });
}

bool ModalFocus::tabThroughRows(QQuickItem* focus, const QKeyEvent* key) {
    const bool backtab = key->key() == Qt::Key_Backtab ||
                         (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
    if ((key->key() != Qt::Key_Tab && !backtab) || !focus ||
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Where the window's own chain leads, Qt takes the focus there itself.
    QQuickItem* next = RowFocus::next(focus, !backtab);
    if (!next || next == focus->nextItemInFocusChain(!backtab))
        return false;
    next->forceActiveFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool ModalFocus::eventFilter(QObject* watched, QEvent* event) {
    // Events still come while the window is destroyed and no longer a QQuickWindow: it is cast
    // only for a focus or a key, which come to a whole window.
    if (event->type() == QEvent::FocusIn) {
        if (auto* focused = qobject_cast<QQuickWindow*>(watched))
            tellFocus(focused);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* window = static_cast<QQuickWindow*>(watched);
    auto* top = const_cast<AccessibleLayer*>(AccessibleLayer::activeModal(window));
    const auto* key = static_cast<QKeyEvent*>(event);
    QQuickItem* focus = window->activeFocusItem();
    if (!top)
        return tabThroughRows(focus, key);
    const bool within = inside(top, focus);
    if (key->key() == Qt::Key_Escape) {
        // Delivered from inside the layer, so it reaches the layer's own handling.
        if (!within)
            top->forceActiveFocus(Qt::PopupFocusReason);
        return false;
    }
    const bool backtab = key->key() == Qt::Key_Backtab ||
                         (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
    if (key->key() != Qt::Key_Tab && !backtab)
        return false;
    if (QQuickItem* next = nextInside(top, within ? focus : top, !backtab))
        next->forceActiveFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    else if (!within)
        top->forceActiveFocus(Qt::PopupFocusReason);
    return true;
}

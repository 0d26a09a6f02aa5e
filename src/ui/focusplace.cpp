#include "ui/focusplace.h"

#include "ui/afterevents.h"
#include "ui/focusring.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

PlaceWatch::PlaceWatch(bool scrolls, QObject* parent) : QObject(parent), m_scrolls(scrolls) {}

void PlaceWatch::setItem(QQuickItem* item) {
    if (item == m_item)
        return;
    m_item = item;
    wire();
}

void PlaceWatch::link(QObject* sender, const char* property) {
    const QMetaObject* meta = sender->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).hasNotifySignal())
        return;
    static const QMetaMethod movedSignal = QMetaMethod::fromSignal(&PlaceWatch::moved);
    m_links.append(connect(sender, meta->property(index).notifySignal(), this, movedSignal));
}

void PlaceWatch::wire() {
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (!m_item)
        return;
    // Another parent or window: the items around it are others.
    const auto rewire = [this] {
        wire();
        emit moved();
    };
    m_links.append(connect(m_item, &QQuickItem::windowChanged, this, rewire));
    for (QQuickItem* p = m_item; p; p = p->parentItem()) {
        const QQuickItem* up = p->parentItem();
        const bool content = up && up->inherits("QQuickFlickable") &&
                             up->property("contentItem").value<QQuickItem*>() == p;
        if (m_scrolls || !content) {
            m_links.append(connect(p, &QQuickItem::xChanged, this, &PlaceWatch::moved));
            m_links.append(connect(p, &QQuickItem::yChanged, this, &PlaceWatch::moved));
        }
        m_links.append(connect(p, &QQuickItem::widthChanged, this, &PlaceWatch::moved));
        m_links.append(connect(p, &QQuickItem::heightChanged, this, &PlaceWatch::moved));
        m_links.append(connect(p, &QQuickItem::parentChanged, this, rewire));
        link(p, "coveredTop");
        link(p, "coveredBottom");
        // How far a view scrolls bounds where a reveal puts it.
        if (p->inherits("QQuickFlickable")) {
            link(p, "contentHeight");
            link(p, "originY");
        }
    }
    if (QQuickWindow* window = m_item->window()) {
        m_links.append(connect(window, &QWindow::widthChanged, this, &PlaceWatch::moved));
        m_links.append(connect(window, &QWindow::heightChanged, this, &PlaceWatch::moved));
    }
}

FocusRingPlace::FocusRingPlace(QObject* parent) : QObject(parent), m_watch(true, this) {
    connect(&m_watch, &PlaceWatch::moved, this, &FocusRingPlace::update);
}

void FocusRingPlace::setControl(QQuickItem* control) {
    if (control == m_control)
        return;
    m_control = control;
    emit controlChanged();
    follow();
}

void FocusRingPlace::setWidth(double width) {
    if (width == m_width)
        return;
    m_width = width;
    emit widthChanged();
    update();
}

void FocusRingPlace::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    follow();
}

void FocusRingPlace::follow() {
    // A ring that does not show follows nothing: only the focused control pays for it.
    m_watch.setItem(m_active ? m_control.data() : nullptr);
    update();
}

void FocusRingPlace::update() {
    const QRectF place =
        m_active && m_control ? FocusRing::around(m_control.data(), m_width) : QRectF();
    if (place == m_place)
        return;
    m_place = place;
    emit placeChanged();
}

FocusKeeper::FocusKeeper(QObject* parent) : QObject(parent), m_watch(false, this) {
    connect(&m_watch, &PlaceWatch::moved, this, &FocusKeeper::onMoved);
}

void FocusKeeper::setItem(QQuickItem* item) {
    if (item == m_watch.item())
        return;
    m_pointer = FocusRing::pointerUses();
    m_watch.setItem(item);
    emit itemChanged();
}

bool FocusKeeper::held() const {
    const QQuickItem* item = m_watch.item();
    if (!item || !item->hasActiveFocus() || !FocusRing::keyboardInUse() ||
        FocusRing::pointerUses() != m_pointer)
        return false;
    // A control a press focused keeps the pointer's reason.
    const QVariant reason = item->property("focusReason");
    return !reason.isValid() || reason.toInt() != Qt::MouseFocusReason;
}

void FocusKeeper::onMoved() {
    // The item moves while a view lays out its rows (rows arriving above it): scrolling that
    // view from inside its own layout would have it build and drop rows while it still places
    // them. The reveal comes once the layout is done, once for every move meanwhile.
    if (m_pending || !held())
        return;
    m_pending = true;
    afterEvents(this, [](FocusKeeper* keeper) {
        keeper->m_pending = false;
        if (keeper->held())
            emit keeper->shifted();
    });
}

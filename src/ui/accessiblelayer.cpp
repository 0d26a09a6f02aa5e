#include "ui/accessiblelayer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>
#include <QTextDocumentFragment>

#include <vector>

namespace {

std::vector<AccessibleLayer*>& layers() {
    static std::vector<AccessibleLayer*> all;
    return all;
}

quint64 nextShownOrder = 1;

// The attached `Accessible` object QML created on `item`, if any.
QObject* attachedAccessible(const QObject* item) {
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// Qt Quick hands out an interface only for items a reader sees (the others pass their children
// up), so an item's readable children are found as Qt Quick finds them. A scroll indicator is a
// decoration and is left out, and so is whatever is not on screen (hidden, faded out, an empty
// text): a screen keeps the other layout of a block (the one for large text, the one for
// landscape) built but hidden, and a reader would meet its controls twice.
void readableChildren(QQuickItem* item, QList<QQuickItem*>& out) {
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || qFuzzyIsNull(child->opacity()))
            continue;
        // Marked ignored: the item itself is left out, as Qt Quick leaves it out.
        const QObject* attached = attachedAccessible(child);
        if (attached && attached->property("ignored").toBool()) {
            readableChildren(child, out);
            continue;
        }
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child)) {
            if (iface->role() != QAccessible::Indicator && !iface->state().invisible)
                out.append(child);
        } else {
            readableChildren(child, out);
        }
    }
}

// The nearest element above `item` a reader sees, or the window.
QAccessibleInterface* readableParent(const QQuickItem* item) {
    QQuickWindow* window = item->window();
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (window && p == window->contentItem())
            break;
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p))
            return iface;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

// The frame an item covers on screen: its own size, even where it is empty.
QRect screenFrame(const QQuickItem* item) {
    if (!item->window() || !item->isVisible())
        return {};
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return {item->window()->mapToGlobal(r.topLeft().toPoint()), r.size().toSize()};
}

// A plain text inside a layer, read as static text.
class TextInterface : public QAccessibleObject {
public:
    explicit TextInterface(QQuickItem* text) : QAccessibleObject(text) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QString shown() const {
        const QString text = item()->property("text").toString();
        // Styled texts carry tags a reader must not spell out.
        return text.contains(QLatin1Char('<')) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                               : text;
    }

    QWindow* window() const override { return item()->window(); }
    QAccessibleInterface* parent() const override { return readableParent(item()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QRect rect() const override { return screenFrame(item()); }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? shown() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible =
            !item()->isVisible() || qFuzzyIsNull(item()->opacity()) || shown().trimmed().isEmpty();
        return state;
    }
};

class LayerInterface : public QAccessibleObject {
public:
    explicit LayerInterface(AccessibleLayer* layer) : QAccessibleObject(layer) {}

    AccessibleLayer* layer() const { return static_cast<AccessibleLayer*>(object()); }

    QWindow* window() const override { return layer()->window(); }

    QAccessibleInterface* parent() const override { return readableParent(layer()); }

    QList<QQuickItem*> children() const {
        QList<QQuickItem*> out;
        if (!layer()->silent())
            readableChildren(layer(), out);
        return out;
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QQuickItem*> kids = children();
        if (index < 0 || index >= kids.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(kids.at(index));
    }

    int indexOfChild(const QAccessibleInterface* iface) const override {
        return iface ? int(children().indexOf(qobject_cast<QQuickItem*>(iface->object()))) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QList<QQuickItem*> kids = children();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
            if (!iface || iface->state().invisible)
                continue;
            if (QAccessibleInterface* deeper = iface->childAt(x, y))
                return deeper;
            if (iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }

    QRect rect() const override { return screenFrame(layer()); }

    QString text(QAccessible::Text type) const override {
        const QObject* attached = attachedAccessible(layer());
        if (!attached)
            return {};
        if (type == QAccessible::Name)
            return attached->property("name").toString();
        if (type == QAccessible::Description)
            return attached->property("description").toString();
        return {};
    }

    QAccessible::Role role() const override {
        const QObject* attached = attachedAccessible(layer());
        const int role = attached ? attached->property("role").toInt() : 0;
        return role != QAccessible::NoRole ? QAccessible::Role(role) : QAccessible::Pane;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = layer()->silent();
        state.modal = layer()->modal();
        return state;
    }
};

// True for a text inside a layer that nothing marked: one with `Accessible` properties of its
// own is left to Qt Quick (or stays silent when ignored).
bool plainTextInLayer(QObject* object) {
    if (!object->inherits("QQuickText") || attachedAccessible(object))
        return false;
    for (QQuickItem* p = static_cast<QQuickItem*>(object)->parentItem(); p; p = p->parentItem()) {
        if (qobject_cast<AccessibleLayer*>(p))
            return true;
    }
    return false;
}

QAccessibleInterface* layerFactory(const QString&, QObject* object) {
    if (auto* layer = qobject_cast<AccessibleLayer*>(object))
        return new LayerInterface(layer);
    if (plainTextInLayer(object))
        return new TextInterface(static_cast<QQuickItem*>(object));
    return nullptr;
}

} // namespace

AccessibleLayer::AccessibleLayer(QQuickItem* parent) : QQuickItem(parent) {
    // Qt asks the factories installed last first; Qt Quick's is in place once a scene exists.
    QAccessible::installFactory(&layerFactory);
    layers().push_back(this);
}

AccessibleLayer::~AccessibleLayer() {
    std::erase(layers(), this);
}

void AccessibleLayer::setModal(bool modal) {
    if (m_modal == modal)
        return;
    m_modal = modal;
    m_shownOrder = nextShownOrder++;
    emit modalChanged();
}

void AccessibleLayer::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemVisibleHasChanged && value.boolValue)
        m_shownOrder = nextShownOrder++;
    QQuickItem::itemChange(change, value);
}

const AccessibleLayer* AccessibleLayer::activeModal() {
    const AccessibleLayer* active = nullptr;
    for (const AccessibleLayer* layer : layers())
        if (layer->m_modal && layer->isVisible() && layer->window() &&
            (!active || layer->m_shownOrder > active->m_shownOrder))
            active = layer;
    return active;
}

bool AccessibleLayer::silent() const {
    // A layer kept built but faded out (a tab that is not selected) is not on screen either.
    if (!isVisible() || qFuzzyIsNull(opacity()))
        return true;
    const AccessibleLayer* modal = activeModal();
    if (!modal || modal == this || modal->window() != window())
        return false;
    return !isAncestorOf(modal) && !modal->isAncestorOf(this);
}

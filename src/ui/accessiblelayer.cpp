#include "ui/accessiblelayer.h"

#include "platform/announcer.h"

#include "ui/focusring.h"
#include "ui/focustold.h"
#include "ui/modalfocus.h"
#include "ui/passwordaccess.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTextDocumentFragment>

#include <algorithm>
#include <vector>

namespace {

std::vector<AccessibleLayer*>& layers() {
    static std::vector<AccessibleLayer*> all;
    return all;
}

// The attached `Accessible` object QML created on `item`, if any.
QObject* attachedAccessible(const QObject* item) {
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

bool markedIgnored(const QObject* item) {
    const QObject* attached = attachedAccessible(item);
    return attached && attached->property("ignored").toBool();
}

// Roles of elements that only hold others (a page, a stack of pages, a dialog, a group, a list):
// what they hold is read one by one. Every other role (a button, a switch, a text, a tile read
// as one) names what it shows and holds nothing a reader steps into.
bool holdsOthers(int role) {
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Dialog:
    case QAccessible::Window:
    case QAccessible::LayeredPane:
    case QAccessible::Grouping:
    case QAccessible::List:
    case QAccessible::Document:
    case QAccessible::Form:
    case QAccessible::PropertyPage:
    case QAccessible::PageTabList:
    case QAccessible::ToolBar:
        return true;
    default:
        return false;
    }
}

// An element with a role of its own that holds nothing a reader steps into.
bool namesWhatItShows(int role) {
    return role != QAccessible::NoRole && !holdsOthers(role);
}

// A control a reader must reach even inside another element (a switch inside a row).
bool isControl(int role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

// An element that names what it shows speaks for everything drawn inside it. Qt Quick would still
// list the marked items inside it (a pill in a row, the chips of every layout of a card, shown or
// not) as its children and a reader would hear them again: they are marked ignored, so Qt Quick
// leaves them out. Controls inside it stay reachable.
void quietInside(QQuickItem* element) {
    for (QQuickItem* child : element->childItems()) {
        QObject* attached = attachedAccessible(child);
        if (attached && !attached->property("ignored").toBool() &&
            !isControl(attached->property("role").toInt()))
            attached->setProperty("ignored", true);
        quietInside(child);
    }
}

QAccessibleInterface* readableElement(QQuickItem* item);

// The items a reader steps into under `item`, found by walking the items themselves rather than
// through Qt Quick's child lists, which leave out plain texts and keep hidden items. A scroll
// indicator is a decoration and is left out, and so is whatever is not on screen (hidden, faded
// out, an empty text): a screen keeps the other layout of a block (the one for large text, the
// one for landscape) built but hidden, and a reader would meet its controls twice; a stack keeps
// the pages beneath the top one hidden, so only the page on top is read.
void readableChildren(QQuickItem* item, QList<QQuickItem*>& out) {
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || qFuzzyIsNull(child->opacity()))
            continue;
        // Marked ignored: the item itself is left out, as Qt Quick leaves it out.
        if (markedIgnored(child)) {
            readableChildren(child, out);
            continue;
        }
        if (QAccessibleInterface* iface = readableElement(child)) {
            if (iface->role() != QAccessible::Indicator && !iface->state().invisible) {
                out.append(child);
                if (namesWhatItShows(iface->role()))
                    quietInside(child);
            }
        } else {
            readableChildren(child, out);
        }
    }
}

} // namespace

QAccessibleInterface* AccessibleLayer::readableParent(const QQuickItem* item) {
    QQuickWindow* window = item->window();
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (window && p == window->contentItem())
            break;
        // An element marked ignored is in no reader's tree (a popup's own item, passed over for
        // the layer it holds): nothing is measured from it, nor found under it.
        if (markedIgnored(p))
            continue;
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p))
            return iface;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QRect AccessibleLayer::screenFrame(const QQuickItem* item) {
    if (!item->window() || !item->isVisible())
        return {};
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return {item->window()->mapToGlobal(r.topLeft().toPoint()), r.size().toSize()};
}

bool AccessibleLayer::outOfView(const QQuickItem* item) {
    const QQuickWindow* window = item->window();
    if (!window)
        return true;
    // The window's own area, cut by every item above that clips what it holds (a page's scroll
    // area, a list of rows inside a card): what lies outside is scrolled away. A layer's frame
    // cuts it too: what lies past it (a page's rows under the tab bar) is covered by what is
    // drawn beside the layer.
    QRectF view(QPointF(0, 0), window->size());
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        const bool layer =
            qobject_cast<const AccessibleLayer*>(p) && p->width() > 0 && p->height() > 0;
        if (p->clip() || layer)
            view &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    }
    const QRectF frame = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return !view.intersects(frame);
}

namespace {

// What every element built here shares: the item behind it and where it stands. Hidden covers
// the page beneath a modal layer too, so an element a reader kept from before the layer came
// (the splash's buttons under the lock cover) is not announced as showing; off screen is what the
// clipping items and the layer's frame cut away; focused is only the item the keyboard is at,
// not the scopes holding it.
class ItemInterface : public QAccessibleObject {
public:
    explicit ItemInterface(QQuickItem* item) : QAccessibleObject(item) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QWindow* window() const override { return item()->window(); }
    QAccessibleInterface* parent() const override {
        return AccessibleLayer::readableParent(item());
    }
    QRect rect() const override { return AccessibleLayer::screenFrame(item()); }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = AccessibleLayer::unseen(item());
        state.offscreen = AccessibleLayer::outOfView(item());
        const QQuickWindow* window = item()->window();
        state.focused = window && window->activeFocusItem() == item();
        return state;
    }
};

// A plain text inside a layer, read as static text.
class TextInterface : public ItemInterface {
public:
    using ItemInterface::ItemInterface;

    QString shown() const {
        const QString text = item()->property("text").toString();
        // Styled texts carry tags a reader must not spell out.
        return text.contains(QLatin1Char('<')) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                               : text;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? shown() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state = ItemInterface::state();
        state.invisible = state.invisible || shown().trimmed().isEmpty();
        return state;
    }
};

// An element with `Accessible` properties of its own: role, name and description from them,
// what it holds from the items themselves.
class MarkedInterface : public ItemInterface {
public:
    using ItemInterface::ItemInterface;

    virtual QList<QQuickItem*> children() const = 0;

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

    QString text(QAccessible::Text type) const override {
        const QObject* attached = attachedAccessible(item());
        if (!attached)
            return {};
        if (type == QAccessible::Name)
            return attached->property("name").toString();
        if (type == QAccessible::Description)
            return attached->property("description").toString();
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State state = ItemInterface::state();
        if (const QObject* attached = attachedAccessible(item())) {
            state.selectable = attached->property("selectable").toBool();
            state.selected = attached->property("selected").toBool();
        }
        return state;
    }
};

// An element that holds others (a page, a stack of pages, a dialog, a layer): what it holds is
// read one by one.
class ContainerInterface : public MarkedInterface {
public:
    using MarkedInterface::MarkedInterface;

    QList<QQuickItem*> children() const override {
        QList<QQuickItem*> out;
        readableChildren(item(), out);
        return out;
    }

    QRect rect() const override {
        // Assistive technologies measure the frames inside a dialog from its corner and move
        // only the top left of each frame (a close button read 45 px too high and as much too
        // tall inside a sheet). A dialog takes the whole window for a reader anyway, so it
        // reports the window's frame and the frames inside it come out as drawn.
        if (role() == QAccessible::Dialog && item()->window() && item()->isVisible())
            return {item()->window()->mapToGlobal(QPoint(0, 0)), item()->window()->size()};
        return ItemInterface::rect();
    }

    QAccessible::Role role() const override {
        const QObject* attached = attachedAccessible(item());
        const int role = attached ? attached->property("role").toInt() : 0;
        return role != QAccessible::NoRole ? QAccessible::Role(role) : QAccessible::Pane;
    }
};

// The controls inside `item` a reader must still reach though an element around them speaks
// for what is drawn (a switch inside a row).
void controlsInside(QQuickItem* item, QList<QQuickItem*>& out) {
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || qFuzzyIsNull(child->opacity()))
            continue;
        const QObject* attached = attachedAccessible(child);
        if (attached && !attached->property("ignored").toBool()) {
            if (QAccessibleInterface* iface = readableElement(child);
                iface && isControl(iface->role()) && !iface->state().invisible) {
                out.append(child);
                continue;
            }
        }
        controlsInside(child, out);
    }
}

// An element that names what it shows (a row read with its value, a heading, a chart): one
// element, the controls inside it aside.
class ElementInterface : public MarkedInterface {
public:
    using MarkedInterface::MarkedInterface;

    QList<QQuickItem*> children() const override {
        QList<QQuickItem*> out;
        controlsInside(item(), out);
        return out;
    }

    QString text(QAccessible::Text type) const override {
        const QString own = MarkedInterface::text(type);
        // A text marked with a role only is read by what it shows.
        if (type == QAccessible::Name && own.isEmpty() && item()->inherits("QQuickText"))
            return item()->property("text").toString();
        return own;
    }

    QAccessible::Role role() const override {
        const QObject* attached = attachedAccessible(item());
        return attached ? QAccessible::Role(attached->property("role").toInt())
                        : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = MarkedInterface::state();
        state.focusable = item()->activeFocusOnTab();
        return state;
    }
};

class LayerInterface : public ContainerInterface {
public:
    explicit LayerInterface(AccessibleLayer* layer) : ContainerInterface(layer) {}

    AccessibleLayer* layer() const { return static_cast<AccessibleLayer*>(object()); }

    QList<QQuickItem*> children() const override {
        if (layer()->silent())
            return {};
        return ContainerInterface::children();
    }

    QAccessible::State state() const override {
        QAccessible::State state = ContainerInterface::state();
        state.invisible = state.invisible || layer()->silent();
        state.modal = layer()->modal();
        return state;
    }
};

// The element that holds `item` and takes its own children from the items (a layer or what lies
// inside one), or none.
const AccessibleLayer* enclosingLayer(const QQuickItem* item) {
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (auto* layer = qobject_cast<AccessibleLayer*>(p))
            return layer;
    return nullptr;
}

// True for a text inside a layer that nothing marked: one with `Accessible` properties of its
// own is left to Qt Quick (or stays silent when ignored).
bool plainTextInLayer(QObject* object) {
    return object->inherits("QQuickText") && !attachedAccessible(object) &&
           enclosingLayer(static_cast<QQuickItem*>(object));
}

// True for a marked element inside a layer that holds others (a stack of pages, a dialog, a
// group): it takes what it holds from the items, as the layer does, so its plain texts are read
// and its hidden items are not, whatever kind of item it is.
bool containerInLayer(QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    const QObject* attached = item ? attachedAccessible(item) : nullptr;
    return attached && !attached->property("ignored").toBool() &&
           holdsOthers(attached->property("role").toInt()) && enclosingLayer(item);
}

// True for a marked element inside a layer that names what it shows (a row read with its value,
// a heading, a chart) and is neither a control nor a field: Qt Quick's own element for it would
// report it showing under the tab bar, outside its page's clip and beneath a modal layer.
bool elementInLayer(QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    const QObject* attached = item ? attachedAccessible(item) : nullptr;
    if (!attached || attached->property("ignored").toBool() || !enclosingLayer(item))
        return false;
    const int role = attached->property("role").toInt();
    return namesWhatItShows(role) && !isControl(role) && !item->inherits("QQuickAbstractButton") &&
           !item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit");
}

// Whether `iface` is the element this file builds for `item` as it reads now.
bool fits(QAccessibleInterface* iface, QQuickItem* item) {
    if (containerInLayer(item))
        return dynamic_cast<ContainerInterface*>(iface);
    if (elementInLayer(item))
        return dynamic_cast<ElementInterface*>(iface);
    if (plainTextInLayer(item))
        return dynamic_cast<TextInterface*>(iface);
    return true;
}

// The element for `item`. Qt Quick asks for an element as soon as an item's `Accessible`
// properties come to be, before their role is set (a stack of pages, a row read as one take
// their role only then) and before the item sits in its layer, and keeps the element it made;
// one that reads otherwise now is made again here.
QAccessibleInterface* readableElement(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    if (iface && !fits(iface, item)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        iface = QAccessible::queryAccessibleInterface(item);
    }
    return iface;
}

QAccessibleInterface* layerFactory(const QString&, QObject* object) {
    if (auto* layer = qobject_cast<AccessibleLayer*>(object))
        return new LayerInterface(layer);
    if (plainTextInLayer(object))
        return new TextInterface(static_cast<QQuickItem*>(object));
    if (containerInLayer(object))
        return new ContainerInterface(static_cast<QQuickItem*>(object));
    if (elementInLayer(object))
        return new ElementInterface(static_cast<QQuickItem*>(object));
    return nullptr;
}

// Qt Quick makes an item's element as its `Accessible` properties come to be, before the item
// has its role and its place, and a reader told of it then holds that element. Once the layer
// is built, every marked item in it gets the element it reads as, before anything beneath it is
// told again (the splash's progress under the lock cover reported showing).
void rebuildInside(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (attachedAccessible(child))
            readableElement(child);
        rebuildInside(child);
    }
}

// What a reader would hear about an element (a change, or the reader moved to it); its coming
// and going is always passed on, so a reader's copy of the tree stays right.
bool isNews(QAccessible::Event type) {
    switch (type) {
    case QAccessible::Focus:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::StateChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
    case QAccessible::LocationChanged:
    case QAccessible::VisibleDataChanged:
    case QAccessible::Alert:
        return true;
    default:
        return false;
    }
}

QAccessible::UpdateHandler passOn = nullptr;

void passOnward(QAccessibleEvent* event) {
    if (passOn) {
        passOn(event);
        return;
    }
    // Qt delivers an event itself only while no handler is installed; whatever handler is
    // installed now (one put in after this one) is put back as it was.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

void quietUpdates(QAccessibleEvent* event) {
    // Qt Quick's own showing and hiding of an element beneath a modal layer too: a notice
    // shown there (a failed attempt's hint) is told once its layer is heard again, not twice.
    const bool shownOrHidden =
        event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide;
    if ((isNews(event->type()) || shownOrHidden) && !AccessibleLayer::heard(event->object()))
        return;
    // A reader hears one Focus event per move, where the focus lands, and never one on an
    // element without a name: there would be nothing to say.
    if (event->type() == QAccessible::Focus) {
        QAccessibleInterface* element = event->accessibleInterface();
        if (!element || element->text(QAccessible::Name).isEmpty() ||
            !FocusTold::tells(event->object()))
            return;
    }
    // A masked field's text changes go on with masks only.
    PasswordAccess::pass(event, &passOnward);
}

} // namespace

AccessibleLayer::AccessibleLayer(QQuickItem* parent) : QQuickItem(parent) {
    // Qt asks the factories installed last first; Qt Quick's is in place once a scene exists.
    QAccessible::installFactory(&layerFactory);
    PasswordAccess::install();
    static const bool quiet = [] {
        passOn = QAccessible::installUpdateHandler(&quietUpdates);
        return true;
    }();
    Q_UNUSED(quiet);
    layers().push_back(this);
    // Every window of the app has its layers: the focus ring follows the keyboard in all of them.
    FocusRing::follow();
}

bool AccessibleLayer::unseen(const QQuickItem* item) {
    return !item->isVisible() || qFuzzyIsNull(item->opacity()) || !heard(item);
}

bool AccessibleLayer::heard(const QObject* source) {
    for (auto* item = qobject_cast<const QQuickItem*>(source); item; item = item->parentItem())
        if (auto* layer = qobject_cast<const AccessibleLayer*>(item); layer && layer->silent())
            return false;
    return true;
}

namespace {

// Announcements waiting for their layer to be heard again.
std::vector<QPointer<QQuickItem>>& heldNotices() {
    static std::vector<QPointer<QQuickItem>> held;
    return held;
}

// Tells what waited and is heard now; what is gone, or hidden by now, is dropped untold.
void releaseNotices() {
    std::vector<QPointer<QQuickItem>> due;
    std::erase_if(heldNotices(), [&due](const QPointer<QQuickItem>& item) {
        if (item && !AccessibleLayer::heard(item))
            return false;
        if (item && item->isVisible())
            due.push_back(item);
        return true;
    });
    for (const QPointer<QQuickItem>& item : due)
        if (item)
            Announcer::current().screenChanged(item);
}

} // namespace

void AccessibleLayer::announce(QQuickItem* source) {
    if (!source)
        return;
    if (heard(source)) {
        Announcer::current().screenChanged(source);
        return;
    }
    auto& held = heldNotices();
    if (std::find(held.begin(), held.end(), source) == held.end())
        held.emplace_back(source);
}

AccessibleLayer::~AccessibleLayer() {
    std::erase(layers(), this);
}

void AccessibleLayer::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemParentHasChanged)
        passOverPopup();
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemOpacityHasChanged ||
        change == ItemSceneChange)
        followShown();
}

void AccessibleLayer::componentComplete() {
    QQuickItem::componentComplete();
    rebuildInside(this);
    passOverPopup();
    followShown();
}

void AccessibleLayer::keyPressEvent(QKeyEvent* event) {
    if (m_modal && event->key() == Qt::Key_Escape) {
        emit escaped();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void AccessibleLayer::followShown() {
    if (!isComponentComplete())
        return;
    const bool holding = m_modal && window() && isVisible() && !qFuzzyIsNull(opacity());
    if (holding == m_holding)
        return;
    m_holding = holding;
    if (holding) {
        m_window = window();
        m_opener = ModalFocus::opened(this, m_window);
    } else {
        ModalFocus::closed(this, m_window, m_opener);
        m_opener.clear();
        releaseNotices();
    }
}

void AccessibleLayer::passOverPopup() {
    QQuickItem* holder = parentItem();
    const QObject* own = attachedAccessible(this);
    if (!holder || !own || !holder->inherits("QQuickPopupItem"))
        return;
    QObject* attached = qmlAttachedPropertiesObject(
        holder, qmlAttachedPropertiesFunction(holder, own->metaObject()), true);
    if (attached)
        attached->setProperty("ignored", true);
}

void AccessibleLayer::setEntry(QQuickItem* entry) {
    if (m_entry == entry)
        return;
    m_entry = entry;
    emit entryChanged();
}

void AccessibleLayer::setModal(bool modal) {
    if (m_modal == modal)
        return;
    m_modal = modal;
    emit modalChanged();
    followShown();
}

namespace {

// True when `a` is drawn over `b`: of the two items under their nearest common ancestor that
// hold them, the one with the higher z, or at equal z the later one.
bool drawnOver(const QQuickItem* a, const QQuickItem* b) {
    if (b->isAncestorOf(a))
        return true;
    if (a->isAncestorOf(b))
        return false;
    for (const QQuickItem* underA = a; underA->parentItem(); underA = underA->parentItem()) {
        const QQuickItem* common = underA->parentItem();
        if (!common->isAncestorOf(b))
            continue;
        const QQuickItem* underB = b;
        while (underB->parentItem() != common)
            underB = underB->parentItem();
        if (!qFuzzyCompare(underA->z(), underB->z()))
            return underA->z() > underB->z();
        const QList<QQuickItem*> siblings = common->childItems();
        return siblings.indexOf(const_cast<QQuickItem*>(underA)) >
               siblings.indexOf(const_cast<QQuickItem*>(underB));
    }
    return false;
}

} // namespace

const AccessibleLayer* AccessibleLayer::activeModal(const QQuickWindow* window) {
    const AccessibleLayer* active = nullptr;
    for (const AccessibleLayer* layer : layers())
        if (layer->m_modal && layer->isVisible() && !qFuzzyIsNull(layer->opacity()) &&
            layer->window() == window && (!active || drawnOver(layer, active)))
            active = layer;
    return active;
}

bool AccessibleLayer::silent() const {
    // A layer kept built but faded out (a tab that is not selected) is not on screen either.
    if (!isVisible() || qFuzzyIsNull(opacity()))
        return true;
    const AccessibleLayer* modal = window() ? activeModal(window()) : nullptr;
    if (!modal || modal == this)
        return false;
    return !isAncestorOf(modal) && !modal->isAncestorOf(this);
}

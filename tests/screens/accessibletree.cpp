/*
 * Turns Qt's accessibility tree into variant lists and maps that a QML test can read. elements()
 * finds the window's interface and walks it depth first; the counting, hidden and dump queries all
 * work on the list it returns, matching entries back to items through the "object" field. Apart
 * from the tree there are two records: announcements, kept by a recorder this object owns, and
 * Qt's accessibility events, kept in one list for the whole process. Both start empty until their
 * record method is called, and grow until cleared.
 */
#include "accessibletree.h"

#include "ui/accessiblelayer.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

namespace {

// valueToKey gives null for a value the enum has no name for; such a role comes back as its
// number, so a test still sees which one it was.
QString roleName(QAccessible::Role role) {
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* key = roles.valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(int(role));
}

// The frame a reader asking in window coordinates gets over AT-SPI: the desktop's bridge measures
// from the nearest dialog or window above the element and moves only the frame's top left.
QRect windowFrame(QAccessibleInterface* node) {
    QRect r = node->rect();
    QAccessibleInterface* window = node;
    // The search begins at the element itself, so a dialog is measured from its own corner and
    // lands at 0,0. With no dialog or window above, the frame stays as rect() gave it.
    while (window && window->role() != QAccessible::Dialog && window->role() != QAccessible::Window)
        window = window->parent();
    if (window) {
        const QRect w = window->rect();
        // setLeft and setTop leave the right and bottom edges in place, so the size changes by the
        // window's offset. With the window at x 100, an element at x 130 and 50 wide (130 to 179)
        // becomes 30 to 179, which is 150 wide.
        r.setLeft(r.left() - w.x());
        r.setTop(r.top() - w.y());
    }
    return r;
}

// Takes a snapshot of one element; the caller has checked that the node is there and valid.
// "object" is a bare pointer to what stands behind the element, so it is good only while that
// object lives, whereas the other fields are values of their own.
QVariantMap describe(QAccessibleInterface* node, int depth) {
    const QRect r = node->rect();
    const QRect w = windowFrame(node);
    return QVariantMap{{QStringLiteral("role"), roleName(node->role())},
                       {QStringLiteral("name"), node->text(QAccessible::Name)},
                       {QStringLiteral("description"), node->text(QAccessible::Description)},
                       {QStringLiteral("depth"), depth},
                       {QStringLiteral("x"), r.x()},
                       {QStringLiteral("y"), r.y()},
                       {QStringLiteral("width"), r.width()},
                       {QStringLiteral("height"), r.height()},
                       {QStringLiteral("windowFrame"), w},
                       {QStringLiteral("selected"), bool(node->state().selected)},
                       {QStringLiteral("modal"), bool(node->state().modal)},
                       {QStringLiteral("shown"), !node->state().invisible},
                       {QStringLiteral("offscreen"), bool(node->state().offscreen)},
                       {QStringLiteral("focused"), bool(node->state().focused)},
                       {QStringLiteral("disabled"), bool(node->state().disabled)},
                       {QStringLiteral("checked"), bool(node->state().checked)},
                       {QStringLiteral("busy"), bool(node->state().busy)},
                       {QStringLiteral("actions"), node->actionInterface()
                                                       ? node->actionInterface()->actionNames()
                                                       : QStringList()},
                       {QStringLiteral("object"), QVariant::fromValue(node->object())}};
}

// Appends an element before its children, one level deeper each time, so order and depth together
// are enough to rebuild the nesting. A null or invalid node ends its branch even with withHidden
// set.
void walk(QAccessibleInterface* node, int depth, bool withHidden, QVariantList& out) {
    if (!node || !node->isValid() || (!withHidden && node->state().invisible))
        return;
    out.append(describe(node, depth));
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), depth + 1, withHidden, out);
}

} // namespace

void AccessibleTree::activate() {
    QAccessible::setActive(true);
}

// The item only serves to find the window: the whole window is walked, not just what lies under
// the item. Without an item, or with one that is in no window yet, the list is empty.
QVariantList AccessibleTree::elements(QQuickItem* item, bool withHidden) const {
    QVariantList out;
    if (!item || !item->window())
        return out;
    // A running reader keeps accessibility on, so every control takes its role as it is built.
    // Offscreen no reader runs and the controls built since the last switch took none; telling
    // them again gives the tree a reader gets (the stack of pages, a pushed page's controls).
    QAccessible::setActive(true);
    // Asked for only after accessibility is switched on above, so that the controls have their
    // roles by the time they are walked.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(item->window());
    if (!window)
        return out;
    // The window's own element is the root; its children are what a reader walks.
    for (int i = 0; i < window->childCount(); ++i)
        walk(window->child(i), 0, withHidden, out);
    return out;
}

// Asks for the item's interface directly instead of searching the walked list, so an element
// marked invisible is described too, with "shown" false.
QVariantMap AccessibleTree::element(QQuickItem* item) const {
    QAccessible::setActive(true);
    QAccessibleInterface* node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node && node->isValid() ? describe(node, 0) : QVariantMap();
}

// `scene` picks the window and `item` the part of it to count, so the two may be far apart in the
// item tree. A null item counts nothing.
int AccessibleTree::reachableInside(QQuickItem* scene, QQuickItem* item) const {
    if (!item)
        return 0;
    int count = 0;
    for (const QVariant& v : elements(scene)) {
        // The cast gives null for an element with no Quick item behind it, and such an element is
        // not counted.
        auto* object =
            qobject_cast<QQuickItem*>(v.toMap().value(QStringLiteral("object")).value<QObject*>());
        // isAncestorOf does not count an item as its own ancestor, hence the separate comparison.
        if (object && (object == item || item->isAncestorOf(object)))
            ++count;
    }
    return count;
}

QStringList AccessibleTree::hiddenInside(QQuickItem* scene, QQuickItem* item) const {
    QStringList out;
    if (!item)
        return out;
    // The walk has to include hidden elements here, as the default one would drop just those
    // looked for. Each is then judged by its own state: an element below a hidden one is listed
    // only if it is marked invisible itself.
    for (const QVariant& v : elements(scene, true)) {
        const QVariantMap e = v.toMap();
        auto* object =
            qobject_cast<QQuickItem*>(e.value(QStringLiteral("object")).value<QObject*>());
        if (!e.value(QStringLiteral("shown")).toBool() && object &&
            (object == item || item->isAncestorOf(object)))
            out << e.value(QStringLiteral("role")).toString() + QStringLiteral(" \"") +
                       e.value(QStringLiteral("name")).toString() + QLatin1Char('"');
    }
    return out;
}

bool AccessibleTree::heard(QQuickItem* item) const {
    return AccessibleLayer::heard(item);
}

bool AccessibleTree::dumpRequested() const {
    // An unset variable or one that is no integer reads as 0, so a value such as "yes" does not
    // ask for the dump.
    return qEnvironmentVariableIntValue("QM_A11Y_DUMP") == 1;
}

QString AccessibleTree::dump(QQuickItem* item) const {
    QStringList lines;
    for (const QVariant& v : elements(item)) {
        const QVariantMap e = v.toMap();
        // Two spaces a level: an element at depth 3 is indented by six.
        QString line = QString(e.value(QStringLiteral("depth")).toInt() * 2, QLatin1Char(' '));
        line += e.value(QStringLiteral("role")).toString() + QStringLiteral(" \"") +
                e.value(QStringLiteral("name")).toString() + QStringLiteral("\" [") +
                e.value(QStringLiteral("x")).toString() + QLatin1Char(',') +
                e.value(QStringLiteral("y")).toString() + QLatin1Char(' ') +
                e.value(QStringLiteral("width")).toString() + QLatin1Char('x') +
                e.value(QStringLiteral("height")).toString() + QLatin1Char(']');
        if (e.value(QStringLiteral("selected")).toBool())
            line += QStringLiteral(" selected");
        if (e.value(QStringLiteral("modal")).toBool())
            line += QStringLiteral(" modal");
        if (e.value(QStringLiteral("disabled")).toBool())
            line += QStringLiteral(" disabled");
        if (e.value(QStringLiteral("checked")).toBool())
            line += QStringLiteral(" checked");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// A second call keeps the recorder in place with what it has gathered; only clearAnnouncements()
// empties it.
void AccessibleTree::recordAnnouncements() {
    if (!m_recorder)
        m_recorder = std::make_unique<RecordingAnnouncer>();
}

namespace {

QStringList objectNames(const QList<QPointer<QObject>>& sources) {
    QStringList names;
    // The pointers are guarded, so a control destroyed since it was recorded reads as null. It
    // gives an empty name instead of being left out, which keeps the count and the order of the
    // others.
    for (const QPointer<QObject>& source : sources)
        names.append(source ? source->objectName() : QString());
    return names;
}

} // namespace

QStringList AccessibleTree::selections() const {
    return m_recorder ? objectNames(m_recorder->selections) : QStringList();
}

QStringList AccessibleTree::announced() const {
    return m_recorder ? objectNames(m_recorder->sources) : QStringList();
}

void AccessibleTree::clearAnnouncements() {
    // Without a recorder there is nothing to clear. With one, only its lists are emptied and
    // recording goes on.
    if (!m_recorder)
        return;
    m_recorder->sources.clear();
    m_recorder->selections.clear();
}

namespace {

// The update handler is a plain function with no object to carry state, so the events live in a
// static list. Every AccessibleTree in the process therefore reads and clears the same events.
QVariantList& keptEvents() {
    static QVariantList events;
    return events;
}

QString eventName(QAccessible::Event type) {
    const QMetaEnum events = QMetaEnum::fromType<QAccessible::Event>();
    const char* key = events.valueToKey(type);
    return key ? QString::fromLatin1(key) : QString::number(int(type));
}

// The bridge reads the element as the event arrives: so is it kept.
void keepEvent(QAccessibleEvent* event) {
    // Only "type" is there for every event; the other keys are added when the event has something
    // to fill them, so a test must expect a missing key.
    QVariantMap kept{{QStringLiteral("type"), eventName(event->type())}};
    if (QObject* object = event->object())
        kept.insert(QStringLiteral("object"),
                    object->objectName().isEmpty()
                        ? QString::fromLatin1(object->metaObject()->className())
                        : object->objectName());
    // An event can come without a usable element. Then the element's fields are left out, but the
    // type and the texts of the change are still kept.
    if (QAccessibleInterface* iface = event->accessibleInterface(); iface && iface->isValid()) {
        const QAccessible::State state = iface->state();
        kept.insert(QStringLiteral("role"), roleName(iface->role()));
        kept.insert(QStringLiteral("name"), iface->text(QAccessible::Name));
        kept.insert(QStringLiteral("value"), iface->text(QAccessible::Value));
        kept.insert(QStringLiteral("selected"), bool(state.selected));
        kept.insert(QStringLiteral("focused"), bool(state.focused));
        kept.insert(QStringLiteral("invisible"), bool(state.invisible));
        if (QAccessibleTextInterface* text = iface->textInterface())
            kept.insert(QStringLiteral("text"), text->text(0, text->characterCount()));
    }
    // The type tells which subclass the event is, so each cast holds only under its own case.
    switch (event->type()) {
    case QAccessible::TextInserted:
        kept.insert(QStringLiteral("inserted"),
                    static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
        break;
    case QAccessible::TextRemoved:
        kept.insert(QStringLiteral("removed"),
                    static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved());
        break;
    // An update replaces one text by another and so fills both keys, where an insertion or a
    // removal fills one.
    case QAccessible::TextUpdated:
        kept.insert(QStringLiteral("inserted"),
                    static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted());
        kept.insert(QStringLiteral("removed"),
                    static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved());
        break;
    case QAccessible::ValueChanged:
        kept.insert(QStringLiteral("newValue"),
                    static_cast<QAccessibleValueChangeEvent*>(event)->value().toString());
        break;
    default:
        break;
    }
    keptEvents().append(kept);
}

} // namespace

bool AccessibleTree::recordEvents() {
    // installUpdateHandler returns the handler it replaces, null if there was none. The static
    // makes this happen once per process: a second install would find keepEvent itself in place
    // and answer false, while now later calls repeat the first answer.
    static const bool first = QAccessible::installUpdateHandler(&keepEvent) == nullptr;
    return first;
}

bool AccessibleTree::eventsHandedOn() const {
    return QAccessible::isActive();
}

QVariantList AccessibleTree::events() const {
    return keptEvents();
}

void AccessibleTree::clearEvents() {
    keptEvents().clear();
}

// True says the press was handed to the element, not that it had an effect. No item, no element,
// no actions or no press among them gives false.
bool AccessibleTree::press(QQuickItem* item) const {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

QVariantMap AccessibleTree::readout(QQuickItem* item) const {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!iface)
        return {};
    // Without an element the map is empty; without a text interface only "text" and "word" are
    // missing.
    QVariantMap out{{QStringLiteral("role"), roleName(iface->role())},
                    {QStringLiteral("name"), iface->text(QAccessible::Name)},
                    {QStringLiteral("description"), iface->text(QAccessible::Description)},
                    {QStringLiteral("value"), iface->text(QAccessible::Value)},
                    {QStringLiteral("passwordEdit"), bool(iface->state().passwordEdit)}};
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        out.insert(QStringLiteral("text"), text->text(0, text->characterCount()));
        int start = 0;
        int end = 0;
        // The word at the first character. The call needs somewhere to write the word's bounds,
        // but they are not part of the readout.
        out.insert(QStringLiteral("word"),
                   text->textAtOffset(0, QAccessible::WordBoundary, &start, &end));
    }
    return out;
}

void AccessibleTree::postTextChange(QQuickItem* item, int position, const QString& inserted,
                                    const QString& removed) const {
    // The event takes the removed text before the inserted one, the reverse of this method's
    // parameters. Both are strings, so swapping them would still compile.
    QAccessibleTextUpdateEvent event(item, position, removed, inserted);
    QAccessible::updateAccessibility(&event);
}

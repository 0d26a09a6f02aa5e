/*
 * Replaces the accessible element of text fields that mask their input, and rewrites the events
 * they send. Once install has registered fieldFactory, a request for a text field first puts the
 * field under EchoWatch and then yields a MaskedFieldInterface, or null if the field is not
 * masked. That element stores nothing of its own: it asks the field for its length, cursor and
 * selection at each call and never for its text. When the echo mode changes, EchoWatch drops an
 * element of the wrong kind. Events take a separate path through pass, which hands masked copies
 * to the given function.
 */
#include "ui/passwordaccess.h"

#include "ui/accessiblelayer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <limits>

namespace {

// QQuickTextInput::EchoMode, read through the property: Normal shows the text, NoEcho nothing,
// the password modes masks (one that shows the text while editing is masked here too).
constexpr int echoNormal = 0;
constexpr int echoNothing = 1;

bool isTextInput(const QObject* object) {
    // inherits compares class names along the whole base chain, so types derived from the text
    // input match too, and Qt's private header is not needed. Null gives false.
    return object && object->inherits("QQuickTextInput");
}

QQuickItem* maskedSource(const QAccessibleEvent* event) {
    QObject* object = event->object();
    // The cast holds because masked is true for text inputs alone, and those are QQuickItems.
    return PasswordAccess::masked(object) ? static_cast<QQuickItem*>(object) : nullptr;
}

// What the field shows for `count` typed characters.
QString maskText(const QQuickItem* item, qsizetype count) {
    // A field that echoes nothing gives an empty text whatever the count, so characterCount
    // becomes 0 as well.
    if (count <= 0 || item->property("echoMode").toInt() == echoNothing)
        return {};
    const QString character = item->property("passwordCharacter").toString();
    const QChar mask =
        character.isEmpty() ? QGuiApplication::styleHints()->passwordMaskCharacter() : character[0];
    // A single UTF-16 unit is repeated, so the masks are exactly `count` units long and their
    // offsets match those of the typed text.
    return QString(count, mask);
}

// The attached `Accessible` object QML created on `item`, if any.
QObject* fieldAttached(const QObject* item) {
    // Only looks for the object and does not create one: a field without it gives null, which the
    // callers have to handle.
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// Qt Quick's properties and methods are reached by name, so a misspelt one fails at run time, not
// at compile time. The methods that read the field use item() unchecked and need it alive.
class MaskedFieldInterface : public QAccessibleObject,
                             public QAccessibleTextInterface,
                             public QAccessibleActionInterface {
public:
    explicit MaskedFieldInterface(QQuickItem* field) : QAccessibleObject(field) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    // The typed count, also for a field that shows nothing; offsets handed to readers are checked
    // against characterCount instead.
    int length() const { return item()->property("length").toInt(); }
    QString shown() const { return maskText(item(), length()); }

    QWindow* window() const override { return item()->window(); }

    QAccessibleInterface* parent() const override {
        return AccessibleLayer::readableParent(item());
    }

    // The placeholder drawn inside is the field's name or hint: the field holds nothing more.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QRect rect() const override { return AccessibleLayer::screenFrame(item()); }

    QString text(QAccessible::Text type) const override {
        // Name and description come from the attached object alone; without it both are empty.
        const QObject* attached = fieldAttached(item());
        switch (type) {
        case QAccessible::Name:
            return attached ? attached->property("name").toString() : QString();
        case QAccessible::Description:
            return attached ? attached->property("description").toString() : QString();
        case QAccessible::Value:
            return shown();
        default:
            return {};
        }
    }

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QQuickWindow* window = item()->window();
        // The window is tested first, so unseen is asked only for an item in a visible window.
        state.invisible = !window || !window->isVisible() || AccessibleLayer::unseen(item());
        state.offscreen = AccessibleLayer::outOfView(item());
        state.disabled = !item()->isEnabled();
        // actionNames and doAction go by this flag, so a field outside the tab order or disabled
        // offers no focus action.
        state.focusable = item()->activeFocusOnTab() && item()->isEnabled();
        state.focused = item()->hasActiveFocus();
        state.editable = true;
        state.passwordEdit = true;
        state.readOnly = item()->property("readOnly").toBool();
        return state;
    }

    // Each base class sits at its own address inside the object. The casts must name the interface
    // asked for, since a void pointer made from plain `this` would point at the wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    // Text: the masks, at the typed characters' places.
    QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        // The end is bounded by the start already clamped, so the length is never negative. With
        // five masks, (-2, 3) gives three, (4, 99) one and (4, 2) none.
        startOffset = qBound(0, startOffset, int(all.size()));
        endOffset = qBound(startOffset, endOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }

    // Masks hold no words, sentences or lines (Qt's own search for a word among them never
    // ends): a character is one mask, every longer piece the whole text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        const int count = characterCount();
        if (type == QAccessible::CharBoundary)
            return piece(offset, offset + 1, startOffset, endOffset);
        // An offset equal to the count passes, so a cursor behind the last mask still gets the
        // whole text; as a character it gives none.
        if (offset < 0 || offset > count)
            return piece(-1, -1, startOffset, endOffset);
        return piece(0, count, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        if (type == QAccessible::CharBoundary)
            return piece(offset - 1, offset, startOffset, endOffset);
        // The longer piece is the whole text, so nothing comes before it.
        return piece(-1, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        // With five masks, offset 3 gives the one from 4 to 5 and offset 4 gives none.
        if (type == QAccessible::CharBoundary)
            return piece(offset + 1, offset + 2, startOffset, endOffset);
        return piece(-1, -1, startOffset, endOffset);
    }

    int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override {
        item()->setProperty("cursorPosition", position);
    }

    int selectionCount() const override { return selectionStart() != selectionEnd() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        // Both outputs are set to 0 for an unknown index or when nothing is selected.
        const bool any = selectionIndex == 0 && selectionCount() == 1;
        *startOffset = any ? selectionStart() : 0;
        *endOffset = any ? selectionEnd() : 0;
    }
    // The field holds one selection, so adding one replaces it.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            QMetaObject::invokeMethod(item(), "deselect");
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            QMetaObject::invokeMethod(item(), "select", Q_ARG(int, startOffset),
                                      Q_ARG(int, endOffset));
    }

    QRect characterRect(int offset) const override {
        QRectF r;
        // The rectangle comes in the field's coordinates, then goes to the scene and from there to
        // the screen, a step that needs a window.
        QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, r),
                                  Q_ARG(int, offset));
        if (!item()->window())
            return {};
        const QRectF scene = item()->mapRectToScene(r);
        return {item()->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        // The nearest place between characters: a field holds a line of a few dozen at most.
        int best = -1;
        int bestDistance = std::numeric_limits<int>::max();
        // The loop includes the count itself, the place behind the last mask. Only the horizontal
        // distance matters, and on a tie the lower offset stays: with places at 100, 110 and 120,
        // x = 114 gives 1 and x = 115 does too.
        for (int offset = 0; offset <= characterCount(); ++offset) {
            const QRect r = characterRect(offset);
            const int distance = qAbs(r.center().x() - point.x());
            if (distance < bestDistance) {
                best = offset;
                bestDistance = distance;
            }
        }
        return best;
    }

    void scrollToSubstring(int, int) override {}

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    QStringList actionNames() const override {
        if (!state().focusable)
            return {};
        return {setFocusAction()};
    }
    void doAction(const QString& name) override {
        // Checked again here, because the field may have been disabled since the reader asked for
        // the action names.
        if (name == setFocusAction() && state().focusable)
            item()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The masks from `start` to `end`, or none (offsets -1) where that lies outside the text.
    QString piece(int start, int end, int* startOffset, int* endOffset) const {
        // The last test turns an empty range into "none", so an empty field answers -1 and not 0
        // to 0.
        if (start < 0 || end > characterCount() || start >= end) {
            *startOffset = -1;
            *endOffset = -1;
            return {};
        }
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }

    int selectionStart() const { return item()->property("selectionStart").toInt(); }
    int selectionEnd() const { return item()->property("selectionEnd").toInt(); }
};

// A field's echo mode may be set after a reader already got Qt Quick's element for it (a field
// component whose user sets the mode): the element is dropped as the mode changes, and the next
// reader to ask gets the one the field reads as now.
class EchoWatch : public QObject {
    Q_OBJECT

public:
    // One shared receiver, which is what lets UniqueConnection recognise a field already
    // connected.
    static EchoWatch& instance() {
        static EchoWatch watch;
        return watch;
    }

    void watch(QObject* field) {
        const QMetaObject* meta = field->metaObject();
        const int index = meta->indexOfProperty("echoMode");
        if (index < 0)
            return;
        // The signal is known only at run time, so the connection is made from meta-methods. The
        // slot is looked up by its text, which must change along with the name of refresh.
        const QMetaMethod changed = meta->property(index).notifySignal();
        const QMetaMethod refresh =
            staticMetaObject.method(staticMetaObject.indexOfSlot("refresh()"));
        // The factory can be asked about the same field repeatedly; without the unique flag each
        // request would add another call of refresh.
        QObject::connect(field, changed, this, refresh, Qt::UniqueConnection);
    }

private slots:
    void refresh() {
        // sender() is set only while a signal is being delivered, so refresh has no use as a
        // direct call.
        QObject* field = sender();
        QAccessibleInterface* iface =
            field ? QAccessible::queryAccessibleInterface(field) : nullptr;
        const bool ours = dynamic_cast<MaskedFieldInterface*>(iface) != nullptr;
        // Dropped only when kind and mode disagree. From Normal to Password the cached element is
        // Qt Quick's while the field is now masked, so it goes; from Password to NoEcho ours
        // stays, as it reads the mode at each call.
        if (iface && ours != PasswordAccess::masked(field))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
};

QAccessibleInterface* fieldFactory(const QString&, QObject* object) {
    if (!isTextInput(object))
        return nullptr;
    // Comes before the masked test, so that a field showing its text now is also noticed when it
    // starts to mask.
    EchoWatch::instance().watch(object);
    // Null lets Qt go on to the next factory, which supplies the ordinary element.
    if (!PasswordAccess::masked(object))
        return nullptr;
    // Qt's accessibility cache takes over the new element and deletes it.
    return new MaskedFieldInterface(static_cast<QQuickItem*>(object));
}

// A copy of a text change of `item` with masks for the typed characters, at the same places.
template <typename Event>
void passMasked(QQuickItem* item, Event* event, void (*deliver)(QAccessibleEvent*)) {
    // Chosen at compile time, as the three event classes take different arguments. Three
    // characters pasted at position 2 go on as three masks inserted at 2.
    if constexpr (std::is_same_v<Event, QAccessibleTextUpdateEvent>) {
        QAccessibleTextUpdateEvent copy(item, event->changePosition(),
                                        maskText(item, event->textRemoved().size()),
                                        maskText(item, event->textInserted().size()));
        // The constructor sets a cursor position of its own, so the event's is carried over.
        copy.setCursorPosition(event->cursorPosition());
        // The copy lives on the stack and is gone after this call, so the receiver must not keep
        // the pointer.
        deliver(&copy);
    } else if constexpr (std::is_same_v<Event, QAccessibleTextInsertEvent>) {
        QAccessibleTextInsertEvent copy(item, event->changePosition(),
                                        maskText(item, event->textInserted().size()));
        copy.setCursorPosition(event->cursorPosition());
        deliver(&copy);
    } else {
        QAccessibleTextRemoveEvent copy(item, event->changePosition(),
                                        maskText(item, event->textRemoved().size()));
        copy.setCursorPosition(event->cursorPosition());
        deliver(&copy);
    }
}

} // namespace

void PasswordAccess::install() {
    // The initialiser runs on the first call only. Qt asks the factory installed last first, so
    // installing before Qt Quick's would let that one answer for masked fields.
    static const bool installed = [] {
        QAccessible::installFactory(&fieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

bool PasswordAccess::masked(const QObject* object) {
    if (!isTextInput(object))
        return false;
    if (object->property("echoMode").toInt() != echoNormal)
        return true;
    // A field in Normal mode still counts as masked if its attached object sets passwordEdit.
    const QObject* attached = fieldAttached(object);
    return attached && attached->property("passwordEdit").toBool();
}

void PasswordAccess::pass(QAccessibleEvent* event, void (*deliver)(QAccessibleEvent*)) {
    QQuickItem* item = maskedSource(event);
    if (!item) {
        deliver(event);
        return;
    }
    // The type decides which class the event is cast to, so each case must name the class Qt uses
    // for it.
    switch (event->type()) {
    case QAccessible::TextUpdated:
        passMasked(item, static_cast<QAccessibleTextUpdateEvent*>(event), deliver);
        return;
    case QAccessible::TextInserted:
        passMasked(item, static_cast<QAccessibleTextInsertEvent*>(event), deliver);
        return;
    case QAccessible::TextRemoved:
        passMasked(item, static_cast<QAccessibleTextRemoveEvent*>(event), deliver);
        return;
    case QAccessible::ValueChanged: {
        // Built from the length alone; the value carried by the event is not read.
        QAccessibleValueChangeEvent copy(item, maskText(item, item->property("length").toInt()));
        deliver(&copy);
        return;
    }
    default:
        // Focus, cursor and selection events carry no typed characters.
        deliver(event);
        return;
    }
}

#include "passwordaccess.moc"

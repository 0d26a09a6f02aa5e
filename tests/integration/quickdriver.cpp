/*
 * Finds, operates and reads the items of a running Qt Quick scene. find() follows the visual tree
 * and gives up on hidden branches, while the functions built on allItems() also walk QObject
 * children and so reach hidden items. click() and type() send window events through QTest rather
 * than calling the item, so focus and covering items count. placement() and moved() belong
 * together: one snapshot before a change, one after, then the comparison.
 */
#include "quickdriver.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariant>

namespace QuickDriver {

namespace {

// Children are tried top-most first (the last painted covers the others).
QQuickItem* findIn(QQuickItem* item, const QString& objectName) {
    // isVisible() is also false below a hidden parent, so the whole branch can be dropped here.
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem* found = findIn(*it, objectName))
            return found;
    return nullptr;
}

void collect(QObject* object, QList<QQuickItem*>& out) {
    if (auto* quickItem = qobject_cast<QQuickItem*>(object)) {
        // An item can be reached twice, as a visual child and as a QObject child; stopping at one
        // already listed avoids duplicates and repeated walks.
        if (out.contains(quickItem))
            return;
        out.append(quickItem);
        for (QQuickItem* child : quickItem->childItems())
            collect(child, out);
    }
    // Objects that are not items are not listed, but items below them still are.
    for (QObject* child : object->children())
        collect(child, out);
}

} // namespace

QQuickWindow* window(QQmlApplicationEngine& engine) {
    const QList<QObject*> roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

QQuickItem* find(QQuickWindow* window, const QString& objectName) {
    return window ? findIn(window->contentItem(), objectName) : nullptr;
}

bool click(QQuickItem* item) {
    if (!item || !item->isVisible() || !item->window())
        return false;
    // An unscaled 100 x 40 item at scene position (10, 20) is clicked at (60, 40).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool type(QQuickItem* item, const QString& text) {
    if (!item || !item->isVisible() || !item->window())
        return false;
    item->window()->requestActivate();
    item->forceActiveFocus(Qt::MouseFocusReason);
    // Without the focus the keys would go to some other item.
    if (!item->hasActiveFocus())
        return false;
    // With everything selected, the first typed character replaces the old content.
    QTest::keyClick(item->window(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        // keyClick() takes a plain ASCII char; other characters travel as the event's text with no
        // known key.
        if (c.unicode() < 0x80)
            QTest::keyClick(item->window(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, item->window(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    return true;
}

QStringList texts(QQuickItem* item) {
    QStringList out;
    if (!item || !item->isVisible())
        return out;
    // An item without such a property gives an invalid QVariant, which fails the type check.
    if (const QVariant text = item->property("text"); text.typeId() == QMetaType::QString)
        out.append(text.toString());
    for (QQuickItem* child : item->childItems())
        out.append(texts(child));
    return out;
}

QList<QQuickItem*> allItems(QQuickItem* root) {
    QList<QQuickItem*> out;
    if (root)
        collect(root, out);
    return out;
}

QQuickItem* findAny(QQuickItem* root, const QString& objectName) {
    for (QQuickItem* candidate : allItems(root))
        if (candidate->objectName() == objectName)
            return candidate;
    return nullptr;
}

QStringList visibleTexts(QQuickItem* root) {
    QStringList out;
    for (QQuickItem* candidate : allItems(root))
        if (candidate->inherits("QQuickText") && candidate->isVisible())
            out.append(candidate->property("text").toString());
    return out;
}

void wait(int ms) {
    QTest::qWait(ms);
}

QHash<const QQuickItem*, QRectF> placement(QQuickItem* root) {
    QHash<const QQuickItem*, QRectF> out;
    for (QQuickItem* item : allItems(root))
        if (item->isVisible())
            out.insert(item, QRectF(item->position(), item->size()));
    return out;
}

QStringList moved(const QHash<const QQuickItem*, QRectF>& before,
                  const QHash<const QQuickItem*, QRectF>& after) {
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto was = before.constFind(it.key());
        // Items new in the second snapshot have no earlier place to compare and are skipped.
        if (was == before.cend() || *was == it.value())
            continue;
        const QString name = it.key()->objectName();
        out.append(name.isEmpty() ? QString::fromLatin1(it.key()->metaObject()->className())
                                  : name);
    }
    // A hash has no fixed order; sorting makes the result repeatable.
    out.sort();
    return out;
}

} // namespace QuickDriver

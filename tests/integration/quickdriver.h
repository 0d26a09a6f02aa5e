#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// Drives a loaded Qt Quick scene the way a person would: finds elements by their object
// names, clicks their centres and types on the keyboard. Used by the end-to-end test and the
// screenshot command.
namespace QuickDriver {

// The engine's first window, or none.
QQuickWindow* window(QQmlApplicationEngine& engine);
// The first visible item with this object name, searched front to back through the scene.
QQuickItem* find(QQuickWindow* window, const QString& objectName);
// A left click in the item's centre; false when the item is missing or hidden. Whatever lies on
// top of it there gets the click, as it would for a person.
bool click(QQuickItem* item);
// Gives the item the keyboard focus, selects what it holds and types the text key by key, as a
// person replacing a field's text.
bool type(QQuickItem* item, const QString& text);
// The texts the item and its visible descendants show (their `text` properties).
QStringList texts(QQuickItem* item);

// Every item under `root`, hidden ones too, through both the visual and the object tree (so
// loaders' and repeaters' items and overlays reparented elsewhere are found).
QList<QQuickItem*> allItems(QQuickItem* root);
// The first item under `root` with this object name, shown or not.
QQuickItem* findAny(QQuickItem* root, const QString& objectName);
// What the visible text elements under `root` show.
QStringList visibleTexts(QQuickItem* root);
// Where each shown item under `root` sits in its parent, and its size.
QHash<const QQuickItem*, QRectF> placement(QQuickItem* root);
// The shown items placed differently in `after` than in `before`, by object name or type. Taken
// around a frame's layout pass, these are the items a layout placed only then: each one asks
// the window for another frame.
QStringList moved(const QHash<const QQuickItem*, QRectF>& before,
                  const QHash<const QQuickItem*, QRectF>& after);
// Lets events, bindings, timers and the renderer run for `ms` of real time.
void wait(int ms);

} // namespace QuickDriver

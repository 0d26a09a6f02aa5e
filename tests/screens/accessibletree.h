#pragma once

#include "platform/recordingannouncer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QQuickItem;

// What assistive technologies are handed: Qt's accessibility tree of an item's window, walked
// as a screen reader walks it (an element marked invisible is skipped with everything below
// it). QML tests read it through the `A11y` singleton.
class AccessibleTree : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Switches accessibility on, as a running screen reader does; call before the scene is built.
    Q_INVOKABLE void activate();

    // Every reachable element of the window holding `item`, in reading order: objects with
    // role (the role's name), name, description, depth, x, y, width, height (window
    // coordinates), selected, modal, shown, offscreen, focused, disabled, checked, busy, actions
    // (the names of what a reader can do with it), windowFrame (the frame a reader asking in
    // window coordinates gets from the desktop's bridge). `withHidden` also walks the elements
    // marked invisible, which are still in the tree a reader is handed.
    Q_INVOKABLE QVariantList elements(QQuickItem* item, bool withHidden = false) const;
    // The element standing for `item` itself, as a reader holding on to it asks (the same
    // fields, depth 0), or an empty object where no element stands for it.
    Q_INVOKABLE QVariantMap element(QQuickItem* item) const;
    // How many reachable elements stand for `item` or what lies inside it (by the items behind
    // them, not by their frames).
    Q_INVOKABLE int reachableInside(QQuickItem* scene, QQuickItem* item) const;
    // The elements standing for `item` or inside it that are in the tree though marked
    // invisible (a hidden copy of a control), one "Role \"name\"" line each.
    Q_INVOKABLE QStringList hiddenInside(QQuickItem* scene, QQuickItem* item) const;
    // Whether a change of `item` (its name, its state) reaches assistive technologies: not while
    // it lies inside a silent layer.
    Q_INVOKABLE bool heard(QQuickItem* item) const;
    // Whether the run asked for the trees to be printed (QM_A11Y_DUMP=1).
    Q_INVOKABLE bool dumpRequested() const;
    // One line per element ("  Button \"Сейчас\" [0,800 65x44] selected"), for reading.
    Q_INVOKABLE QString dump(QQuickItem* item) const;

    // Keeps what the views announce (changed screens, chosen controls) from now on instead of
    // sending it: the offscreen platform hands no events to anyone.
    Q_INVOKABLE void recordAnnouncements();
    // The object names of the controls whose selection changed, in order, since recording began
    // (or was cleared); and of the elements announced as changed.
    Q_INVOKABLE QStringList selections() const;
    Q_INVOKABLE QStringList announced() const;
    Q_INVOKABLE void clearAnnouncements();

    // Keeps every event Qt hands on to the desktop's bridge from now on, as the bridge gets it:
    // the recorder takes the place of the bridge behind the app's own update handlers, so it
    // must come before them. False when a handler is in place already (the recorder would then
    // see the events before the app's handlers change or drop them); call it before the scene is
    // built, in a process of its own.
    Q_INVOKABLE bool recordEvents();
    // Whether Qt hands accessibility events on at all: only while a bridge to a reader runs.
    Q_INVOKABLE bool eventsHandedOn() const;
    // The events kept, in order: objects with type (the event's name), object (the object name
    // of its item, or its class name), role and name of its element, the element's selected,
    // focused and invisible states as the event was handed on, value (the element's value),
    // text (the element's whole text), inserted and removed (a text change's texts) and
    // newValue (a value change's value).
    Q_INVOKABLE QVariantList events() const;
    Q_INVOKABLE void clearEvents();
    // Tells Qt that `item`'s text changed at `position` (`removed` replaced by `inserted`), as a
    // text item tells it, through Qt's own path.
    Q_INVOKABLE void postTextChange(QQuickItem* item, int position, const QString& inserted,
                                    const QString& removed) const;
    // Does what a reader's press does to `item`'s element; false when it offers no press.
    Q_INVOKABLE bool press(QQuickItem* item) const;
    // What a reader reads of `item`'s element: name, description, value and text (the whole
    // text of its text interface, or undefined without one).
    Q_INVOKABLE QVariantMap readout(QQuickItem* item) const;

private:
    std::unique_ptr<RecordingAnnouncer> m_recorder;
};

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
    // coordinates), selected, modal, shown, offscreen, focused, disabled, checked, actions (the
    // names of what a reader can do with it), windowFrame (the frame a reader asking in window
    // coordinates gets from the desktop's bridge). `withHidden` also walks the elements marked
    // invisible, which are still in the tree a reader is handed.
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

private:
    std::unique_ptr<RecordingAnnouncer> m_recorder;
};

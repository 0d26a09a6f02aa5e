#pragma once

#include "ui/rowfocus.h"

#include <QObject>
#include <QPointer>

class QQuickItem;

// Where a reader is told the keyboard focus is: one Focus event per move, where the focus
// lands. Qt sends one each time an item takes the focus, also as an item takes it back (a
// control disabled for a moment, a list's row the view made anew, a layer holding it while
// nothing on it can take it) and as it falls where no user can be; a reader would hear the
// same place again, or a container with nothing to say. One per window, made as its first focus
// is told; it forgets the place told as the window becomes active again, the reader coming back
// from elsewhere.
class FocusTold : public QObject {
    Q_OBJECT

public:
    // Whether a Focus event Qt sends for `element` goes on to the reader. Not while the focus
    // has fallen (the window moves it on at once, ModalFocus), and not for where the reader
    // already is: the element told last, the same stop of the same list row in an item the view
    // made anew, or an element around the one told last that the focus fell back to. A Focus
    // event for an element the focus is not at (a changed screen read out) moves no focus and
    // goes on.
    static bool tells(QObject* element);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    QPointer<QQuickItem> m_item;
    RowFocus::Place m_place;
};

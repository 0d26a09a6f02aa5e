#pragma once

#include <QObject>
#include <QRectF>

class QQuickItem;

// The focus ring is for the keyboard: once the pointer is pressed anywhere in a window, the
// control the keyboard focused stops showing its ring. The focus stays where it is, so the next
// Tab goes on from there; only the reason it holds it becomes the pointer's.
// The other way round, focus the app moves by itself (a layer giving it back as it closes, Qt
// handing it back to a control enabled again) shows its ring when a key made the last input: a
// keyboard user sees where they are. Text typed into a field (Return too) does not count as the
// keyboard's: a finger types a password as well; Tab, Shift+Tab and Escape there do.
class FocusRing : public QObject {
    Q_OBJECT

public:
    // Follows every window of the application, once.
    static void follow();

    // True when the application's last press was a key's, not a pointer's (text typed into a
    // field aside).
    static bool keyboardInUse();
    // The reason to move the focus with for the user: one that shows the ring after a key, else
    // `pointer`.
    static Qt::FocusReason reason(Qt::FocusReason pointer);
    // How many times the pointer was pressed or a wheel turned: a count that changed since a
    // moment says the user touched or scrolled since.
    static quint64 pointerUses();

    // Where a ring `width` wide goes around a control at `control`: outside it, where it covers
    // nothing the control shows, as far as `room` (what its clipping parents and the window
    // show) leaves on each side; on a side without room it comes inside, as far as it must.
    static QRectF around(const QRectF& control, const QRectF& room, double width);
    // The same for `control`, in its own coordinates, as it stands now: with the room its
    // window, every clipping parent and what covers a view's edges leave, and off the controls
    // beside it.
    static QRectF around(const QQuickItem* control, double width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

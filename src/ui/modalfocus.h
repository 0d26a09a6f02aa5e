#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>

class AccessibleLayer;
class QKeyEvent;
class QQuickItem;
class QQuickWindow;

// The keyboard's half of a modal layer (a sheet, an editor, the tour, the full chart, a prompt,
// the lock cover): while one is shown on top of its window, Tab and Shift+Tab step only through
// what it holds, wrapping at its ends, and Escape reaches it from wherever the focus was. A layer
// takes the focus when it opens and gives it back to what held it before when it closes. With
// or without a layer, Tab and Shift+Tab go through the kit's lists row by row (RowFocus).
class ModalFocus : public QObject {
    Q_OBJECT

public:
    // `layer` came up in `window`: returns what held the focus before it (to give it back to),
    // or null.
    static QQuickItem* opened(AccessibleLayer* layer, QQuickWindow* window);
    // `layer` went from `window`: the focus goes back to `opener` where it is still there, else
    // to the layer now on top.
    static void closed(AccessibleLayer* layer, QQuickWindow* window, QQuickItem* opener);
    // What held the focus in `window` went (hidden, disabled, destroyed): the layer on top takes
    // it, or without one the first control of the window's Tab chain (the page's). Done after
    // the events at hand, and left to a layer's own closing where one is under way.
    static void recover(QQuickWindow* window);
    // True when `item` holding the focus leaves it nowhere a user can see: no item, the window's
    // root, an item gone from sight or disabled, or a container that kept it when what held it
    // went (a list, a layer that is not the one on top). A reader is not told of such a focus:
    // the window moves it on at once (below) and tells that.
    static bool fallen(const QQuickWindow* window, const QQuickItem* item);
    // Moves the focus to `item` for the user, with its ring when a key made the last input.
    static void give(QQuickItem* item);
    // `give` after the events at hand; nothing when `item` has gone by then.
    static void giveSoon(QQuickItem* item);
    // Takes Tab and Shift+Tab in `window` (once): inside the layer on top while one is shown,
    // and through lists by their rows. And keeps its focus on something: whenever the focused
    // item goes or hides, for whatever reason (its page's data went, a list threw its row
    // away), the focus goes to a named place on the same page (the layer that holds it), with
    // its ring after a key: the stop that stays nearest to where the item stood, else the
    // page's first stop, else the control the page is entered by (its tab). Once what keeps a
    // focus of its own has had its turn: a list giving a row made anew its focus back, a layer
    // that closed giving it back to its opener.
    static void watch(QQuickWindow* window);
    // After the events at hand (a layer's closing among them): the focus goes to the first
    // control of the page `window` shows, with its ring when a key made the last input, unless
    // a layer is on top.
    static void toPage(QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void focusMoved();
    void settle();

    // The last item a user could see holding the focus, its page, and where it stood there:
    // in the content of the outermost view scrolling inside the page (so the page's scroll
    // does not move it), else in the page.
    // The window watched: none from the moment its destruction reaches QObject's, when its
    // items may still tell of their going.
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_last;
    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_anchor;
    QRectF m_place;
    bool m_settling = false;
    QList<QMetaObject::Connection> m_links;
    // Tells a reader where the focus of `window` is as the window becomes active.
    static void tellFocus(QQuickWindow* window);
    // Tab or Shift+Tab from `focus` with no layer on top: true when it was taken to a list's row
    // the window's own chain would not have reached.
    static bool tabThroughRows(QQuickItem* focus, const QKeyEvent* key);
};

#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QAccessibleInterface;

// A layer of the window as a screen reader sees it: one element (role and name from its
// `Accessible` properties) holding what lies inside it, in reading order. Inside a layer every
// shown plain `Text` that no element around it already names is read as static text with its
// text as the name, so a screen gets its texts read without marking each one; an element with
// a role of its own (a button, a tile read as one) keeps its texts to itself, and a text marked
// `Accessible.ignored` stays silent. What is hidden inside a layer is not in the tree at all.
// Every element inside a layer but the controls and fields (texts, rows and cards read as one,
// containers) is built here rather than by Qt Quick, so each reports off screen what is scrolled
// away or covered by the tab bar, hidden what lies beneath a modal layer, and focused only when
// the keyboard is at it.
// While a modal layer is shown (a sheet, the full-screen chart), every other layer that neither
// holds it nor lies inside it is silent: it stands in the tree as one invisible element without
// children, so a reader passes over the page beneath as a whole. A layer that is not visible (or
// faded out to nothing) is silent with its content, and the changes of what lies inside a silent
// layer are not sent. Elements inside a layer that hold others (a stack of pages, a dialog, a
// group) take what they hold from the items as the layer does, whatever container they sit in;
// an element that names what it shows keeps what is drawn inside it to itself. All of this is
// worked out when a reader asks, so nothing is recomputed while no reader runs.
// A shown modal layer on top holds the keyboard too (ModalFocus): the focus moves into it as it
// opens, Tab never leaves it, Escape pressed anywhere in it is `escaped` unless something inside
// took it, and the focus goes back to what held it before once the layer goes.
class AccessibleLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)
    // The control a user enters the layer by (a page's tab): where the focus goes when nothing
    // on the layer can take it.
    Q_PROPERTY(QQuickItem* entry READ entry WRITE setEntry NOTIFY entryChanged)

public:
    explicit AccessibleLayer(QQuickItem* parent = nullptr);
    ~AccessibleLayer() override;

    bool modal() const { return m_modal; }
    void setModal(bool modal);
    QQuickItem* entry() const { return m_entry; }
    void setEntry(QQuickItem* entry);

    // True while a shown modal layer other than this one, neither holding it nor inside it,
    // takes the reader; also true while this layer is not visible or fully transparent.
    bool silent() const;

    // False for an element inside a silent layer: what changes there (a label ticking in the tab
    // beneath a sheet) is not sent to assistive technologies.
    static bool heard(const QObject* source);

    // True for an item a reader must not meet as showing: hidden, faded out to nothing, or inside
    // a silent layer (beneath a modal layer on top).
    static bool unseen(const QQuickItem* item);

    // True for an item scrolled out of sight (outside the window, or outside an item above it
    // that clips): reported off screen, as Qt Quick reports its own elements, so a reader's
    // screen review holds only what is drawn.
    static bool outOfView(const QQuickItem* item);

    // The nearest element above `item` a reader sees, or the window.
    static QAccessibleInterface* readableParent(const QQuickItem* item);

    // The frame an item covers on screen: its own size, even where it is empty.
    static QRect screenFrame(const QQuickItem* item);

    // Tells assistive technologies that `source` changed (Announcer): now, or, while it lies
    // in a layer silent beneath a modal one on top (a failed password's note beneath the prompt
    // that took the password), once that layer is heard again; told once however often it
    // changed meanwhile.
    static void announce(QQuickItem* source);

    // The shown modal layer of `window` drawn over the others (the lock cover over the tour,
    // the password prompt over the cover), whatever the order they appeared in, or none.
    static const AccessibleLayer* activeModal(const QQuickWindow* window);

signals:
    void modalChanged();
    void entryChanged();
    // Escape reached the modal layer: the layer's owner closes it (or leaves it up).
    void escaped();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The content of a popup (a sheet) stands for it: the popup's own item, an unnamed dialog
    // around this one, is left out of the tree.
    void passOverPopup();

    // Hands the keyboard to the layer as it comes up shown and modal, and back as it goes.
    void followShown();

    bool m_modal = false;
    QPointer<QQuickItem> m_entry;
    bool m_holding = false;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_opener;
};

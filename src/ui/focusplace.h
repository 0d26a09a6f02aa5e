#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQmlIntegration/qqmlintegration.h>

class QQuickItem;
class QQuickWindow;

// Tells when `item` may stand elsewhere in what shows it: it or an item around it moved or
// changed size, what lies over a view's edges changed, a view's content grew or shrank, or the
// window was resized. With `scrolls` off, a view scrolling its content does not count: what
// follows the scroll itself (a reveal) must not answer its own move.
class PlaceWatch : public QObject {
    Q_OBJECT

public:
    PlaceWatch(bool scrolls, QObject* parent);

    void setItem(QQuickItem* item);
    QQuickItem* item() const { return m_item; }

signals:
    void moved();

private:
    void wire();
    void link(QObject* sender, const char* property);

    bool m_scrolls;
    QPointer<QQuickItem> m_item;
    QList<QMetaObject::Connection> m_links;
};

// Where the focus ring of `control` goes (FocusRing::around), placed anew whenever the control
// stands elsewhere in what shows it: a view scrolls or resizes it, a row above it grows, a fade
// over the list's foot comes or goes, the window is resized. Only while `active` (the ring
// shows); `place` changes only when the place does.
class FocusRingPlace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QRectF place READ place NOTIFY placeChanged)

public:
    explicit FocusRingPlace(QObject* parent = nullptr);

    QQuickItem* control() const { return m_control; }
    void setControl(QQuickItem* control);
    double width() const { return m_width; }
    void setWidth(double width);
    bool active() const { return m_active; }
    void setActive(bool active);
    QRectF place() const { return m_place; }

signals:
    void controlChanged();
    void widthChanged();
    void activeChanged();
    void placeChanged();

private:
    void follow();
    void update();

    QPointer<QQuickItem> m_control;
    double m_width = 0;
    bool m_active = false;
    QRectF m_place;
    PlaceWatch m_watch;
};

// Keeps an item the keyboard focused in sight as it moves afterwards: when `item` (the focus)
// stands elsewhere in its views (a row above it, or the row itself, grows as its text wraps;
// the list's card shrinks as the page above it grows), `shifted` asks for it to be revealed
// again. Only while the focus came by a key and the user has not scrolled since by the pointer
// or a wheel: a finger's scroll is left where it was put.
class FocusKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit FocusKeeper(QObject* parent = nullptr);

    QQuickItem* item() const { return m_watch.item(); }
    void setItem(QQuickItem* item);

signals:
    void itemChanged();
    void shifted();

private:
    bool held() const;
    void onMoved();

    PlaceWatch m_watch;
    quint64 m_pointer = 0;
    bool m_pending = false;
};

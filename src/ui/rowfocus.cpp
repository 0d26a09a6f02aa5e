#include "ui/rowfocus.h"

#include "ui/accessiblelayer.h"
#include "ui/focusring.h"
#include "ui/modalfocus.h"

#include <QAbstractItemModel>
#include <QMetaEnum>
#include <QMetaObject>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QVariant>

#include <algorithm>

namespace {

// Marks a kit list among the window's items.
const char* const listKey = "_qm_rowFocusList";

// A chain of stops is finite, but one that never comes back (it left a fence) must not hold a
// key forever.
constexpr int chainBound = 10000;

bool holds(const QQuickItem* outer, const QQuickItem* item) {
    return outer && item && (item == outer || outer->isAncestorOf(item));
}

bool isList(const QQuickItem* item) {
    return item->property(listKey).toBool();
}

// The innermost kit list around `item`, or null.
QQuickItem* listOf(const QQuickItem* item) {
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (isList(p))
            return p;
    }
    return nullptr;
}

QQuickItem* contentOf(const QQuickItem* list) {
    return list->property("contentItem").value<QQuickItem*>();
}

// The row (a delegate of `list`) that holds `item`, or null when `item` is in none.
QQuickItem* rowOf(const QQuickItem* list, QQuickItem* item) {
    const QQuickItem* content = contentOf(list);
    for (QQuickItem* p = item; p; p = p->parentItem()) {
        if (p->parentItem() == content)
            return p;
    }
    return nullptr;
}

int countOf(const QQuickItem* list) {
    return list->property("count").toInt();
}

QQuickItem* builtRow(QQuickItem* list, int index) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                              Q_ARG(int, index));
    return row;
}

// The model index of the built row `row`, or -1.
int indexOf(QQuickItem* list, QQuickItem* row) {
    int index = -1;
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, row->x() + row->width() / 2),
                              Q_ARG(qreal, row->y() + row->height() / 2));
    if (index >= 0 && builtRow(list, index) == row)
        return index;
    // A row of no height, or one the view is moving.
    const int count = countOf(list);
    for (int i = 0; i < count; ++i) {
        if (builtRow(list, i) == row)
            return i;
    }
    return -1;
}

// Lays out what `item` holds now, innermost first: a row just built has its layouts' sizes
// only at the next frame, and its place in the view and its stops' places follow from them.
void layOut(QQuickItem* item) {
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        layOut(child);
    item->ensurePolished();
}

// The row at `index`, built, laid out and scrolled into the list's view. The rows the view
// holds around it are laid out too, once each: one it built since the last frame has no sizes
// yet, and theirs move it. A row already laid out keeps every value, so nothing changes there.
QQuickItem* shownRow(QQuickItem* list, int index) {
    const QMetaObject* view = list->metaObject();
    const int at = view->indexOfEnumerator("PositionMode");
    const int contain = at >= 0 ? view->enumerator(at).keyToValue("Contain") : -1;
    const QQuickItem* content = contentOf(list);
    if (contain < 0 || !content)
        return nullptr;
    QSet<QQuickItem*> laidOut;
    QQuickItem* row = nullptr;
    // Laying rows out can build others; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, contain));
        row = builtRow(list, index);
        if (!row) {
            QMetaObject::invokeMethod(list, "forceLayout");
            row = builtRow(list, index);
        }
        bool moved = false;
        const QList<QQuickItem*> rows = content->childItems();
        for (QQuickItem* built : rows) {
            if (laidOut.contains(built) || !built->isVisible())
                continue;
            laidOut.insert(built);
            const qreal height = built->height();
            layOut(built);
            moved = moved || built->height() != height;
        }
        if (!moved)
            break;
        QMetaObject::invokeMethod(list, "forceLayout");
    }
    return row;
}

bool takesTab(const QQuickItem* item) {
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

// The first of `row`'s own stops in the window's chain, or null when it has none.
QQuickItem* firstStop(QQuickItem* row) {
    if (takesTab(row))
        return row;
    QQuickItem* next = row->nextItemInFocusChain(true);
    return next != row && holds(row, next) ? next : nullptr;
}

// The last of `row`'s own stops in the window's chain, or null when it has none.
QQuickItem* lastStop(QQuickItem* row) {
    QQuickItem* last = firstStop(row);
    if (!last)
        return nullptr;
    const QQuickItem* first = last;
    for (int step = 0; step < chainBound; ++step) {
        QQuickItem* next = last->nextItemInFocusChain(true);
        if (!next || next == first || !holds(row, next))
            break;
        last = next;
    }
    return last;
}

// How many of `row`'s own stops come before `stop` in the window's chain.
int stopIndex(QQuickItem* row, const QQuickItem* stop) {
    int index = 0;
    for (QQuickItem* at = firstStop(row); at && at != stop && index < chainBound;
         at = at->nextItemInFocusChain(true)) {
        if (!holds(row, at))
            break;
        ++index;
    }
    return index;
}

// Rows from `index` on (`step` +1 or -1): the first (last) stop of the first that has one.
QQuickItem* stopFrom(QQuickItem* list, int index, int step, bool forward) {
    const int count = countOf(list);
    for (int i = index; i >= 0 && i < count; i += step) {
        if (QQuickItem* row = shownRow(list, i)) {
            if (QQuickItem* stop = forward ? firstStop(row) : lastStop(row))
                return stop;
        }
    }
    return nullptr;
}

// The first stop of the window's chain outside `list`, going on from `from` inside it.
QQuickItem* beyond(const QQuickItem* list, QQuickItem* from, bool forward) {
    QQuickItem* item = from;
    for (int step = 0; step < chainBound; ++step) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            return item;
        if (!holds(list, item))
            return item;
    }
    return nullptr;
}

// Keeps the focus with the model row that holds it, not with the row's item: when the view
// makes the row's item anew (its model reset, its rows laid out again) and the focus went with
// the old one, the new item takes it back, at the same stop. A row the view no longer builds
// is brought back into sight while only the keys moved the list; once a finger or a wheel
// scrolled it away, the view is not pulled back to it, and the window's rule (ModalFocus)
// gives the focus to the stop nearest to where the row stood. A row that leaves the model hands
// the focus to the row now nearest to where it stood; a list left without rows leaves it to the
// window's rule too.
class RowKeeper : public QObject {
public:
    explicit RowKeeper(QQuickItem* list) : QObject(list), m_list(list) {
        watch(list->window());
        connect(list, &QQuickItem::windowChanged, this, &RowKeeper::watch);
    }

private:
    void watch(QQuickWindow* window) {
        disconnect(m_following);
        m_held = false;
        if (window)
            m_following = connect(window, &QQuickWindow::activeFocusItemChanged, this,
                                  &RowKeeper::focusMoved);
    }

    // Nowhere a user put it: on nothing, the window's root, a hidden item, or the list or a
    // scope around it that kept it when the row's item went.
    static bool fell(const QQuickWindow* window, const QQuickItem* list) {
        const QQuickItem* focus = window->activeFocusItem();
        return !focus || focus == window->contentItem() || !focus->isVisible() || focus == list ||
               focus->isAncestorOf(list);
    }

    void focusMoved() {
        QQuickWindow* window = m_list->window();
        QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
        // While the row is being given back, a row the view focused by itself (its new current
        // row after a reset) is not the user's.
        if (m_restoring)
            return;
        QQuickItem* row = focus && listOf(focus) == m_list ? rowOf(m_list, focus) : nullptr;
        if (row) {
            hold(row, focus);
            return;
        }
        if (!m_held || !fell(window, m_list)) {
            m_held = false;
            return;
        }
        // After the view has built the row's new item.
        m_restoring = true;
        QPointer<RowKeeper> self = this;
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->restore();
            },
            Qt::QueuedConnection);
    }

    void hold(QQuickItem* row, QQuickItem* focus) {
        const int index = indexOf(m_list, row);
        if (index < 0)
            return;
        m_held = true;
        m_index = index;
        auto* model = m_list->property("model").value<QAbstractItemModel*>();
        m_row = model ? QPersistentModelIndex(model->index(index, 0)) : QPersistentModelIndex();
        if (model != m_model) {
            disconnect(m_leaving);
            m_model = model;
            if (model)
                m_leaving = connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                    &RowKeeper::leaving);
        }
        m_near = QPersistentModelIndex();
        m_pointer = FocusRing::pointerUses();
        m_stop = stopIndex(row, focus);
    }

    // The held row is about to leave: the focus goes to the row that stood next to it, before
    // it where there is one (a row pushed past a list's end leaves with the rows after it),
    // wherever that row goes meanwhile; else to where it stood.
    void leaving(const QModelIndex& parent, int first, int last) {
        if (parent.isValid() || !m_row.isValid() || m_row.row() < first || m_row.row() > last)
            return;
        m_index = first;
        const int next = first > 0 ? first - 1 : last + 1;
        m_near = next < m_model->rowCount() ? QPersistentModelIndex(m_model->index(next, 0))
                                            : QPersistentModelIndex();
    }

    void restore() {
        m_restoring = false;
        QQuickWindow* window = m_list->window();
        if (!m_held || !window)
            return;
        const QQuickItem* focus = window->activeFocusItem();
        if (!fell(window, m_list) && !(focus && listOf(focus) == m_list))
            return;
        const AccessibleLayer* top = AccessibleLayer::activeModal(window);
        if (top && !holds(top, m_list))
            return;
        const Qt::FocusReason reason = FocusRing::reason(Qt::MouseFocusReason);
        // The row where it went, the one nearest to where it left, or where it stood when the
        // model was reset.
        // A list left without rows, or out of sight: the window's rule finds the nearest stop.
        const int count = countOf(m_list);
        if (count == 0 || !m_list->isVisible() || !m_list->isEnabled())
            return;
        const int index = m_row.isValid()    ? m_row.row()
                          : m_near.isValid() ? m_near.row()
                                             : std::min(m_index, count - 1);
        if (index < 0)
            return;
        QQuickItem* row = builtRow(m_list, index);
        if (!row) {
            QMetaObject::invokeMethod(m_list, "forceLayout");
            row = builtRow(m_list, index);
        }
        // A row the view no longer builds (lines arriving above pushed it past what the view
        // keeps) is brought back into sight while only the keys moved the list since it took
        // the focus; one a finger or a wheel scrolled away is left there.
        if (!row && FocusRing::pointerUses() == m_pointer)
            row = shownRow(m_list, index);
        if (!row)
            return;
        layOut(row);
        QQuickItem* stop = firstStop(row);
        for (int n = 0; stop && n < m_stop; ++n) {
            QQuickItem* next = stop->nextItemInFocusChain(true);
            if (!next || !holds(row, next))
                break;
            stop = next;
        }
        if (stop)
            stop->forceActiveFocus(reason);
    }

    QQuickItem* m_list;
    QMetaObject::Connection m_following;
    QPointer<QAbstractItemModel> m_model;
    QMetaObject::Connection m_leaving;
    bool m_held = false;
    bool m_restoring = false;
    int m_index = -1;
    QPersistentModelIndex m_row;
    QPersistentModelIndex m_near;
    quint64 m_pointer = 0;
    int m_stop = 0;
};

} // namespace

void RowFocus::follow(QQuickItem* list) {
    if (!list || isList(list))
        return;
    list->setProperty(listKey, true);
    if (list->window())
        ModalFocus::watch(list->window());
    QObject::connect(list, &QQuickItem::windowChanged, list, [](QQuickWindow* window) {
        if (window)
            ModalFocus::watch(window);
    });
    new RowKeeper(list);
}

QQuickItem* RowFocus::next(QQuickItem* from, bool forward) {
    if (!from)
        return nullptr;
    QQuickItem* plain = from->nextItemInFocusChain(forward);
    QQuickItem* list = listOf(from);
    QQuickItem* row = list ? rowOf(list, from) : nullptr;
    if (!row)
        return plain && listOf(plain) != list ? arrive(plain, forward) : plain;
    // Within the row, the row's own order.
    if (plain && plain != from && holds(row, plain))
        return plain;
    const int index = indexOf(list, row);
    if (index < 0)
        return plain;
    const int step = forward ? 1 : -1;
    if (QQuickItem* stop = stopFrom(list, index + step, step, forward))
        return stop;
    // Past the list's end.
    QQuickItem* out = beyond(list, from, forward);
    return out && listOf(out) != list ? arrive(out, forward) : out;
}

RowFocus::Place RowFocus::placeOf(QQuickItem* item) {
    QQuickItem* list = item ? listOf(item) : nullptr;
    QQuickItem* row = list ? rowOf(list, item) : nullptr;
    const int index = row ? indexOf(list, row) : -1;
    auto* model = list ? list->property("model").value<QAbstractItemModel*>() : nullptr;
    if (index < 0 || !model)
        return {};
    return {list, QPersistentModelIndex(model->index(index, 0)), stopIndex(row, item)};
}

QQuickItem* RowFocus::arrive(QQuickItem* at, bool forward) {
    QQuickItem* list = at ? listOf(at) : nullptr;
    if (!list || !rowOf(list, at))
        return at;
    const int count = countOf(list);
    QQuickItem* stop = forward ? stopFrom(list, 0, 1, true) : stopFrom(list, count - 1, -1, false);
    return stop ? stop : at;
}

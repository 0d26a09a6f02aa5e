#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QQuickItem>

// Tab and Shift+Tab through the kit's lists by their models, not by the rows a view happens to
// have built: from a row's last stop the focus goes to the next row's first (Shift+Tab: the
// previous row's last), the view building and scrolling to that row first; Tab coming into a
// list from outside lands on its first row, Shift+Tab on its last; past either end the focus
// leaves the list for what comes before or after it. So every row is met on every pass, both
// ways, however far the view has scrolled or which of its rows it keeps.
class RowFocus {
public:
    // `list` (a kit list) is walked this way, in whatever window it is shown.
    static void follow(QQuickItem* list);

    // The stop Tab (`forward`) or Shift+Tab goes to from `from`, lists walked by their rows:
    // null when the window's chain holds nothing.
    static QQuickItem* next(QQuickItem* from, bool forward);
    // Where the focus goes when Tab or Shift+Tab reaches `at` from outside any list `at` lies in:
    // `at` itself, or the first (last) stop of the list's first (last) row.
    static QQuickItem* arrive(QQuickItem* at, bool forward);

    // Where a stop of a kit list's row stands: the list, the model row and the stop's place
    // among the row's own, whichever item the view built for the row. Empty outside a list.
    struct Place {
        QPointer<QQuickItem> list;
        QPersistentModelIndex row;
        int stop = -1;

        // The same stop of the same row: where the focus stays as the view makes the row anew.
        bool sameAs(const Place& other) const {
            return list && row.isValid() && list == other.list && row == other.row &&
                   stop == other.stop;
        }
    };
    static Place placeOf(QQuickItem* item);
};

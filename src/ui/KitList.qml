import QtQuick
import Quillowmarsten

// The kit's list of rows. No list shows a current row, so none has one: a current row brings
// the view's default highlight, an invisible row-sized item that glides after the current row
// wherever an update moves it, and the window draws every frame of that glide even though
// nothing visible changes.
// Tab and Shift+Tab go through every row of the model in order, each scrolled into view as it
// takes the focus: the view keeps only the rows near what it shows, and those alone would be
// all the window's chain reaches. The focus stays with its model row: a row whose text changes
// keeps it, and a row's item the view makes anew takes it back.
// A row that takes the focus is brought clear of what lies over the list's edges: set
// `coveredTop` and `coveredBottom` to their heights (a fade and its count at the foot).
ListView {
    id: list
    property real coveredTop: 0
    property real coveredBottom: 0
    currentIndex: -1
    // A current row a key press sets stays where it is, without a glide.
    highlightFollowsCurrentItem: false

    Component.onCompleted: Kit.walkRows(list)
}

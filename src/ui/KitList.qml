import QtQuick

// The kit's list of rows. No list shows a current row, so none has one: a current row brings
// the view's default highlight, an invisible row-sized item that glides after the current row
// wherever an update moves it, and the window draws every frame of that glide even though
// nothing visible changes.
ListView {
    currentIndex: -1
    // A current row a key press sets stays where it is, without a glide.
    highlightFollowsCurrentItem: false
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The feed window: as tall as the first five rows, no taller than the screen leaves for it, the
// rest scrolling inside it. It is a list of its own inside the page: a drag on it scrolls the
// feed, a drag beside it the page. A fade with the number of further rows marks that more
// follow; a new row at the head is scrolled into place while the user is at the top, unless the
// keys hold a row of the feed. The place a user scrolled to is theirs only while they watch
// this day's feed: a window out of sight (its data gone, the feed emptied, the app in the
// background) or given another day starts again at its head. Wherever the window stands away
// from the head (keys, wheel, finger, a hold that ended), a band over its top counts the newer
// rows above; a row it counts is not drawn, so the first row below it shows whole. The
// window's words count what it shows.
Rectangle {
    id: window
    objectName: "feedWindow"
    property JournalViewModel journal
    readonly property alias list: list
    // A press on a window whose rows scroll: the gesture is the feed's, so the page leaves it
    // alone (the page's own filter would otherwise take every vertical drag).
    readonly property bool holdsGesture: press.active && list.contentHeight > list.height + 1
    readonly property bool atTop: list.contentY - list.originY <= 12
    readonly property string head: journal?.headId ?? ""
    readonly property bool watched: visible && App.scenePhase !== App.Background
    readonly property string day: journal?.feedDay ?? ""
    readonly property bool jumping: toHead.running
    // A feed row holds the keyboard's focus with its ring.
    readonly property bool held: list.activeFocus && (Window.activeFocusItem?.visualFocus ?? false)
    // The rows at the top and the foot of what the window shows, read again as the list
    // scrolls, grows or takes rows above what it shows. Away from the head the top one is the
    // first that begins below the band over the top: those above are the band's to count.
    readonly property int firstShown: list.contentY <= list.originY + 0.5
                                      ? 0 : wholeRowFrom(list.contentY + newerHint.bandHeight)
    readonly property int lastShown: edgeRow(list.contentY + list.height - list.coveredBottom - 1)

    implicitHeight: Math.max(1, journal?.windowHeight ?? 0)
    color: Theme.card
    radius: 20
    clip: true

    Accessible.role: Accessible.List
    Accessible.name: journal?.feedSpoken ?? ""
    Accessible.description: journal?.feedHint ?? ""

    // A row the keys hold is kept in sight as new rows push it down (the page's focus keeper);
    // a jump to the head would carry it away again. The jump goes to the head as the new rows
    // place it, not where the rows stood before.
    onHeadChanged: {
        if (journal && journal.headArrived(atTop && !held)) {
            list.forceLayout();
            toHead.restart();
        }
    }
    Component.onCompleted: if (journal)
                               journal.headArrived(false)
    onWatchedChanged: if (!watched)
                          restAtHead()
    onDayChanged: restAtHead()
    onFirstShownChanged: tellShown()
    onLastShownChanged: tellShown()

    // The row at `y` in the list's content, a point past either end taken at that end.
    function edgeRow(y) {
        const inside = Math.max(list.originY, Math.min(y, list.originY + list.contentHeight - 1));
        return list.indexAt(list.width / 2, inside);
    }

    // The first row that begins at `y` or below it.
    function wholeRowFrom(y) {
        const at = edgeRow(y);
        const row = list.itemAtIndex(at);
        return row && row.y < y - 0.5 ? at + 1 : at;
    }

    // A row the keys hold is brought back into sight by the list's focus keeper.
    function restAtHead() {
        toHead.stop();
        list.positionViewAtBeginning();
    }

    // Where the window stood when a finger or the wheel began to move it.
    property real movedFrom: 0

    // Away from its head, a window a finger or the wheel left comes to rest with no row cut
    // under the band over its top, where a counted row would leave a blank: that row goes under
    // the band as the user moved down the feed, and comes out whole as they moved back up. A row
    // the keys hold is placed by the page's reveal instead.
    function rest() {
        if (!journal || held || toHead.running)
            return;
        const band = newerHint.bandHeight;
        const row = list.itemAtIndex(edgeRow(list.contentY + band));
        if (!row)
            return;
        const lowest = list.originY + list.contentHeight + list.bottomMargin - list.height;
        list.contentY = journal.restY(list.contentY, list.originY, lowest, band, row.y,
                                      row.y + row.height, list.contentY > movedFrom);
    }

    function tellShown() {
        journal?.setFeedShown(firstShown, lastShown);
    }

    PointHandler {
        id: press
    }

    KitList {
        id: list
        objectName: "feedList"
        anchors.fill: parent
        model: window.journal?.feed ?? null
        boundsBehavior: Flickable.StopAtBounds
        // The fade and «ещё N» lie over the list's foot: a focused row stops above them, and
        // the last rows scroll up clear of them. A focused row stops below the band of newer
        // rows over its top.
        coveredTop: newerHint.visible ? newerHint.height : 0
        coveredBottom: moreHint.visible ? moreHint.height : 0
        bottomMargin: coveredBottom
        // Keeps the first rows measured while the user reads further down.
        cacheBuffer: 600
        // The page brings the count of newer rows into sight with a focused row, and the
        // whole window with its foot and the count below where the page has room for it.
        FocusReveal.hint: newerHint
        FocusReveal.frame: window
        // A finger on the list ends a jump to the head.
        onMovementStarted: {
            toHead.stop();
            window.movedFrom = contentY;
        }
        onMovementEnded: window.rest()
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: KitButton {
            id: entry
            required property int index
            required property var row
            required property bool divider
            objectName: "feedRow" + index
            width: list.width
            // Counted by the band over the top: its content is not drawn, rather than sliced
            // beneath the band; it stays a row a reader can meet. The focused row is drawn
            // wherever it is (revealed, it comes clear of the band).
            readonly property bool counted: index < (window.journal?.newerRows ?? 0)
                                            && !activeFocus
            height: rowView.implicitHeight + (divider ? 0.5 : 0)
            Accessible.name: row.spoken
            onClicked: window.journal.toggleRow(entry.index)
            // The keyboard reaching a row ends a jump to the head, as a finger does: the row
            // stays in sight. A focus that merely falls to a row as the jump carries its own
            // away (it shows no ring) lets the jump go on.
            onActiveFocusChanged: if (activeFocus && visualFocus)
                                      toHead.stop()
            // Heights are kept by position: a row that moves reports at its new one.
            onIndexChanged: window.journal.setRowHeight(index, rowView.implicitHeight)

            FeedRowView {
                id: rowView
                visible: !entry.counted
                x: 14
                width: entry.width - 28
                row: entry.row
                onImplicitHeightChanged: window.journal.setRowHeight(entry.index, implicitHeight)
                Component.onCompleted: window.journal.setRowHeight(entry.index, implicitHeight)
            }

            Hairline {
                visible: entry.divider && !entry.counted
                x: 14
                y: rowView.implicitHeight
                width: entry.width - 28
            }
        }

        NumberAnimation {
            id: toHead
            target: list
            property: "contentY"
            to: list.originY
            duration: 280
            easing.type: Easing.InOutQuad
            // Rows measured on the way move the head a little: the jump ends on it.
            onFinished: list.positionViewAtBeginning()
        }
    }

    EdgeHint {
        id: newerHint
        objectName: "feedNewerHint"
        textName: "feedNewerText"
        atTop: true
        visible: (window.journal?.newerRows ?? 0) > 0
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        text: window.journal?.newerHint ?? ""
        spoken: window.journal?.newerAboveText ?? ""
    }

    EdgeHint {
        id: moreHint
        objectName: "feedMoreHint"
        visible: (window.journal?.hiddenRows ?? 0) > 0
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        text: window.journal?.moreHint ?? ""
        spoken: window.journal?.moreBelowText ?? ""
    }

    // The count of the rows out of sight at one edge of the window: a solid band at the edge
    // (its margin included, so no row shows between the band and the edge); at the foot a fade
    // from it into the rows.
    component EdgeHint: Item {
        id: hint
        property bool atTop: false
        property alias text: label.text
        property alias textName: label.objectName
        // What a reader is told of it.
        property string spoken
        readonly property alias bandHeight: band.height

        height: band.height + fade.height

        Rectangle {
            id: band
            y: hint.atTop ? 0 : fade.height
            width: parent.width
            height: label.implicitHeight + 8
            color: Theme.card

            PlainText {
                id: label
                anchors.horizontalCenter: parent.horizontalCenter
                // The gap lies toward the rows.
                y: hint.atTop ? parent.height - height : 0
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
                font.weight: Font.DemiBold
                Accessible.name: hint.spoken
            }
        }

        // None at the top: the row below the band shows whole.
        Rectangle {
            id: fade
            visible: !hint.atTop
            width: parent.width
            height: hint.atTop ? 0 : 28
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.alpha(Theme.card, 0)
                }
                GradientStop {
                    position: 1
                    color: Theme.card
                }
            }
        }
    }
}

import QtQuick
import Quillowmarsten

// Pull-to-refresh over a Flickable: pulling its content down past the threshold and letting go
// runs the store's manual refresh; the spinner stays until every request of it has finished.
// Place it over the flickable (it takes no input of its own).
Item {
    id: pull
    objectName: "pullToRefresh"

    property Flickable flickable
    // Also fetch the journal days after the refresh (the Journal tab).
    property bool journalDays: false
    readonly property bool refreshing: action.refreshing
    // Negative while the content is pulled down past its top.
    readonly property real overshoot: flickable ? flickable.contentY - flickable.originY
                                                  + flickable.topMargin : 0
    readonly property real progress: action.progress(overshoot)

    anchors.fill: flickable
    z: 10

    PullRefresh {
        id: action
        store: DashboardStore
        journalDays: pull.journalDays
    }

    Connections {
        target: pull.flickable
        function onDraggingChanged() {
            if (!pull.flickable.dragging)
                action.release(pull.overshoot)
        }
    }

    Rectangle {
        id: bubble
        objectName: "pullIndicator"
        readonly property bool shown: pull.refreshing || pull.progress > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: pull.refreshing ? 12 : Math.min(12, -pull.overshoot - height - 4)
        width: 36
        height: 36
        radius: 18
        color: Theme.cardRaised
        border.color: Theme.cardStroke
        border.width: 1
        visible: shown
        opacity: pull.refreshing ? 1 : pull.progress

        Accessible.role: Accessible.Indicator
        Accessible.name: Kit.texts.refreshing

        // While pulling, the arrow turns with the pull; once refreshing, the spinner turns.
        SymbolIcon {
            anchors.centerIn: parent
            visible: !pull.refreshing
            name: "arrow.clockwise"
            size: 16
            color: Theme.accent
            rotation: pull.progress * 270
        }

        ActivityIndicator {
            anchors.centerIn: parent
            running: pull.refreshing
            size: 18
            color: Theme.accent
        }
    }
}

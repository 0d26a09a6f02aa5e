import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Signals tab: title and count caption, the outcome segments, the account-check refusals
// and the day's signals in a card that fills the rest and scrolls by itself (pulling it down
// refreshes). A row opens the signal sheet, which can hand over to the trade sheet.
Rectangle {
    id: screen
    objectName: "signalsView"
    // False while the tab is hidden: the view model then does no work until shown again.
    property bool active: true
    readonly property alias model: vm
    readonly property alias signalSheet: sheetLoader.item
    readonly property bool showsDay: vm.content === SignalsViewModel.List
                                     || vm.content === SignalsViewModel.EmptyList

    color: Theme.background

    SignalsViewModel {
        id: vm
        store: DashboardStore
        active: screen.active
    }

    Column {
        id: stack
        x: 16
        width: screen.width - 32
        spacing: 12

        LargeTitle {
            width: stack.width
            title: vm.title
            sub: vm.caption
        }

        EmptyCard {
            objectName: "signalsNoBotData"
            visible: vm.content === SignalsViewModel.NoBotData
            width: stack.width
            icon: "doc.text.magnifyingglass"
            title: vm.noDataTitle
            sub: vm.noDataReason
        }

        Segmented {
            objectName: "signalsSegments"
            TutorialAnchor.id: "signals.segments"
            visible: screen.showsDay
            width: stack.width
            items: vm.segments
            selection: vm.seg
            onPicked: index => vm.select(index)
        }

        SectionTitle {
            visible: screen.showsDay && vm.refusals.length > 0
            width: stack.width
            text: vm.refusalsTitle
            trailingColor: Theme.muted
        }

        Group2 {
            objectName: "signalsRefusals"
            TutorialAnchor.id: "signals.refusals"
            visible: screen.showsDay && vm.refusals.length > 0
            width: stack.width

            Repeater {
                model: vm.refusals
                delegate: KVRow {
                    required property var modelData
                    width: parent.width
                    row: modelData
                }
            }
        }

        EmptyCard {
            objectName: "signalsEmpty"
            TutorialAnchor.id: "signals.empty"
            visible: vm.content === SignalsViewModel.EmptyList
            width: stack.width
            icon: "bolt.slash"
            title: vm.emptyTitle
            sub: vm.emptyText
        }
    }

    OfflineOrLoading {
        visible: vm.content === SignalsViewModel.Placeholder
        active: screen.active
        anchors {
            top: stack.bottom
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
    }

    Rectangle {
        id: listCard
        objectName: "signalsList"
        TutorialAnchor.id: "signals.list"
        visible: vm.content === SignalsViewModel.List
        anchors {
            top: stack.bottom
            topMargin: 12
            left: parent.left
            leftMargin: 16
            right: parent.right
            rightMargin: 16
            bottom: parent.bottom
            bottomMargin: 12
        }
        radius: 20
        color: Theme.card
        border.color: Theme.cardStroke
        border.width: 0.5
        clip: true

        ListView {
            id: list
            objectName: "signalsListView"
            anchors.fill: parent
            topMargin: 2
            bottomMargin: 10
            model: vm.rows
            boundsBehavior: Flickable.DragOverBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: KitButton {
                id: entry
                required property int index
                required property var row
                required property bool divider
                objectName: "signalRow" + index
                Accessible.name: row ? row.accessibleName : ""
                onClicked: vm.openSignal(entry.index)
                width: list.width
                height: rowView.implicitHeight + (divider ? 0.5 : 0)

                SignalRowView {
                    id: rowView
                    x: 14
                    width: entry.width - 28
                    row: entry.row
                }

                Hairline {
                    objectName: "signalDivider"
                    visible: entry.divider
                    x: 14 + 66
                    y: rowView.implicitHeight
                    width: entry.width - 28 - 66
                    color: Theme.divider
                }
            }
        }

        PullToRefresh {
            flickable: list
        }
    }

    SheetLoader {
        id: sheetLoader
        shown: vm.sheetShown
        sourceComponent: SheetScaffold {
            objectName: "signalSheet"
            title: vm.sheet.title
            onDismissed: vm.sheetDismissed()

            SignalSheetContent {
                width: parent.width
                model: vm
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The signal sheet's body: the not-found card, or the header, the price tiles, the rows, the
// refusal reason, the literal signal text and the hand-off to the trade. Everything shown
// comes from the view model's sheet value.
Column {
    id: body
    property SignalsViewModel model
    readonly property var view: model.sheet

    spacing: 12

    EmptyCard {
        objectName: "signalNotFound"
        visible: !body.view.found
        width: body.width
        icon: "questionmark.circle"
        title: body.model.notFoundTitle
        sub: body.model.notFoundText
    }

    RowLayout {
        objectName: "signalSheetHeader"
        visible: body.view.found
        width: body.width
        spacing: 12

        DirBadge {
            dir: body.view.dir
            Layout.alignment: Qt.AlignVCenter
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            PlainText {
                visible: body.view.subtitle.length > 0
                text: body.view.subtitle
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.bold: true
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            PlainText {
                objectName: "signalSheetTime"
                visible: body.view.hasTimeLine
                // "ET" never stands alone on the last line.
                text: Kit.keepTogether(body.view.timeLine)
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(12.5)
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        Pill {
            objectName: "signalSheetPill"
            text: body.view.pillLabel
            tone: body.view.pillTone
            Layout.alignment: Qt.AlignVCenter
        }
    }

    // Up to three tiles sharing the width, all as tall as the tallest.
    Row {
        id: grid
        objectName: "signalSheetTiles"
        readonly property int count: body.view.found ? body.view.tiles.length : 0
        property real tallest: 0
        visible: count > 0
        width: body.width
        spacing: 8

        Repeater {
            model: grid.count
            delegate: StatTile {
                required property int index
                readonly property var tile: body.view.tiles[index]
                width: (grid.width - grid.spacing * (grid.count - 1)) / grid.count
                height: grid.tallest
                label: tile ? tile.label : ""
                value: tile ? tile.value : ""
                valueSize: 18
                onImplicitHeightChanged: grid.tallest = Math.max(grid.tallest, implicitHeight)
                Component.onCompleted: grid.tallest = Math.max(grid.tallest, implicitHeight)
            }
        }
    }

    Group2 {
        objectName: "signalSheetRows"
        visible: body.view.found
        width: body.width

        Repeater {
            model: body.view.found ? body.view.rows : []
            delegate: KVRow {
                required property var modelData
                width: parent.width
                row: modelData
            }
        }
    }

    SectionTitle {
        visible: body.view.found && body.view.hasReason
        width: body.width
        text: body.model.reasonTitle
        trailingColor: Theme.muted
    }

    Rectangle {
        objectName: "signalSheetReason"
        visible: body.view.found && body.view.hasReason
        width: body.width
        implicitHeight: reasonText.implicitHeight + 28
        radius: 16
        color: Theme.card

        BotText {
            id: reasonText
            x: 14
            y: 14
            width: parent.width - 28
            kind: "warn"
            text: body.view.reason
            mainSize: 14
        }
    }

    SectionTitle {
        visible: body.view.found && body.view.hasRaw
        width: body.width
        text: body.model.rawTitle
        trailingColor: Theme.muted
    }

    Rectangle {
        objectName: "signalSheetRaw"
        visible: body.view.found && body.view.hasRaw
        width: body.width
        implicitHeight: rawText.implicitHeight + 28
        radius: 16
        color: Theme.card

        PlainText {
            id: rawText
            x: 14
            y: 14
            width: parent.width - 28
            text: body.view.raw
            color: Theme.bodyText
            font.family: "monospace"
            font.pointSize: Theme.scaledPt(12.5)
            wrapMode: Text.Wrap
        }
    }

    KitButton {
        id: openButton
        objectName: "openTradeButton"
        visible: body.view.found && body.view.hasTrade
        width: body.width
        height: 50
        radius: 14
        // The sheet's main action: a tinted shape that shows on the sheet's own fill.
        textColor: Theme.highlight
        color: openButton.tintFill
        Accessible.name: openLabel.text
        onClicked: openButton.open()

        function open() {
            body.model.openTradeFromSheet(body.view.tradeId);
        }

        PlainText {
            id: openLabel
            anchors.centerIn: parent
            text: body.model.openTradeTitle
            color: Theme.highlight
            font.pointSize: Theme.scaledPt(17)
            font.weight: Font.DemiBold
        }
    }
}

import QtQuick
import Quillowmarsten

// Chips for the bot's levels outside the price scale, nearest first; a tap brings that level
// onto the scale. Nothing when every level is in range.
Item {
    id: strip
    // A ChartStatus::OffScaleStrip.
    property var view
    signal tapped(string kind)

    // An int, so the chips are counted again only when their number changes.
    readonly property int chipCount: view ? view.chips.length : 0
    readonly property bool empty: chipCount === 0
    readonly property var blank: ({ kind: "", name: "", price: "", distance: "",
                                    accessibleName: "", color: "transparent" })
    implicitWidth: row.implicitWidth
    implicitHeight: empty ? 0 : 24
    visible: !empty

    Row {
        id: row
        height: 24
        spacing: 6

        // By count: the chips' distances change with every price, and a new list as the model
        // would build every chip again each second; the chips in place only take new texts.
        Repeater {
            model: strip.chipCount
            delegate: Rectangle {
                id: chip
                required property int index
                // A removed chip may read past the new list before it goes.
                readonly property var modelData: strip.view && index < strip.view.chips.length
                                                 ? strip.view.chips[index] : strip.blank
                objectName: "offScaleChip" + index
                anchors.verticalCenter: parent.verticalCenter
                width: label.implicitWidth + 14
                height: 22
                radius: 11
                color: "transparent"
                border.color: modelData.color
                border.width: 1

                Accessible.role: Accessible.Button
                Accessible.name: modelData.accessibleName
                Accessible.onPressAction: strip.tapped(modelData.kind)

                // Placed by hand, not by a Row: a positioner sizes itself while the frame lays
                // out, and the chip's new width would then ask for a second, empty frame.
                Item {
                    id: label
                    anchors.centerIn: parent
                    implicitWidth: distanceText.x + distanceText.implicitWidth
                    implicitHeight: Math.max(nameText.implicitHeight, priceText.implicitHeight,
                                             distanceText.implicitHeight)
                    width: implicitWidth
                    height: implicitHeight

                    Text {
                        id: nameText
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.name
                        color: chip.modelData.color
                        font.pointSize: Theme.scaledPt(10.5)
                        font.weight: Font.Black
                    }
                    Text {
                        id: priceText
                        x: nameText.implicitWidth + 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.price
                        color: Theme.textPrimary
                        font.pointSize: Theme.scaledPt(11)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        id: distanceText
                        x: priceText.x + priceText.implicitWidth + 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.distance
                        color: Theme.textSecondary
                        font.pointSize: Theme.scaledPt(11)
                        font.weight: Font.DemiBold
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: strip.tapped(chip.modelData.kind)
                }
            }
        }

        Rectangle {
            objectName: "offScaleMore"
            visible: strip.view ? strip.view.more !== "" : false
            anchors.verticalCenter: parent.verticalCenter
            width: moreText.implicitWidth + 14
            height: 22
            radius: 11
            color: "transparent"
            border.color: Theme.alpha(Theme.muted, 0.6)
            border.width: 1

            Text {
                id: moreText
                anchors.centerIn: parent
                text: strip.view ? strip.view.more : ""
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(11)
                font.weight: Font.DemiBold
            }
        }
    }
}

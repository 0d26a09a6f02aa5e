import QtQuick
import Quillowmarsten

// A chart control button: an icon, a title, or both, highlighted while `on`.
Rectangle {
    id: chip
    property ChartSession session
    property string title
    property string icon: ""
    property bool on: false
    // A fixed width; below 0 the chip takes its natural width.
    property real fixedWidth: -1
    property real chipHeight: 40
    property bool iconOnly: false
    property real pad: 9
    signal tapped

    readonly property var look: session ? session.chipLook(on, Theme.current) : null
    readonly property real padding: fixedWidth < 0 ? 9 : (iconOnly ? 0 : pad)

    implicitWidth: fixedWidth < 0 ? label.implicitWidth + 2 * padding : Math.max(0, fixedWidth)
    // Its width with the icon and the whole title at the natural padding, whatever it shows now.
    readonly property real naturalWidth: titleText.implicitWidth
                                         + (icon !== "" ? iconItem.width + label.spacing : 0) + 18
    implicitHeight: chipHeight
    width: implicitWidth
    height: implicitHeight
    radius: 10
    color: look ? look.background : "transparent"
    clip: true

    // The chip's own names (`icon`, `look`, `padding`) differ from a button's: the kit's button
    // lies over the whole chip and holds its label.
    KitButton {
        objectName: "chartChipButton"
        anchors.fill: parent
        radius: chip.radius
        text: chip.title
        checked: chip.on
        onClicked: chip.tapped()

        Row {
            id: label
            anchors.centerIn: parent
            spacing: 5
            // With a fixed width the title shrinks within what the padding leaves.
            readonly property real room: chip.fixedWidth < 0
                                         ? -1 : Math.max(0, chip.width - 2 * chip.padding
                                                         - (iconItem.visible ? iconItem.width + spacing : 0))

            SymbolIcon {
                id: iconItem
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.icon !== ""
                name: chip.icon
                color: chip.look ? chip.look.foreground : Theme.textSecondary
                size: Theme.font(12.5)
                width: size
                height: size
                bold: true
            }

            PlainText {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                visible: !chip.iconOnly
                text: chip.title
                color: chip.look ? chip.look.foreground : Theme.textSecondary
                font.pointSize: Theme.scaledPt(12.5)
                font.weight: Font.DemiBold
                maximumLineCount: 1
                width: label.room < 0 ? implicitWidth : Math.min(implicitWidth, label.room)
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: Theme.scaledPt(12.5) * 0.85
                elide: Text.ElideRight
            }
        }
    }
}

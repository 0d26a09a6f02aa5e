import QtQuick
import Quillowmarsten

// A plain text button of the tour's cards: its title at its natural width (wrapping only when
// the row has no room), the whole height tappable.
Item {
    id: button

    property string title
    property color textColor: Theme.textSecondary
    property real pointSize: Theme.scaledPt(14)
    property int weight: Font.DemiBold

    signal clicked

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 8

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: button.clicked()

    Text {
        id: label
        anchors.fill: parent
        text: button.title
        color: button.textColor
        font.pointSize: button.pointSize
        font.weight: button.weight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }

    TapHandler {
        onTapped: button.clicked()
    }
}

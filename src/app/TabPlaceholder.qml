import QtQuick
import Quillowmarsten

// A tab whose screen is not built yet: its title, centred.
Item {
    id: placeholder
    property string title
    property int tick: -1

    PlainText {
        anchors.centerIn: parent
        text: placeholder.title
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(17)
        font.weight: Font.DemiBold
    }
}

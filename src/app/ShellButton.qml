import QtQuick
import Quillowmarsten

// A full-width action button of the shell's screens: the title centred on a rounded fill. The
// primary look is the theme's accent; callers pass other colours for the secondary one.
Rectangle {
    id: button

    property string title
    property color textColor: Theme.textOnAccent
    property int weight: Font.Bold

    signal clicked

    implicitHeight: 52
    radius: 16
    color: Theme.accent
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: {
        if (button.enabled)
            button.clicked()
    }

    Text {
        anchors {
            fill: parent
            leftMargin: 12
            rightMargin: 12
        }
        text: button.title
        color: button.textColor
        font.pointSize: Theme.scaledPt(17)
        font.weight: button.weight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A long title at a large text size in a narrow window takes a second line and
        // shrinks a little before it would be cut.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPointSize: Theme.scaledPt(17) * 0.7
        elide: Text.ElideRight
    }

    TapHandler {
        onTapped: button.clicked()
    }
}

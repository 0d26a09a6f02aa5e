import QtQuick
import Quillowmarsten

// The tour's main button: the title in the text-on-accent colour on the accent fill; a long
// title at a large text size takes a second line and shrinks a little before it would be cut.
Rectangle {
    id: button

    property string title
    property color textColor: Theme.textOnAccent
    property real pointSize: Theme.scaledPt(16)

    signal clicked

    color: Theme.accent

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: button.clicked()

    Text {
        anchors {
            fill: parent
            leftMargin: 10
            rightMargin: 10
        }
        text: button.title
        color: button.textColor
        font.pointSize: button.pointSize
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPointSize: button.pointSize * 0.7
        elide: Text.ElideRight
    }

    TapHandler {
        onTapped: button.clicked()
    }
}

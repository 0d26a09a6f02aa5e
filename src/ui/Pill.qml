import QtQuick
import Quillowmarsten

// A capsule label: an optional icon and bold text in the tone's colour on the tone's tint.
// `compact` gives the smaller ChipS numbers.
Rectangle {
    id: pill
    property string text
    property int tone: Tone.Mute
    // A symbol name, or "" for none.
    property string icon: ""
    property bool compact: false
    readonly property var metrics: Kit.pill(compact)
    readonly property color ink: Theme.tone(tone)

    implicitWidth: content.implicitWidth + 2 * metrics.padding
    implicitHeight: metrics.height
    radius: height / 2
    color: Theme.toneTint(tone)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: content
        anchors.centerIn: parent
        spacing: pill.metrics.spacing

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.icon !== ""
            name: pill.icon
            color: pill.ink
            size: Theme.font(pill.metrics.iconSize)
            bold: true
        }

        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.ink
            font.pointSize: Theme.scaledPt(pill.metrics.textSize)
            font.bold: true
            maximumLineCount: 1
        }
    }
}

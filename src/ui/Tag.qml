import QtQuick
import Quillowmarsten

// A tiny marker: heavy capitals in the tone's colour on its tint.
Rectangle {
    id: tag
    property string text
    property int tone: Tone.Mute

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 4
    radius: 5
    color: Theme.toneTint(tone)

    PlainText {
        id: label
        anchors.centerIn: parent
        text: Kit.capitals(tag.text)
        color: Theme.tone(tag.tone)
        font.pointSize: Theme.scaledPt(10)
        font.weight: Font.ExtraBold
        maximumLineCount: 1
    }
}

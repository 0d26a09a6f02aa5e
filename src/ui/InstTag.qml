import QtQuick
import Quillowmarsten

// The small coloured badge with an instrument code: MGC blue, every other code the accent.
Rectangle {
    id: tag
    property string inst

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 4
    radius: 5
    readonly property int tone: Kit.instTagTone(inst)
    color: Theme.toneTint(tone)

    PlainText {
        id: label
        anchors.centerIn: parent
        text: tag.inst
        color: Theme.tone(tag.tone)
        font.pointSize: Theme.scaledPt(10.5)
        font.weight: Font.ExtraBold
        maximumLineCount: 1
    }
}

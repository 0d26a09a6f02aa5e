import QtQuick
import Quillowmarsten

// How a trade was closed: heavy text in the tone on its tint. `chip` is an ExitChip value from
// C++ (null shows nothing).
Rectangle {
    id: exitChip
    property var chip: null
    readonly property bool shown: chip !== null && chip !== undefined

    visible: shown
    implicitWidth: shown ? label.implicitWidth + 10 : 0
    implicitHeight: shown ? label.implicitHeight + 4 : 0
    radius: 5
    color: shown ? Theme.toneTint(exitChip.chip.tone) : "transparent"

    Accessible.role: Accessible.StaticText
    Accessible.name: shown ? exitChip.chip.accessibilityLabel : ""
    Accessible.description: shown ? exitChip.chip.accessibilityHint : ""

    PlainText {
        id: label
        objectName: "exitChipText"
        anchors.centerIn: parent
        text: exitChip.shown ? exitChip.chip.text : ""
        color: exitChip.shown ? Theme.tone(exitChip.chip.tone) : Theme.muted
        font.pointSize: Theme.scaledPt(10)
        font.weight: Font.ExtraBold
        maximumLineCount: 1
    }
}

import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One key and value line of a grouped list, at least 44 high; a hairline below unless `last`.
// `row` takes a KeyValueRow from C++ whole; `vTone` −1 is the primary text colour.
Column {
    id: kv
    property var row
    property string k: row ? row.key : ""
    property string v: row ? row.value : ""
    property int vTone: row ? row.tone : -1
    property color vColor: vTone < 0 ? Theme.textPrimary : Theme.tone(vTone)
    property bool last: row ? row.last : false
    // As drawn: with the no-break spaces Russian needs.
    readonly property string shownK: Kit.keepTogether(k)
    readonly property string shownV: Kit.keepTogether(v)

    spacing: 0

    // One element: the value read with its key.
    Accessible.role: Accessible.StaticText
    Accessible.name: Kit.spokenFigure(k, v)

    // The value wraps within the width it gets; the natural width uses its unwrapped width so
    // it does not follow the wrapping back down.
    TextMetrics {
        id: keyMetrics
        font: keyText.font
        text: kv.shownK
    }

    TextMetrics {
        id: valueMetrics
        font: valueText.font
        text: kv.shownV
    }

    // Neither text breaks inside a word while both longest words fit the row.
    TextMetrics {
        id: keyWord
        font: keyText.font
        text: Kit.longestWord(kv.shownK)
    }

    TextMetrics {
        id: valueWord
        font: valueText.font
        text: Kit.longestWord(kv.shownV)
    }

    Item {
        width: kv.width
        implicitWidth: keyText.implicitWidth + 28 + valueMetrics.advanceWidth
        implicitHeight: Math.max(44, line.implicitHeight)
        height: implicitHeight

        RowLayout {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 10

            // A long key wraps rather than squeezing a short value down to a letter a line:
            // the value keeps its natural width while the key has at least half the row.
            Text {
                id: keyText
                text: kv.shownK
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(15)
                wrapMode: Text.Wrap
                // A one-word key is not broken inside the word while it fits in 60 %; the key
                // gives up its half when the value's longest word needs the room.
                Layout.maximumWidth: Math.max(keyWord.advanceWidth + 1, Math.min(
                                                  Math.max(line.width / 2,
                                                           line.width - valueMetrics.advanceWidth - 28,
                                                           Math.min(keyMetrics.advanceWidth + 1,
                                                                    line.width * 0.6)),
                                                  line.width - valueWord.advanceWidth - 1 - 28))
                Layout.alignment: Qt.AlignVCenter
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }

            Text {
                id: valueText
                objectName: "kvValue"
                text: kv.shownV
                color: kv.vColor
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                Layout.maximumWidth: Math.max(0, line.width - keyText.width - 28)
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            }
        }
    }

    Hairline {
        objectName: "kvRule"
        visible: !kv.last
        width: kv.width
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The previous session's levels and the price, highest first, with the gaps between them and
// the value-area sentence.
Card {
    id: card
    property var view
    // The rows' list model (`row`).
    property var rows

    padding: 16

    MarketCardHeader {
        width: parent.width
        title: card.view.title

        MoreLabel {
            text: card.view.note
            chevron: false
        }
    }

    Repeater {
        model: card.rows
        delegate: LadderRow {
            required row
            required property int index
            objectName: "ladderRow" + index
            width: card.width - 2 * card.padding
        }
    }

    PlainText {
        objectName: "valueAreaText"
        visible: card.view.valueArea !== undefined && card.view.valueArea !== null
        width: parent.width
        topPadding: 10
        text: visible ? card.view.valueArea : ""
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12.5)
        wrapMode: Text.Wrap
    }
}

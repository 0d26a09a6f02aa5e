pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The regulators' news, newest first; a row with a safe address opens it on a tap.
Card {
    id: card
    property var view
    // The rows' list model (`row`).
    property var rows
    signal opened(int row)

    padding: 16

    MarketCardHeader {
        width: parent.width
        title: card.view.title

        PlainText {
            text: card.view.sources
            color: Theme.muted
            font.pointSize: Theme.scaledPt(13)
        }
    }

    PlainText {
        objectName: "newsEmpty"
        visible: card.view.showEmpty
        width: parent.width
        text: card.view.emptyText
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(13)
        wrapMode: Text.Wrap
    }

    Repeater {
        model: card.rows
        delegate: NewsRow {
            required row
            required property int index
            objectName: "newsRow" + index
            width: card.width - 2 * card.padding
            onTapped: card.opened(index)
        }
    }
}

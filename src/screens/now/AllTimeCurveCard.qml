import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The all-time P&L curve with the totals above it and, below it, the last trade's read-out or,
// while a finger scrubs, the trade under it.
Card {
    id: card
    objectName: "allTimeCurveCard"
    property var view
    property var curve
    property var lastReadout
    readonly property var shown: chart.scrubbing ? chart.scrubReadout : lastReadout
    padding: 16

    // One element: its name reads the totals and the last trade its texts show.
    Accessible.role: Accessible.Chart
    Accessible.name: view.spoken
    Accessible.description: view.spokenHint

    Column {
        width: parent.width
        bottomPadding: 4
        spacing: 3

        RowLayout {
            width: parent.width
            spacing: 8

            // The total keeps its one line; the title wraps between its words beside it.
            PlainText {
                objectName: "allTimeCurveTitle"
                text: card.view.title
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                font.bold: true
                font.letterSpacing: 0.5
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.preferredWidth: 0
            }

            PlainText {
                text: card.view.netText
                color: Theme.tone(card.view.netTone)
                font.pointSize: Theme.scaledPt(13)
                font.bold: true
                maximumLineCount: 1
            }
        }

        PlainText {
            width: parent.width
            text: card.view.peakText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            // Whole at any text size: it wraps rather than being cut.
            wrapMode: Text.Wrap
        }

        PlainText {
            width: parent.width
            text: card.view.hint
            color: Theme.muted
            font.pointSize: Theme.scaledPt(11.5)
            wrapMode: Text.Wrap
        }
    }

    PlainText {
        visible: !card.view.hasPoints
        width: parent.width
        topPadding: 16
        bottomPadding: 16
        text: card.view.emptyText
        color: Theme.muted
        font.pointSize: Theme.scaledPt(13)
        wrapMode: Text.Wrap
    }

    Item {
        visible: card.view.hasPoints
        width: parent.width
        height: visible ? 164 : 0

        AllTimeCurveItem {
            id: chart
            objectName: "allTimeCurveChart"
            y: 8
            width: parent.width
            height: 148
            curve: card.curve
            theme: Theme.current
            Accessible.ignored: true
        }
    }

    Column {
        visible: card.view.hasPoints && card.shown.shown
        width: parent.width

        PlainText {
            objectName: "allTimeCurveCaption"
            width: parent.width
            text: card.shown.caption
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(12.5)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.75
            elide: Text.ElideRight
        }

        PlainText {
            width: parent.width
            topPadding: 2
            text: card.shown.money
            color: Theme.tone(card.shown.tone)
            font.pointSize: Theme.scaledPt(12.5)
            font.weight: Font.DemiBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.75
            elide: Text.ElideRight
        }
    }
}

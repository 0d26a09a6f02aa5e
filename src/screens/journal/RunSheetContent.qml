import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The run sheet's content: the file name, the times card, and either the file's summary or the
// button that loads it (with the error of a failed load).
Column {
    id: content
    // A RunSheet::View.
    property var view
    signal load()

    spacing: 12

    PlainText {
        objectName: "runSheetName"
        width: content.width
        text: content.view.name
        color: Theme.textPrimary
        font.family: "monospace"
        font.pointSize: Theme.scaledPt(13)
        // One line: at large text the name shrinks rather than breaking mid-name, and only a
        // name longer than any journal file's would lose its middle.
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: font.pointSize * 0.75
        elide: Text.ElideMiddle
    }

    Group2 {
        objectName: "runSheetTimes"
        width: content.width

        Repeater {
            model: content.view.times
            delegate: KVRow {
                required property var modelData
                width: parent.width
                k: modelData.key
                v: modelData.value
                vColor: Theme.tone(modelData.tone)
                last: modelData.last
            }
        }
    }

    Column {
        objectName: "runSheetSummary"
        visible: content.view.hasSummary
        width: content.width
        spacing: 12

        SectionTitle {
            width: parent.width
            text: content.view.summaryTitle
            trailingColor: Theme.muted
        }

        Group2 {
            width: parent.width

            Repeater {
                model: content.view.summary
                delegate: KVRow {
                    required property var modelData
                    width: parent.width
                    k: modelData.key
                    v: modelData.value
                    vColor: Theme.tone(modelData.tone)
                    last: modelData.last
                }
            }
        }

        PlainText {
            width: parent.width
            text: content.view.scope
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            wrapMode: Text.Wrap
        }
    }

    Column {
        objectName: "runSheetLoad"
        visible: !content.view.hasSummary
        width: content.width
        spacing: 12

        KitButton {
            id: loadButton
            objectName: "runSheetLoadButton"
            width: parent.width
            height: 50
            radius: 14
            // The sheet's main action: a tinted shape that shows on the sheet's own fill.
            textColor: Theme.highlight
            color: loadButton.tintFill
            enabled: !content.view.loading
            Accessible.name: content.view.loadTitle
            onClicked: content.load()

            Row {
                anchors.centerIn: parent
                spacing: 8

                ActivityIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: content.view.loading
                    running: visible
                    size: 18
                    color: Theme.highlight
                }

                PlainText {
                    objectName: "runSheetLoadTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: content.view.loadTitle
                    color: Theme.highlight
                    font.pointSize: Theme.scaledPt(17)
                    font.weight: Font.DemiBold
                }
            }
        }

        PlainText {
            objectName: "runSheetError"
            visible: content.view.hasError
            width: parent.width
            text: content.view.error
            color: Theme.warning
            font.pointSize: Theme.scaledPt(13)
            wrapMode: Text.Wrap
        }

        PlainText {
            width: parent.width
            text: content.view.readOnlyNote
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            wrapMode: Text.Wrap
        }
    }
}

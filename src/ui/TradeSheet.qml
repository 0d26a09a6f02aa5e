pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The detail sheet of one trade, for whichever tab asked the store for it: direction and size,
// exit chip, source and result, the stop-to-target bar, times, duration, gross and commission,
// R and the day's running total, a note, and the bot's entry and exit texts. A trade that has
// left the data shows the not-found card; every way of closing clears the store's request.
SheetScaffold {
    id: sheet
    objectName: "tradeSheet"
    property TradeSheetModel model
    readonly property var view: model.view

    shown: model.requested
    title: view.title
    onDismissed: model.dismissed()

    EmptyCard {
        objectName: "tradeSheetNotFound"
        visible: !sheet.view.found
        width: parent.width
        icon: sheet.view.notFoundIcon
        title: sheet.view.notFoundTitle
        sub: sheet.view.notFoundText
    }

    RowLayout {
        visible: sheet.view.found
        width: parent.width
        spacing: 12

        DirBadge {
            Layout.alignment: Qt.AlignTop
            dir: sheet.view.dir
        }

        // The texts take what the result leaves them, shrinking and then eliding.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 4

            PlainText {
                objectName: "tradeSheetSubtitle"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                text: sheet.view.subtitle
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.bold: true
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
                elide: Text.ElideRight
            }

            ExitChip {
                chip: sheet.view.chip
            }

            PlainText {
                visible: text !== ""
                Layout.fillWidth: true
                text: sheet.view.source
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
                elide: Text.ElideRight
            }
        }

        PlainText {
            objectName: "tradeSheetResult"
            Layout.alignment: Qt.AlignTop
            Layout.maximumWidth: sheet.width * 0.5
            text: sheet.view.resultText
            color: Theme.pnl(sheet.view.resultValue)
            font.pointSize: Theme.fixedPt(26)
            font.weight: Font.Black
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.6
        }
    }

    Card {
        visible: sheet.view.found
        width: parent.width
        padding: 16

        StopTargetBar {
            width: parent.width
            height: implicitHeight
            input: sheet.view.bar
        }
    }

    Group2 {
        visible: sheet.view.found
        width: parent.width

        Repeater {
            model: sheet.view.rows
            delegate: KVRow {
                required property int index
                required property var modelData
                objectName: "tradeSheetRow" + index
                width: parent.width
                k: modelData.k
                v: modelData.v
                vColor: modelData.pnl ? Theme.pnl(modelData.value) : Theme.textPrimary
                last: index === sheet.view.rows.length - 1
            }
        }
    }

    Banner {
        objectName: "tradeSheetBanner"
        visible: sheet.view.found && sheet.view.hasBanner
        width: parent.width
        icon: sheet.view.bannerIcon
        title: sheet.view.bannerTitle
        sub: sheet.view.bannerText
        tone: Tone.Mute
    }

    SectionTitle {
        visible: sheet.view.found && sheet.view.reasonText !== ""
        width: parent.width
        text: sheet.view.reasonTitle
        trailingColor: Theme.muted
    }

    Rectangle {
        visible: sheet.view.found && sheet.view.reasonText !== ""
        width: parent.width
        height: reason.implicitHeight + 28
        radius: 16
        color: Theme.card

        PlainText {
            id: reason
            objectName: "tradeSheetReason"
            x: 14
            y: 14
            width: parent.width - 28
            text: sheet.view.reasonText
            color: Theme.bodyText
            font.family: "monospace"
            font.pointSize: Theme.scaledPt(12.5)
            wrapMode: Text.Wrap
        }
    }

    SectionTitle {
        visible: sheet.view.found && sheet.view.exitText !== ""
        width: parent.width
        text: sheet.view.exitTitle
        trailingColor: Theme.muted
    }

    Rectangle {
        visible: sheet.view.found && sheet.view.exitText !== ""
        width: parent.width
        height: exitText.implicitHeight + 28
        radius: 16
        color: Theme.card

        BotText {
            id: exitText
            objectName: "tradeSheetExit"
            x: 14
            y: 14
            width: parent.width - 28
            kind: sheet.view.exitKind
            text: sheet.view.exitText
            mainSize: 13
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One instrument's position in the combined view; the whole card switches to that instrument.
TapCard {
    id: card
    objectName: "compactPositionCard" + view.inst
    property var view
    property var texts
    signal open(string inst)
    padding: 16
    borderColor: Theme.alpha(Theme.instrument(view.inst), 0.45)

    Accessible.name: view.accessibility
    Accessible.description: view.hint

    // The time in the trade keeps its figures whole: where it does not fit beside the direction
    // it goes under the row instead of being cut.
    RowLayout {
        id: head
        readonly property bool agoBeside: tag.implicitWidth + dir.implicitWidth + ago.implicitWidth
                                          + chevron.implicitWidth + 4 + 4 * spacing <= width
        width: parent.width
        spacing: 8

        InstTag {
            id: tag
            inst: card.view.inst
        }

        PlainText {
            id: dir
            text: card.view.dirText
            color: Theme.tone(card.view.dirTone)
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            maximumLineCount: 1
        }

        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }

        PlainText {
            id: ago
            objectName: "compactPositionAgo"
            visible: head.agoBeside
            text: card.view.agoText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            maximumLineCount: 1
        }

        SymbolIcon {
            id: chevron
            name: "chevron.right"
            color: Theme.muted
            size: Theme.font(12)
            bold: true
        }
    }

    PlainText {
        objectName: "compactPositionAgoUnder"
        visible: !head.agoBeside
        width: parent.width
        text: card.view.agoText
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12)
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
    }

    RowLayout {
        width: parent.width
        spacing: 8

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            topPadding: 8
            spacing: 1

            PlainText {
                visible: card.view.pending
                text: card.texts.pending
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(12)
            }

            PlainText {
                width: parent.width
                text: card.view.pnlText
                color: Theme.tone(card.view.pnlTone)
                font.pointSize: Theme.fixedPt(28)
                font.weight: Font.Black
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.6
                elide: Text.ElideRight
            }
        }

        Column {
            Layout.alignment: Qt.AlignBottom
            spacing: 1

            PlainText {
                anchors.right: parent.right
                text: card.texts.price
                color: Theme.muted
                font.pointSize: Theme.scaledPt(11)
            }

            PlainText {
                anchors.right: parent.right
                text: card.view.priceText
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.bold: true
            }
        }
    }

    Item {
        width: parent.width
        height: bar.implicitHeight + 2

        StopTargetBar {
            id: bar
            y: 2
            width: parent.width
            input: card.view.bar
        }
    }

    // The risk figures stay whole: where they do not fit beside the link, the link goes under
    // them and they wrap in the whole width.
    GridLayout {
        id: foot
        readonly property bool beside: footer.implicitWidth + columnSpacing + open.implicitWidth
                                       <= width
        width: parent.width
        columns: beside ? 2 : 1
        columnSpacing: 6
        rowSpacing: 4

        PlainText {
            id: footer
            objectName: "compactPositionFooter"
            Layout.fillWidth: true
            text: card.view.footerText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            wrapMode: Text.Wrap
        }

        PlainText {
            id: open
            Layout.alignment: Qt.AlignRight
            text: card.view.openText
            color: Theme.instrument(card.view.inst)
            font.pointSize: Theme.scaledPt(12)
            font.bold: true
            maximumLineCount: 1
        }
    }

    onClicked: card.open(card.view.inst)
}

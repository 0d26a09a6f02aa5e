import QtQuick
import Quillowmarsten

// The read-out card of the bar under the crosshair: time, prices, the change, whether the
// minute is still forming and the bar's volume and delta. Never takes touches.
Rectangle {
    id: card
    property var readout

    enabled: false
    width: content.implicitWidth + 20
    height: content.implicitHeight + 12
    radius: 10
    color: Theme.alpha(Theme.raised, 0.95)
    border.width: 0.5
    border.color: Theme.cardStroke

    Column {
        id: content
        x: 10
        y: 6
        spacing: 2

        Row {
            spacing: 6
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: card.readout ? card.readout.dateTime : ""
                font.pointSize: Theme.scaledPt(12)
                font.bold: true
                color: Theme.textPrimary
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: card.readout ? card.readout.zoneLine : ""
                font.pointSize: Theme.scaledPt(11)
                color: Theme.muted
            }
        }

        Row {
            spacing: 8
            Repeater {
                model: card.readout ? [["O", card.readout.open], ["H", card.readout.high],
                                       ["L", card.readout.low], ["C", card.readout.close]] : []
                Row {
                    required property var modelData
                    spacing: 3
                    PlainText {
                        text: parent.modelData[0]
                        font.pointSize: Theme.scaledPt(11)
                        color: Theme.muted
                    }
                    PlainText {
                        text: parent.modelData[1]
                        font.pointSize: Theme.scaledPt(11)
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                }
            }
            PlainText {
                text: card.readout ? card.readout.change : ""
                font.pointSize: Theme.scaledPt(11)
                font.bold: true
                color: card.readout && card.readout.rising ? Theme.positive : Theme.negative
            }
        }

        PlainText {
            visible: card.readout ? card.readout.live : false
            text: card.readout ? card.readout.liveText : ""
            font.pointSize: Theme.scaledPt(11)
            font.weight: Font.DemiBold
            color: Theme.warning
        }

        PlainText {
            visible: card.readout ? card.readout.flow.length > 0 : false
            text: card.readout ? card.readout.flow : ""
            font.pointSize: Theme.scaledPt(11)
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }
    }
}

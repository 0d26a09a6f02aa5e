pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillowmarsten

// One alarm: level symbol, time in Tashkent and New York, level, the text in Russian with the
// bot's own words below, and while unread a read button (also by swiping left); once
// read, dimmed with the time left before it hides.
SwipeDelegate {
    id: alarmRow
    property var row
    // The read button's title.
    property string readTitle
    signal read(string alarmId)

    padding: 0
    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 0
    hoverEnabled: false
    opacity: row.opacity
    swipe.enabled: row.unread
    background: Item {
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: row.accessibility
    Accessible.description: row.accessibilityTime

    swipe.right: KitButton {
        objectName: "alarmSwipeRead"
        width: 110
        height: parent.height
        anchors.right: parent.right
        radius: 16
        color: Theme.accent

        Accessible.name: alarmRow.readTitle
        onClicked: alarmRow.read(alarmRow.row.alarmId)

        PlainText {
            anchors.centerIn: parent
            text: alarmRow.readTitle
            color: Theme.textOnAccent
            font.pointSize: Theme.scaledPt(14)
            font.weight: Font.DemiBold
        }

    }
    swipe.onCompleted: read(row.alarmId)

    contentItem: Rectangle {
        objectName: "alarmCard"
        implicitHeight: line.implicitHeight + 28
        radius: 16
        color: Theme.card
        border.color: Theme.cardStroke
        border.width: 0.5

        RowLayout {
            id: line
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: alarmRow.row.icon
                color: Theme.tone(alarmRow.row.levelTone)
                size: Theme.font(17)
            }

            Column {
                Layout.fillWidth: true
                spacing: 6

                // The New York time follows the Tashkent time on its line while it fits, else
                // on the next without its separator; a text wider than the row wraps within it.
                Flow {
                    id: timeLine
                    objectName: "alarmTimeLine"
                    readonly property bool beside: firstMetrics.advanceWidth
                                                   + besideMetrics.advanceWidth <= width
                    width: parent.width

                    PlainText {
                        id: timeFirst
                        width: Math.min(Math.ceil(firstMetrics.advanceWidth), parent.width)
                        text: alarmRow.row.timeFirst
                        color: Theme.textPrimary
                        font.pointSize: Theme.scaledPt(15)
                        font.bold: true
                        wrapMode: Text.Wrap
                    }

                    PlainText {
                        id: timeSecond
                        width: Math.min(Math.ceil(secondMetrics.advanceWidth), parent.width)
                        text: timeLine.beside ? alarmRow.row.timeSecond
                                              : alarmRow.row.timeSecondAlone
                        color: Theme.muted
                        font.pointSize: Theme.scaledPt(14)
                        wrapMode: Text.Wrap
                    }

                    TextMetrics {
                        id: firstMetrics
                        font: timeFirst.font
                        text: timeFirst.text
                    }

                    TextMetrics {
                        id: secondMetrics
                        font: timeSecond.font
                        text: timeSecond.text
                    }

                    TextMetrics {
                        id: besideMetrics
                        font: timeSecond.font
                        text: alarmRow.row.timeSecond
                    }
                }

                PlainText {
                    text: alarmRow.row.levelLabel
                    color: Theme.tone(alarmRow.row.levelTone)
                    font.pointSize: Theme.scaledPt(10.5)
                    font.weight: Font.Black
                    font.letterSpacing: 0.4
                }

                BotText {
                    width: parent.width
                    kind: alarmRow.row.kind
                    text: alarmRow.row.text
                    mainSize: 14
                }

                KitButton {
                    objectName: "alarmReadButton"
                    visible: alarmRow.row.unread
                    look: KitButton.Plain
                    horizontalPadding: 0
                    topPadding: 2
                    bottomPadding: 0
                    text: alarmRow.readTitle
                    textColor: Theme.accent
                    pointSize: Theme.scaledPt(14)
                    weight: Font.DemiBold
                    onClicked: alarmRow.read(alarmRow.row.alarmId)
                }

                PlainText {
                    visible: !alarmRow.row.unread
                    text: alarmRow.row.countdown
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                }
            }
        }
    }
}

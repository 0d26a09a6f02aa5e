pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The bot status card: the health disc, headline and subtitle, and the market chips. A tap
// opens the system-state sheet.
TapCard {
    id: card
    objectName: "nowStatusCard"
    property var view
    signal tapped()
    padding: 16

    Accessible.name: view.accessibility

    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: Theme.toneTint(card.view.tone)

            SymbolIcon {
                anchors.centerIn: parent
                name: card.view.icon
                color: Theme.tone(card.view.tone)
                size: Theme.font(20)
                bold: true
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 2

            PlainText {
                objectName: "nowStatusTitle"
                width: parent.width
                text: card.view.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(20)
                font.bold: true
                wrapMode: Text.Wrap
            }

            PlainText {
                visible: text !== ""
                width: parent.width
                text: card.view.subtitle
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        SymbolIcon {
            name: "chevron.right"
            color: Theme.muted
            size: Theme.font(14)
            bold: true
        }
    }

    // The market row, 10 below: the first arrangement that fits without truncation.
    Item {
        id: market
        width: parent.width
        height: 10 + (chipsFull.implicitHeight > 0 ? chipsFull.implicitHeight : 0)
        readonly property int mode: chipsFull.implicitWidth <= width ? NowViewModel.ChipsWithIcons
                                  : chipsPlain.implicitWidth <= width ? NowViewModel.ChipsPlain
                                  : chipsShort.implicitWidth <= width ? NowViewModel.ChipsShort
                                  : NowViewModel.ChipsScrolling

        Flickable {
            y: 10
            width: parent.width
            height: parent.height - 10
            contentWidth: shownRow.implicitWidth
            interactive: market.mode === NowViewModel.ChipsScrolling
            flickableDirection: Flickable.HorizontalFlick
            clip: market.mode === NowViewModel.ChipsScrolling

            Row {
                id: shownRow
                spacing: 5

                // The list itself, not its length: a delegate never reads past the list's end
                // while a shorter list takes its place.
                Repeater {
                    objectName: "statusChips"
                    model: card.view.chips
                    delegate: ChipS {
                        required property var modelData
                        text: market.mode === NowViewModel.ChipsShort ? modelData.shortText : modelData.text
                        tone: modelData.tone
                        icon: market.mode === NowViewModel.ChipsWithIcons ? modelData.icon : ""
                    }
                }
            }
        }

        // Natural widths of the arrangements, measured out of sight.
        Item {
            opacity: 0
            height: 0
            clip: true

            Row {
                id: chipsFull
                spacing: 5

                Repeater {
                    model: card.view.chips
                    delegate: ChipS {
                        required property var modelData
                        text: modelData.text
                        tone: modelData.tone
                        icon: modelData.icon
                    }
                }
            }

            Row {
                id: chipsPlain
                spacing: 5

                Repeater {
                    model: card.view.chips
                    delegate: ChipS {
                        required property var modelData
                        text: modelData.text
                        tone: modelData.tone
                    }
                }
            }

            Row {
                id: chipsShort
                spacing: 5

                Repeater {
                    model: card.view.chips
                    delegate: ChipS {
                        required property var modelData
                        text: modelData.shortText
                        tone: modelData.tone
                    }
                }
            }
        }
    }

    onClicked: card.tapped()
}

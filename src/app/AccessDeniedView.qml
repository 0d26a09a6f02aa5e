pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// Shown instead of the tabs while the dashboard refuses the app: why, three fixed hints, a new
// token in the connection editor's sheet, and a retry. The root view decides when it goes.
Rectangle {
    id: view
    objectName: "AccessDeniedView"

    color: Theme.background

    AccessDeniedModel {
        id: denied
        store: DashboardStore
    }

    // The two ways out keep their place at the bottom of the window: where the texts above
    // need more height than a small phone has, they scroll above the buttons, so both are on
    // screen from the start.
    ShellPage {
        objectName: "accessDeniedTexts"
        anchors {
            top: parent.top
            left: parent.left
            right: parent.right
            bottom: actions.top
        }
        spacing: 14
        topPadding: 16
        // The column's spacing above the buttons, which lie outside it.
        bottomPadding: 14

        Item {
            Layout.fillHeight: true
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 84
            implicitHeight: 84
            radius: 42
            color: Theme.toneTint(Tone.Neg)

            SymbolIcon {
                anchors.centerIn: parent
                name: "lock.fill"
                color: Theme.negative
                size: 30
            }
        }

        PlainText {
            Layout.fillWidth: true
            text: denied.title
            color: Theme.textPrimary
            font.pointSize: Theme.fixedPt(24)
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        PlainText {
            objectName: "accessDeniedExplanation"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            text: denied.explanation
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(14.5)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: hints.implicitHeight
            radius: 16
            color: Theme.card

            Column {
                id: hints
                x: 16
                width: parent.width - 32

                Repeater {
                    model: denied.hintKeys.length
                    delegate: Column {
                        id: hint
                        required property int index
                        width: hints.width

                        Hairline {
                            visible: hint.index > 0
                            width: parent.width
                        }

                        RowLayout {
                            width: parent.width
                            height: Math.max(44, implicitHeight + 16)

                            PlainText {
                                text: denied.hintKeys[hint.index]
                                color: Theme.textSecondary
                                font.pointSize: Theme.scaledPt(14)
                            }

                            PlainText {
                                Layout.fillWidth: true
                                text: denied.hintValues[hint.index]
                                color: Theme.textSecondary
                                font.pointSize: Theme.scaledPt(14)
                                horizontalAlignment: Text.AlignRight
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }

    Column {
        id: actions
        // As wide as the page's column: its side padding, at most a readable width.
        width: Math.min(parent.width - 40, Kit.readableWidth)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 14

        ShellButton {
            objectName: "accessDeniedNewToken"
            width: parent.width
            title: denied.newTokenButton
            onClicked: sheet.open = true
        }

        ShellButton {
            objectName: "accessDeniedRetry"
            width: parent.width
            title: denied.retryButton
            weight: Font.DemiBold
            color: Theme.card
            textColor: Theme.highlight
            onClicked: denied.retry()
        }
    }

    TokenSheet {
        id: sheet
        anchors.fill: parent
    }
}

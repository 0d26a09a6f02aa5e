pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The first-run screen: the welcome page, then the connection editor in its first-run form,
// whose completion ends onboarding. Leaving the connect page drops its editor and drafts.
Item {
    id: view
    objectName: "OnboardingView"

    OnboardingModel {
        id: onboarding
        // The page that comes puts the keyboard on its first control, as the welcome page does
        // at launch: what held the focus went with the page it was on.
        onStepChanged: Kit.focusPage(view)
    }

    Component.onCompleted: Kit.focusPage(view)

    // The welcome page's one action keeps its place at the bottom of the window: where the
    // texts above it need more height than a small phone has, they scroll above the button, so
    // it is on screen from the start.
    Item {
        id: welcome
        objectName: "onboardingWelcome"
        visible: !onboarding.connectPage
        anchors.fill: parent

        ShellPage {
            objectName: "onboardingWelcomeTexts"
            anchors {
                top: parent.top
                left: parent.left
                right: parent.right
                bottom: connectButton.top
            }
            spacing: 16
            // Room for the logo's glow when the page scrolls to its top.
            topPadding: 16
            // The column's spacing above the button, which lies outside it.
            bottomPadding: 16

            Item {
                Layout.fillHeight: true
            }

            ShellMark {
                Layout.alignment: Qt.AlignHCenter
                side: 112
                cornerRadius: 26
                shadowColor: Theme.alpha(Theme.accent, 0.35)
                shadowRadius: 30
            }

            PlainText {
                Layout.fillWidth: true
                text: onboarding.displayName
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(30)
                font.weight: Font.ExtraBold
                horizontalAlignment: Text.AlignHCenter
            }

            PlainText {
                Layout.fillWidth: true
                text: onboarding.subtitle
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(16)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 10
                implicitHeight: features.implicitHeight
                radius: 18
                color: Theme.card

                Column {
                    id: features
                    x: 16
                    width: parent.width - 32

                    Repeater {
                        model: onboarding.featureTitles.length
                        delegate: Column {
                            id: feature
                            required property int index
                            width: features.width

                            Hairline {
                                visible: feature.index > 0
                                width: parent.width
                            }

                            // At least 60 high; a row whose texts wrap keeps a margin above and
                            // below them.
                            RowLayout {
                                width: parent.width
                                height: Math.max(60, implicitHeight + 20)
                                spacing: 14

                                Item {
                                    implicitWidth: 26
                                    implicitHeight: Theme.font(18)

                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        name: onboarding.featureSymbols[feature.index]
                                        color: Theme.accent
                                        size: Theme.font(18)
                                    }
                                }

                                Column {
                                    Layout.fillWidth: true
                                    spacing: 2

                                    PlainText {
                                        width: parent.width
                                        text: onboarding.featureTitles[feature.index]
                                        color: Theme.textPrimary
                                        font.pointSize: Theme.scaledPt(15)
                                        font.weight: Font.DemiBold
                                        wrapMode: Text.WordWrap
                                    }

                                    PlainText {
                                        width: parent.width
                                        text: onboarding.featureSubtitles[feature.index]
                                        color: Theme.textSecondary
                                        font.pointSize: Theme.scaledPt(12.5)
                                        wrapMode: Text.WordWrap
                                    }
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 6
                Layout.rightMargin: 6
                spacing: 10

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "eye"
                    color: Theme.textSecondary
                    size: Theme.font(14)
                }

                PlainText {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: onboarding.readOnlyNote
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(13)
                    wrapMode: Text.WordWrap
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }

        ShellButton {
            id: connectButton
            objectName: "onboardingConnectButton"
            // As wide as the page's column: its side padding, at most a readable width.
            width: Math.min(parent.width - 40, Kit.readableWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            implicitHeight: 54
            title: onboarding.connectButton
            onClicked: onboarding.goConnect()
        }
    }

    // A focus scope, as the Loader it replaces was: what the page focuses stays in it.
    FocusScope {
        id: connectPage
        objectName: "onboardingConnectPage"
        // Centred at a readable width on a tablet, as the welcome page.
        anchors {
            top: parent.top
            bottom: parent.bottom
            horizontalCenter: parent.horizontalCenter
        }
        width: Math.min(parent.width, Kit.readableWidth)

        // Built by a Repeater of one, not a Loader: Qt 6.4's Loader refuses a component of this
        // bound file.
        Repeater {
            model: onboarding.connectPage ? 1 : 0
            delegate: ColumnLayout {
                anchors.fill: parent
                spacing: 0

                KitButton {
                    objectName: "onboardingBackButton"
                    // Over the editor below it, whose page colour would hide its ring's foot.
                    z: 1
                    implicitWidth: back.implicitWidth + 32
                    implicitHeight: 44

                    Accessible.name: onboarding.backButton
                    onClicked: onboarding.goBack()

                    Row {
                        id: back
                        anchors.centerIn: parent
                        spacing: 4

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.left"
                            color: Theme.accent
                            size: Theme.font(15)
                            bold: true
                        }

                        PlainText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: onboarding.backButton
                            color: Theme.accent
                            font.pointSize: Theme.scaledPt(16)
                        }
                    }
                }

                ConnectionView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    firstRun: true
                }
            }
        }
    }
}

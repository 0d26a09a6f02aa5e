pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One of the three cards that open the tour: progress, the app's mark, the card's icon, title
// and text, the page dots, and the buttons to skip to the section list or go on.
Rectangle {
    id: intro
    objectName: "tutorialIntro"

    readonly property int card: TutorialController.introCard

    color: Theme.background

    Accessible.role: Accessible.Dialog
    Accessible.name: TutorialController.progressAccessibleLabel

    // The card takes the focus on its main button as it shows (opened from the section list
    // too, whose row went with the list), once the tour's layer has taken what held it before.
    Component.onCompleted: Kit.giveFocusSoon(introNext)

    // The card's content; it scrolls when a large text size makes it taller than the room
    // above the buttons, which stay at the window's foot.
    Flickable {
        id: flick
        objectName: "tutorialIntroScroll"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: footer.top
            // Room between a scrolled text and the page dots, so a cut line never touches them.
            bottomMargin: 12
        }
        contentHeight: Math.max(height, column.implicitHeight + 4)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        RestScrollIndicator {
            view: flick
        }

        ColumnLayout {
            id: column
            // On a tablet the card keeps the readable width, centred, as the other pages do.
            width: Math.min(flick.width, Kit.readableWidth) - 40
            x: (flick.width - width) / 2
            y: 4
            height: Math.max(flick.height - 4, implicitHeight)
            spacing: 0

            // Both texts stay whole: the progress keeps its own width (at most half the row)
            // and the skip button wraps in the rest.
            RowLayout {
                id: header
                Layout.fillWidth: true

                PlainText {
                    id: progress
                    Layout.fillWidth: true
                    text: TutorialController.progressLabel
                    color: Theme.accent
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Accessible.name: TutorialController.progressAccessibleLabel
                }

                TutorialTextButton {
                    objectName: "tutorialIntroSkipAll"
                    readonly property real avail: header.width - header.spacing
                    readonly property real fit: Math.max(0, Math.min(implicitWidth, avail - Math.min(
                                                                         progress.implicitWidth, avail / 2)))
                    Layout.preferredWidth: fit
                    Layout.minimumWidth: fit
                    Layout.maximumWidth: fit
                    Layout.minimumHeight: 44
                    title: TutorialController.texts.skipAll
                    pointSize: Theme.scaledPt(15)
                    onClicked: TutorialController.hide()
                }
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 20
            }

            ShellMark {
                side: 72
                cornerRadius: 18
            }

            SymbolIcon {
                Layout.topMargin: 22
                name: TutorialController.introIcon
                color: Theme.accent
                size: Theme.font(22)
                bold: true
                Accessible.ignored: true
            }

            PlainText {
                objectName: "tutorialIntroTitle"
                Layout.fillWidth: true
                Layout.topMargin: 10
                text: TutorialController.introTitle
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(30)
                font.weight: Font.ExtraBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            PlainText {
                id: introText
                objectName: "tutorialIntroText"
                Layout.fillWidth: true
                Layout.topMargin: 10
                text: TutorialController.introText
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(16)
                wrapMode: Text.Wrap
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 20
            }
        }
    }

    FontMetrics {
        id: introLine
        font: introText.font
    }

    // More text below: the last shown lines fade out instead of ending cut at the edge. The
    // fade is two lines tall and all but opaque over the lower one, so a line the edge slices
    // through never shows its cut glyphs.
    Rectangle {
        objectName: "tutorialIntroFade"
        visible: flick.interactive && !flick.atYEnd
        anchors {
            left: flick.left
            right: flick.right
            bottom: flick.bottom
        }
        height: Math.ceil(2 * introLine.lineSpacing)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Theme.alpha(Theme.background, 0)
            }
            GradientStop {
                position: 0.5
                color: Theme.alpha(Theme.background, 0.85)
            }
            GradientStop {
                position: 1
                color: Theme.background
            }
        }
    }

    ColumnLayout {
        id: footer
        width: column.width
        anchors {
            horizontalCenter: parent.horizontalCenter
            bottom: parent.bottom
            bottomMargin: 16
        }
        spacing: 0

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Accessible.ignored: true

            Repeater {
                model: TutorialController.introCount
                delegate: Rectangle {
                    required property int index
                    readonly property bool current: index === intro.card
                    width: current ? 22 : 8
                    height: 8
                    radius: 4
                    color: current ? Theme.accent : Theme.alpha(Theme.muted, 0.4)
                }
            }
        }

        // The main button keeps room for its whole title; the skip button wraps instead.
        Item {
            id: buttons
            Layout.fillWidth: true
            Layout.topMargin: 18
            implicitHeight: Math.max(52, skipSection.implicitHeight)

            TextMetrics {
                id: nextTitle
                font.pointSize: Theme.scaledPt(17)
                font.weight: Font.Bold
                text: TutorialController.introPrimaryTitle
            }

            TextMetrics {
                id: skipTitle
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                text: TutorialController.texts.skipSection
            }

            TutorialTextButton {
                id: skipSection
                objectName: "tutorialIntroSkipSection"
                width: Math.max(0, Math.min(skipTitle.advanceWidth + 12, buttons.width - 10
                                            - Math.min(nextTitle.advanceWidth + 28, buttons.width / 2)))
                height: parent.height
                title: TutorialController.texts.skipSection
                pointSize: Theme.scaledPt(15)
                onClicked: TutorialController.skipSection()
            }

            TutorialPrimaryButton {
                id: introNext
                objectName: "tutorialIntroNext"
                x: skipSection.width + 10
                width: buttons.width - x
                height: 52
                anchors.verticalCenter: parent.verticalCenter
                radius: 16
                title: TutorialController.introPrimaryTitle
                pointSize: Theme.scaledPt(17)
                onClicked: TutorialController.nextIntroCard()
            }
        }
    }
}

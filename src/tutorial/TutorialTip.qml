import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The step card: progress, the step's title and text, the note when its element is not on
// screen, the chart button when the step offers it, and the tour's buttons. The arrow points at
// the spotlight from the card's top or bottom edge; where it sits comes from the placement.
Item {
    id: tip

    // The coach's placement of the current step (TutorialController.placement).
    property var placement
    // The tour's main button, where the focus starts on the card.
    readonly property alias nextButton: nextButton

    // True while the window's focus is on the card or inside it.
    function focusInside() {
        for (let p = tip.Window.activeFocusItem; p; p = p.parent) {
            if (p === tip)
                return true;
        }
        return false;
    }

    implicitHeight: content.implicitHeight + 18
    objectName: "tutorialTip"

    Accessible.role: Accessible.Dialog
    Accessible.name: TutorialController.stepTitle

    SoftShadow {
        x: -margin
        y: -margin + 8
        width: tip.width + 2 * margin
        height: tip.height + 2 * margin
        color: Qt.rgba(0, 0, 0, 0.4)
        radius: 16
        cornerRadius: 18
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.card
        border.width: 1
        border.color: Theme.alpha(Theme.accent, 0.35)
    }

    // The arrow: a turned square of the card's colour whose centre lies on the card's edge.
    Rectangle {
        visible: tip.placement.arrow !== TutorialController.ArrowNone
        x: tip.placement.arrowOffset
        y: tip.placement.arrow === TutorialController.ArrowUp ? -7 : tip.height - 7
        width: 14
        height: 14
        rotation: 45
        color: Theme.card
        antialiasing: true
        Accessible.ignored: true
    }

    ColumnLayout {
        id: content
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: 14
            rightMargin: 14
            topMargin: 8
        }
        spacing: 0

        // Both texts stay whole: when the row is short of room the progress keeps its own width
        // (at most half the row) and the skip button wraps; past that the progress wraps too.
        // A plain item, not a row layout: the widths follow the column's width and the texts'
        // natural widths only, so the wrapped height never comes back into a width.
        Item {
            id: header
            readonly property real spacing: 8
            Layout.fillWidth: true
            implicitHeight: Math.max(progress.implicitHeight, skipAll.height)

            TextMetrics {
                id: progressNatural
                font: progress.font
                text: progress.text
            }

            PlainText {
                id: progress
                objectName: "tutorialProgress"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, header.width - skipAll.width - header.spacing)
                text: TutorialController.progressLabel
                color: Theme.accent
                font.pointSize: Theme.scaledPt(12.5)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.name: TutorialController.progressAccessibleLabel
            }

            TutorialTextButton {
                id: skipAll
                objectName: "tutorialSkipAll"
                readonly property real avail: header.width - header.spacing
                anchors {
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                width: Math.max(0, Math.min(implicitWidth, avail - Math.min(
                                                progressNatural.advanceWidth, avail / 2)))
                height: Math.max(32, implicitHeight)
                title: TutorialController.texts.skipAll
                textColor: Theme.muted
                pointSize: Theme.scaledPt(12.5)
                onClicked: TutorialController.hide()
            }
        }

        PlainText {
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            text: TutorialController.stepTitle
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(17)
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        PlainText {
            Layout.fillWidth: true
            text: TutorialController.stepText
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13.5)
            wrapMode: Text.Wrap
        }

        PlainText {
            objectName: "tutorialMissing"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: text !== ""
            text: tip.placement.note
            color: Theme.muted
            font.pointSize: Theme.scaledPt(13)
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }

        KitButton {
            objectName: "tutorialOpenChart"
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.preferredHeight: 38
            visible: TutorialController.stepOffersChart
            radius: 12
            color: Theme.raised

            Accessible.name: TutorialController.texts.openChart
            onClicked: TutorialController.requestOpenChart()
            Accessible.description: TutorialController.texts.openChartHint

            Row {
                anchors.centerIn: parent
                spacing: 6

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.up.left.and.arrow.down.right"
                    color: Theme.highlight
                    size: Theme.font(13)
                    bold: true
                }

                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: TutorialController.texts.openChart
                    color: Theme.highlight
                    font.pointSize: Theme.scaledPt(14)
                    font.weight: Font.DemiBold
                }
            }
        }

        // Placed by hand for the same reason as the header: the skip button's wrapped height
        // must not come back into the widths.
        Item {
            id: buttons
            readonly property real spacing: 10
            readonly property real nextMinimum: Math.min(nextTitle.advanceWidth + 28, width / 2)
            Layout.fillWidth: true
            Layout.topMargin: 10
            implicitHeight: Math.max(nextButton.height, skipSection.height)

            // The main button keeps room for its whole title; the skip button wraps instead.
            TextMetrics {
                id: nextTitle
                font.pointSize: Theme.scaledPt(16)
                font.weight: Font.Bold
                text: TutorialController.nextButtonTitle
            }

            TutorialTextButton {
                id: skipSection
                objectName: "tutorialSkipSection"
                anchors {
                    left: parent.left
                    verticalCenter: parent.verticalCenter
                }
                width: Math.max(0, Math.min(implicitWidth, buttons.width - buttons.nextMinimum
                                            - buttons.spacing))
                height: Math.max(44, implicitHeight)
                title: TutorialController.texts.skipSection
                textColor: Theme.textSecondary
                pointSize: Theme.scaledPt(14)
                onClicked: TutorialController.skipSection()
            }

            TutorialPrimaryButton {
                id: nextButton
                objectName: "tutorialNext"
                anchors {
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                width: Math.max(0, buttons.width - skipSection.width - buttons.spacing)
                height: 44
                radius: 14
                title: TutorialController.nextButtonTitle
                pointSize: Theme.scaledPt(16)
                onClicked: TutorialController.next()
            }
        }
    }
}

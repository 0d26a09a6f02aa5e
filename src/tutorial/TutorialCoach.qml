import QtQuick
import QtQuick.Shapes
import Quillowmarsten

// The coach over a step: the whole window dimmed except a rounded hole around the step's
// element, an accent ring around the hole, and the step card beside it. The hole and the card
// appear once the step has settled (the tab switch and the scroll come first). Every touch
// stays on the tour's layer: the screens below, the spotlighted element included, get none.
Item {
    id: coach
    objectName: "tutorialCoach"

    // The step's spotlight, card and arrow from the reported frames; read again with every
    // frame change, step change, resize and card measurement. The coach covers the window,
    // whose safe area is all of it on the desktop.
    // The frames' revision and the step go in as arguments: a bare read of them as a statement
    // of its own need not be kept, and the spot would then stay where the scroll found it.
    readonly property var placement: placementAt(TutorialFrames.revision, TutorialController.stepKey,
                                                 width, height, card.implicitHeight)

    function placementAt(revision, step, w, h, cardHeight) {
        return TutorialController.placement(Qt.rect(0, 0, w, h), w, cardHeight);
    }

    // Assistive technologies stay inside the coach: the dim and the ring are hidden, so only
    // the card is reachable (the tab container hides the tabs below).
    Accessible.role: Accessible.Dialog
    Accessible.name: TutorialController.progressAccessibleLabel

    TutorialSettle {
        id: settle
        stepKey: TutorialController.stepKey
        reduceMotion: ReduceMotion.enabled
        announceSource: card
    }

    TutorialSpotlight {
        id: spotlight
        size: Qt.size(coach.width, coach.height)
        hole: coach.placement.spot
        showHole: settle.settled && coach.placement.hasSpot
    }

    Shape {
        anchors.fill: parent
        antialiasing: true
        Accessible.ignored: true

        ShapePath {
            fillRule: ShapePath.OddEvenFill
            fillColor: Qt.rgba(0, 0, 0, Theme.light ? 0.45 : 0.68)
            strokeColor: "transparent"
            strokeWidth: 0

            PathSvg {
                path: spotlight.path
            }
        }
    }

    Rectangle {
        objectName: "tutorialRing"
        visible: spotlight.hasHole
        x: spotlight.hole.x
        y: spotlight.hole.y
        width: spotlight.hole.width
        height: spotlight.hole.height
        radius: 16
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
        antialiasing: true
        Accessible.ignored: true
    }

    TutorialTip {
        id: card
        placement: coach.placement
        x: coach.placement.cardX
        y: coach.placement.tipY
        width: coach.placement.cardWidth
        height: implicitHeight
        visible: opacity > 0
        opacity: settle.settled ? 1 : 0
        // The card takes the focus on «Далее» as it shows, unless the keyboard is already in it.
        onVisibleChanged: if (visible && !card.focusInside())
                              Kit.giveFocus(card.nextButton)

        Behavior on opacity {
            enabled: !settle.reduceMotion
            NumberAnimation {
                duration: 250
                easing.type: Easing.InOutQuad
            }
        }
    }
}

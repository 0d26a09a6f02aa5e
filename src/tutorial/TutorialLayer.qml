import QtQuick
import Quillowmarsten

// The tour over the tabs and their bar: the intro card, the section list or the coach, by the
// tour's screen; nothing while it is hidden. On appearing and on every change of the screen it
// moves the app to the step's tab (the controller's follow-step). While it shows anything it is
// modal for assistive technologies: the tabs and their bar beneath are silent.
AccessibleLayer {
    id: layer
    objectName: "tutorialLayer"

    readonly property bool showing: TutorialController.screen !== TutorialController.Hidden

    visible: showing
    modal: showing
    Accessible.role: Accessible.Pane
    Accessible.name: TutorialController.texts.tour

    // The screens' pointer handlers still see a press that an item of the tour accepted, and a
    // tap handler there would fire under the dim (a card's tap opening another tab mid-step).
    // An exclusive grab taken here, beneath the tour's own items, keeps those taps from firing.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
    }

    Loader {
        anchors.fill: parent
        active: layer.showing
        sourceComponent: {
            switch (TutorialController.screen) {
            case TutorialController.Intro:
                return introCard;
            case TutorialController.List:
                return sectionList;
            case TutorialController.Step:
                return coach;
            default:
                return null;
            }
        }
    }

    Component {
        id: introCard
        TutorialIntroCard {}
    }
    Component {
        id: sectionList
        TutorialSectionList {}
    }
    Component {
        id: coach
        TutorialCoach {}
    }

    Connections {
        target: TutorialController
        function onMachineChanged() {
            TutorialController.followStep();
        }
    }

    Component.onCompleted: TutorialController.followStep()
}

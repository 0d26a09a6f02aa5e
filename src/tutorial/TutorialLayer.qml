import QtQuick
import Quillowmarsten

// The tour over the tabs and their bar: the intro card, the section list or the coach, by the
// tour's screen; nothing while it is hidden. On appearing and on every change of the screen it
// moves the app to the step's tab (the controller's follow-step). While it shows anything it is
// a modal layer: the tabs and their bar beneath take no touch, no key and are silent for
// assistive technologies. Escape leaves the tour as the intro's skip-everything button does (the
// list opened from the settings goes back there).
ModalLayer {
    id: layer
    objectName: "tutorialLayer"

    readonly property bool showing: TutorialController.screen !== TutorialController.Hidden

    visible: showing
    modal: showing
    Accessible.role: Accessible.Pane
    Accessible.name: TutorialController.texts.tour

    onEscaped: {
        if (TutorialController.screen === TutorialController.List && TutorialController.listFromSettings)
            TutorialController.backToSettings();
        else
            TutorialController.hide();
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
        // Over, the tour leaves the keyboard on the first control of the page it showed last,
        // not on what held the focus before it (a control of another tab, or far up the page).
        function onLeftForPage() {
            Kit.focusPage(layer);
        }
    }

    Component.onCompleted: TutorialController.followStep()
}

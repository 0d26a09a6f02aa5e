import QtQuick
import QtQuick.Controls
import Quillowmarsten

// What fills the window, back to front: the theme's background, the routed screen, the
// splash and the lock cover.
Item {
    id: root

    readonly property bool covered: App.lock.covered
    readonly property bool splashOver: App.root.splashAllowed && App.splash.shown

    Component.onCompleted: App.rootAppeared()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Loader {
        id: routed
        objectName: "routed"
        anchors.fill: parent
        // Until the keychain has been read the route would not know about the token.
        active: App.ready
        // What lies under the splash or the lock cover takes no input; both are modal layers, so
        // a reader does not meet it either. The loader itself stays out of the tree: as a focus
        // scope it would report focused beside the control that has the focus.
        enabled: !root.covered && !root.splashOver
        sourceComponent: [onboarding, accessDenied, tabs][App.root.screen]
    }

    Component {
        id: onboarding
        OnboardingView {}
    }
    Component {
        id: accessDenied
        AccessDeniedView {}
    }
    Component {
        id: tabs
        MainTabs {}
    }

    Item {
        anchors.fill: parent
        visible: App.root.splashAllowed
        enabled: !root.covered

        SplashOverlay {
            anchors.fill: parent
        }
    }

    LockCover {
        anchors.fill: parent
        lock: App.lock
        visible: App.lock.covered
    }

    // The sheets live in the window's popup layer, drawn over everything, the cover included:
    // while the cover hides the data that layer is hidden with it, and a sheet open at the
    // time is there again once the lock lifts.
    Binding {
        target: root.Overlay.overlay
        property: "visible"
        value: !root.covered
        when: root.Overlay.overlay !== null
    }
}

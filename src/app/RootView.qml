import QtQuick
import Quillowmarsten

// What fills the window, back to front: the theme's background, the routed screen, the
// splash and the lock cover.
Item {
    id: root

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

        SplashOverlay {
            anchors.fill: parent
        }
    }

    LockCover {
        anchors.fill: parent
        lock: App.lock
        visible: App.lock.covered
    }
}

import QtQuick
import Quillowmarsten

// A banner that opens something: while `tappable` it shows the chevron and a tap anywhere on it
// reports `tapped`; otherwise it is plain content, read as its text.
Item {
    id: card
    property string icon
    property string title
    // A text, or undefined for none.
    property var sub: undefined
    property int tone: Tone.Mute
    property bool tappable: true
    // Names of the banner and of the button over it, for the screen's tests and tools.
    property string bannerName
    property string buttonName
    signal tapped()

    implicitWidth: banner.implicitWidth
    implicitHeight: banner.implicitHeight

    Banner {
        id: banner
        objectName: card.bannerName
        anchors.fill: parent
        icon: card.icon
        title: card.title
        sub: card.sub
        tone: card.tone
        chevron: card.tappable
        // The button over it names it while there is one.
        Accessible.ignored: card.tappable
    }

    // Over the banner, which shows through it, so the press dims the whole banner.
    KitButton {
        objectName: card.buttonName
        anchors.fill: parent
        visible: card.tappable
        radius: banner.radius
        Accessible.name: card.title
        Accessible.description: card.sub !== undefined && card.sub !== null ? card.sub : ""
        onClicked: card.tapped()
    }
}

import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A tinted message row: icon, title, an optional explanation and, for a link, a chevron.
// The banner has no action: one that opens something is a TapBanner.
Rectangle {
    id: banner
    property string icon
    property string title
    // A text, or undefined for none.
    property var sub: undefined
    property int tone: Tone.Mute
    property bool chevron: false
    readonly property color ink: Theme.tone(tone)

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 24
    radius: 16
    color: Theme.toneTint(tone)

    Accessible.role: Accessible.StaticText
    Accessible.name: title
    Accessible.description: sub !== undefined && sub !== null ? sub : ""

    RowLayout {
        id: row
        x: 14
        y: 12
        width: banner.width - 28
        spacing: 10

        SymbolIcon {
            name: banner.icon
            color: banner.ink
            size: Theme.font(19)
            bold: true
        }

        Column {
            Layout.fillWidth: true
            spacing: 2

            PlainText {
                width: parent.width
                text: Kit.keepTogether(banner.title)
                color: banner.ink
                font.pointSize: Theme.scaledPt(14)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            PlainText {
                visible: banner.sub !== undefined && banner.sub !== null
                width: parent.width
                text: visible ? Kit.keepTogether(banner.sub) : ""
                color: Theme.alpha(banner.ink, Kit.bannerSubOpacity(Theme.current))
                font.pointSize: Theme.scaledPt(12.5)
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
        }

        SymbolIcon {
            visible: banner.chevron
            name: "chevron.right"
            color: banner.ink
            size: Theme.font(13)
            bold: true
        }
    }
}

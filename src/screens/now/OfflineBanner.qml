import QtQuick
import Quillowmarsten

// The dashboard cannot be reached: the last data stay on screen, dimmed, under this banner.
// As wide as its content needs, up to the width it is offered.
Rectangle {
    id: banner
    objectName: "nowOfflineBanner"
    property string title
    property string text
    property real maxWidth: 300
    // As drawn: with the no-break spaces Russian needs.
    readonly property string shownText: Kit.keepTogether(text)

    implicitWidth: Math.min(maxWidth, row.implicitWidth + 28)
    implicitHeight: row.implicitHeight + 28
    width: implicitWidth
    radius: 16
    color: Theme.toneTint(Tone.Neg)

    Accessible.role: Accessible.StaticText
    Accessible.name: title + ". " + text

    Row {
        id: row
        x: 14
        y: 14
        spacing: 10

        SymbolIcon {
            id: icon
            name: "wifi.slash"
            color: Theme.negative
            size: Theme.font(17)
            bold: true
        }

        Column {
            spacing: 2
            width: Math.min(Math.max(titleText.implicitWidth, bodyNatural.implicitWidth),
                            banner.maxWidth - 28 - icon.width - 10)

            // The body unwrapped, laid out as it is drawn: its widest line decides the natural
            // width (font metrics measured apart fell short by a fraction and broke a last word).
            PlainText {
                id: bodyNatural
                visible: false
                text: bodyText.text
                font: bodyText.font
            }

            PlainText {
                id: titleText
                width: parent.width
                text: Kit.keepTogether(banner.title)
                color: Theme.negative
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
                wrapMode: Text.Wrap
            }

            PlainText {
                id: bodyText
                objectName: "nowOfflineBannerText"
                width: parent.width
                text: banner.shownText
                color: Theme.alpha(Theme.negative, 0.85)
                font.pointSize: Theme.scaledPt(13)
                wrapMode: Text.Wrap
            }
        }
    }
}

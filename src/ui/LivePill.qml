import QtQuick
import Quillowmarsten

// How fresh the dashboard data are: a dot and the age (or the link state) in the tone.
Rectangle {
    id: pill
    objectName: "livePill"
    readonly property color ink: Theme.tone(live.tone)
    // False where the pill sits in an arrangement that is not shown: it then stops ticking.
    property bool shown: true

    implicitWidth: content.implicitWidth + 22
    implicitHeight: 30
    radius: height / 2
    color: Theme.toneTint(live.tone)

    Accessible.role: Accessible.StaticText
    Accessible.name: live.accessibilityLabel

    LivePillModel {
        id: live
        store: DashboardStore
        // A hidden tab's layer is disabled: its pill waits there instead of ticking.
        active: pill.enabled && pill.shown
    }

    // The font's figures are proportional: the age keeps the room of its widest figures, so the
    // pill, and the header laid out around it, keeps its width from one second to the next.
    FontMetrics {
        id: figures
        font: label.font
    }
    readonly property string widestFigure: {
        figures.font; // measured again when the text size changes
        let widest = "0";
        let most = 0;
        for (const figure of "0123456789") {
            const advance = figures.advanceWidth(figure);
            if (advance > most) {
                most = advance;
                widest = figure;
            }
        }
        return widest;
    }
    // The age with its figures widened: it keeps its value from one second to the next, so the
    // text is measured again only when its form changes (9 to 10 seconds), not every second.
    readonly property string textShape: live.text.replace(/[0-9]/g, pill.widestFigure)
    readonly property real shapeRoom: Math.ceil(figures.advanceWidth(pill.textShape))
    readonly property real textRoom: Math.max(label.implicitWidth, pill.shapeRoom)
    // The pill's width when it shows an age of up to three figures and its unit (about a
    // figure's width): the room a row keeps for it whatever the link's state.
    readonly property real ageRoom: 8 + 6 + 22
                                    + Math.ceil(figures.advanceWidth(pill.widestFigure.repeat(4)))

    // Placed by hand, not by a Row: a positioner sets its size while the frame lays out, and
    // the header's layout around the pill would then ask for a second, empty frame every time
    // the age changes.
    Item {
        id: content
        anchors.centerIn: parent
        implicitWidth: label.x + pill.textRoom
        implicitHeight: Math.max(8, label.implicitHeight)
        width: implicitWidth
        height: implicitHeight

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: pill.ink
        }

        PlainText {
            id: label
            objectName: "livePillText"
            x: 8 + 6
            anchors.verticalCenter: parent.verticalCenter
            text: live.text
            color: pill.ink
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            maximumLineCount: 1
        }
    }
}

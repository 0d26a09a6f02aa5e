import QtQuick
import Quillowmarsten

// A 52 × 46 sample of one theme, drawn in that theme's own colours whatever theme is current.
Item {
    id: swatch
    // A SettingsView::ThemeRow.
    property var row

    implicitWidth: 52
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: swatch.row.page
    }

    Rectangle {
        x: 6
        y: 20
        width: 40
        height: 20
        radius: 5
        color: swatch.row.card
    }

    Rectangle {
        x: 6
        y: 8
        width: 22
        height: 5
        radius: 2.5
        color: swatch.row.accent
    }

    Repeater {
        model: [swatch.row.positive, swatch.row.negative, swatch.row.blue]
        delegate: Rectangle {
            required property int index
            required property color modelData
            x: 12 + 10 * index
            y: 27
            width: 7
            height: 7
            radius: 3.5
            color: modelData
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: swatch.row.border
    }
}

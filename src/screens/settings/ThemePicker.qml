pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The four themes, each with its swatch, name, description and selection mark. A tap reports
// the row's theme; the list itself follows the current theme.
Rectangle {
    id: picker
    // The list model of SettingsView::ThemeRow values (`row`), in order.
    property var rows
    signal chosen(string raw)

    implicitHeight: list.implicitHeight + 4
    radius: 16
    color: Theme.raised

    Column {
        id: list
        x: 16
        y: 2
        width: picker.width - 32

        Repeater {
            model: picker.rows
            delegate: KitButton {
                id: themeRow
                required property var row
                objectName: "themeRow" + row.raw
                width: list.width
                height: line.implicitHeight + 20

                Accessible.name: row.accessibleName
                checked: row.selected

                RowLayout {
                    id: line
                    y: 10
                    width: parent.width
                    spacing: 14

                    ThemeSwatch {
                        row: themeRow.row
                    }

                    Column {
                        Layout.fillWidth: true
                        spacing: 2

                        PlainText {
                            width: parent.width
                            text: themeRow.row.name
                            color: Theme.textPrimary
                            font.pointSize: Theme.scaledPt(16)
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                        }

                        PlainText {
                            width: parent.width
                            text: themeRow.row.description
                            color: Theme.textSecondary
                            font.pointSize: Theme.scaledPt(12.5)
                            wrapMode: Text.Wrap
                        }
                    }

                    SymbolIcon {
                        objectName: "themeMark"
                        Layout.leftMargin: 4
                        name: themeRow.row.selected ? "checkmark.circle.fill" : "circle"
                        color: themeRow.row.selected ? Theme.accent : Theme.muted
                        size: Theme.font(20)
                    }
                }

                onClicked: picker.chosen(themeRow.row.raw)

                Hairline {
                    visible: themeRow.row.divider
                    anchors.bottom: parent.bottom
                    x: 70
                    width: parent.width - 70
                }
            }
        }
    }
}

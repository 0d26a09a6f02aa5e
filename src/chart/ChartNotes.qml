import QtQuick
import Quillowmarsten

// The lower pane's note under the plot, when the chosen pane cannot be shown.
Item {
    id: notes
    property string text
    // Keeps its one line's height while there is no note, so what holds it keeps its height.
    property bool keepsHeight: false
    visible: text !== ""
    implicitHeight: visible && (text !== "" || keepsHeight) ? note.implicitHeight + 8 : 0

    ChartPanelNote {
        id: note
        objectName: "chartNote"
        x: 14
        y: 8
        width: notes.width - 28
        text: notes.text
    }
}

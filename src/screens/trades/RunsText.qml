import QtQuick
import Quillowmarsten

// One line of text made of runs from C++ (text, role, value, bold), each coloured by the theme:
// roles 0 primary, 1 secondary, 2 muted, 3 the P&L colour of the run's value.
Text {
    id: line
    property var runs: []

    function ink(run) {
        switch (run.role) {
        case 0:
            return Theme.textPrimary;
        case 1:
            return Theme.textSecondary;
        case 2:
            return Theme.muted;
        default:
            return Theme.pnl(run.value);
        }
    }
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    textFormat: Text.StyledText
    text: runs.map(run => "<font color=\"" + ink(run) + "\">" + (run.bold ? "<b>" : "")
                   + escaped(run.text) + (run.bold ? "</b>" : "") + "</font>").join("")
    color: Theme.textPrimary
}

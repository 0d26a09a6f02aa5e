import QtQuick
import Quillowmarsten

// One line of text made of runs from C++ (a TextRuns value), each in its theme colour: the
// styled text comes from C++ and follows a theme change.
PlainText {
    id: line
    property var runs

    textFormat: Text.StyledText
    text: runs ? runs.markup(Theme.raw) : ""
    color: Theme.textPrimary
}

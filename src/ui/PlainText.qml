import QtQuick

// The kit's text: shown exactly as given. Qt reads a text that merely looks like markup as
// rich text, so a server string could fetch an image over the network, draw a local file or
// fake the layout; every text that can hold dashboard data is this component.
Text {
    textFormat: Text.PlainText
}

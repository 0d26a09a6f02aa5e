import QtQuick
import Quillowmarsten

// One line about the lower pane (what it hides or why it is empty).
PlainText {
    color: Theme.muted
    font.pointSize: Theme.scaledPt(10.5)
    maximumLineCount: 1
    fontSizeMode: Text.HorizontalFit
    minimumPointSize: Theme.scaledPt(10.5) * 0.85
    elide: Text.ElideRight
}

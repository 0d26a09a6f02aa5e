import QtQuick
import Quillowmarsten

// The trade scale of the position cards and trade views, read aloud as one element.
StopTargetBarView {
    theme: Theme.current
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibilityText
}

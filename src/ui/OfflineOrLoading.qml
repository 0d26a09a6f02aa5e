import QtQuick
import Quillowmarsten

// Stand-in for the shared placeholder until it lands.
Column {
    topPadding: 80
    bottomPadding: 80
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Загружаю данные…"
        color: Theme.textSecondary
    }
}

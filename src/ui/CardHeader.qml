import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A card's title row: the title in capitals, a flexible gap, the trailing view; 8 below.
Item {
    id: header
    property string title
    default property alias trailing: trailingBox.data

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 8

    RowLayout {
        id: row
        width: parent.width
        spacing: 8

        Text {
            objectName: "cardHeaderTitle"
            text: Kit.capitals(header.title)
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            font.letterSpacing: 0.5
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
            Layout.fillWidth: true
            // The spacer between them keeps at least 8, on top of the row's spacing on
            // either side of it.
            Layout.rightMargin: 16
        }

        Item {
            id: trailingBox
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}

import QtQuick
import Quillowmarsten

// In place of the plot while there are no bars: why, and the bot's levels in words.
Item {
    id: placeholder
    // A ChartStatus::Placeholder.
    property var view

    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 16
        y: 24
        width: placeholder.width - 32
        spacing: 8

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "chart.bar.xaxis"
            color: Theme.muted
            size: 26
            width: 26
            height: 26
        }
        PlainText {
            objectName: "chartPlaceholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.view ? placeholder.view.title : ""
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(15)
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        PlainText {
            objectName: "chartPlaceholderDetail"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.view ? placeholder.view.detail : ""
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12.5)
            wrapMode: Text.Wrap
        }
        Item {
            visible: placeholder.view ? placeholder.view.levels !== "" : false
            width: parent.width
            height: levelsText.implicitHeight + 4

            PlainText {
                id: levelsText
                y: 4
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: placeholder.view ? placeholder.view.levels : ""
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(12)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
        PlainText {
            visible: text !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.view ? placeholder.view.trendNote : ""
            color: Theme.muted
            font.pointSize: Theme.scaledPt(11.5)
            wrapMode: Text.Wrap
        }
    }
}

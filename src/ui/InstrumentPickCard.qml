pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// In place of the chart while both instruments are chosen: the chart needs one, and the two
// buttons switch the store to it.
Card {
    id: pick
    objectName: "instrumentPickCard"
    padding: 16

    InstrumentViewModel {
        id: views
        store: DashboardStore
    }

    CardHeader {
        width: parent.width
        title: views.pickTitle

        MoreLabel {
            text: ""
            chevron: false
        }
    }

    PlainText {
        width: parent.width
        topPadding: 6
        bottomPadding: 6
        horizontalAlignment: Text.AlignHCenter
        text: views.pickMessage
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(14)
        wrapMode: Text.Wrap
    }

    Row {
        width: parent.width
        topPadding: 4
        spacing: 12

        Repeater {
            model: views.pickChoices
            delegate: KitButton {
                id: button
                required property string modelData
                objectName: "pick" + modelData
                width: (parent.width - 12) / 2
                height: 40
                radius: 10
                color: Theme.raised

                Accessible.name: views.title(modelData)
                onClicked: views.choose(button.modelData)

                PlainText {
                    anchors.centerIn: parent
                    text: views.title(button.modelData)
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(15)
                    font.bold: true
                }
            }
        }
    }
}

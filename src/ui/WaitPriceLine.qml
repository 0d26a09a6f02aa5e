import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The pending-entry wait line: the level, the current price, the distance between them and a
// small track, or a single row when only one price is known; nothing without a line. The
// inputs are the fields of the wait state; absent values are undefined.
Item {
    id: waitLine
    property alias title: wl.title
    property alias wait: wl.wait
    property alias now: wl.now
    property alias delta: wl.delta
    property alias priceAge: wl.priceAge
    property alias stale: wl.stale
    property alias line: wl.line
    property alias lineShort: wl.lineShort
    property alias accessibility: wl.accessibility
    readonly property alias model: wl

    visible: wl.form !== WaitPriceLineModel.Hidden
    implicitWidth: 300
    implicitHeight: visible ? 8 + (wl.form === WaitPriceLineModel.Full
                                   ? full.implicitHeight : single.implicitHeight) : 0

    // One element read aloud; the texts inside are not read one by one.
    Accessible.role: Accessible.StaticText
    Accessible.name: wl.accessibility

    WaitPriceLineModel {
        id: wl
    }

    Row {
        id: single
        objectName: "waitSingleRow"
        y: 8
        width: waitLine.width
        spacing: 8
        visible: wl.form === WaitPriceLineModel.NowOnly || wl.form === WaitPriceLineModel.WaitOnly

        Text {
            Accessible.ignored: true
            id: singleText
            text: wl.singleText
            color: wl.singleColor
            font.pointSize: Theme.scaledPt(15)
        }

        Text {
            Accessible.ignored: true
            visible: wl.staleNote
            anchors.baseline: singleText.baseline
            text: wl.staleText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
        }
    }

    Column {
        id: full
        objectName: "waitFull"
        y: 8
        width: waitLine.width
        spacing: 8
        visible: wl.form === WaitPriceLineModel.Full

        Column {
            width: parent.width
            spacing: 2

            RowLayout {
                width: parent.width

                Text {
                    Accessible.ignored: true
                    text: wl.waitCaption
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(12)
                }

                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 8
                }

                Text {
                    Accessible.ignored: true
                    text: wl.nowCaption
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(12)
                }
            }

            RowLayout {
                width: parent.width
                spacing: 8

                Text {
                    Accessible.ignored: true
                    id: waitValue
                    text: wl.waitText
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(17)
                    font.weight: Font.DemiBold
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                }

                Text {
                    Accessible.ignored: true
                    objectName: "waitChip"
                    visible: wl.hasChip
                    text: wl.chipText
                    color: wl.chipColor
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.7
                    elide: Text.ElideRight
                    Layout.alignment: Qt.AlignBaseline
                }

                Column {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2

                    Text {
                        Accessible.ignored: true
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: wl.nowText
                        color: wl.nowColor
                        font.pointSize: Theme.scaledPt(17)
                        font.weight: Font.DemiBold
                    }

                    Text {
                        Accessible.ignored: true
                        visible: wl.staleNote
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: wl.staleText
                        color: Theme.muted
                        font.pointSize: Theme.scaledPt(11.5)
                    }
                }
            }
        }

        WaitMiniTrackView {
            objectName: "waitTrack"
            width: parent.width
            wait: wl.waitValue
            now: wl.nowValue
            tone: wl.deltaTone
            stale: wl.stale
        }
    }
}

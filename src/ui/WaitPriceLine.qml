import QtQuick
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

        PlainText {
            Accessible.ignored: true
            id: singleText
            text: wl.singleText
            color: Theme.tone(wl.singleTone)
            font.pointSize: Theme.scaledPt(15)
        }

        PlainText {
            Accessible.ignored: true
            visible: wl.staleNote
            anchors.baseline: singleText.baseline
            text: wl.staleText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
        }
    }

    // Placed by hand, not by Columns and RowLayouts: a layout places its items while the frame
    // lays out, and each new distance or price then asked for a second frame. The level keeps
    // its own width, the distance chip follows it and gives way to the price, which takes what
    // is left on the right; the chip sits in the middle of the values' height.
    Item {
        id: full
        objectName: "waitFull"
        y: 8
        width: waitLine.width
        height: implicitHeight
        implicitHeight: track.y + track.height
        visible: wl.form === WaitPriceLineModel.Full

        PlainText {
            Accessible.ignored: true
            id: waitCaption
            // Whole pixels, as a layout sizes its items.
            width: Math.ceil(implicitWidth)
            text: wl.waitCaption
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(12)
        }

        PlainText {
            Accessible.ignored: true
            id: nowCaption
            x: full.width - width
            width: Math.ceil(implicitWidth)
            text: wl.nowCaption
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(12)
        }

        Item {
            id: values
            y: Math.max(waitCaption.height, nowCaption.height) + 2
            width: full.width
            height: Math.max(waitValue.height, chip.visible ? chip.height : 0, nowSide.height)

            PlainText {
                Accessible.ignored: true
                id: waitValue
                width: Math.min(Math.ceil(implicitWidth), values.width)
                text: wl.waitText
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(17)
                font.weight: Font.DemiBold
            }

            PlainText {
                Accessible.ignored: true
                id: chip
                objectName: "waitChip"
                visible: wl.hasChip
                x: waitValue.width + 8
                y: (values.height - height) / 2
                width: Math.max(0, Math.min(Math.ceil(implicitWidth),
                                            values.width - x - 8 - Math.ceil(nowSide.room)))
                height: implicitHeight
                text: wl.chipText
                color: Theme.tone(wl.chipTone)
                font.pointSize: Theme.scaledPt(13)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.7
                elide: Text.ElideRight
            }

            Item {
                id: nowSide
                // What the price and its note need, for the chip to leave them.
                readonly property real room: Math.max(nowValue.implicitWidth,
                                                      staleNote.visible ? staleNote.implicitWidth : 0)
                x: chip.visible ? chip.x + chip.width + 8 : waitValue.width + 8
                width: Math.max(0, values.width - x)
                height: staleNote.visible ? staleNote.y + staleNote.height : nowValue.height

                PlainText {
                    Accessible.ignored: true
                    id: nowValue
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: wl.nowText
                    color: Theme.tone(wl.nowTone)
                    font.pointSize: Theme.scaledPt(17)
                    font.weight: Font.DemiBold
                }

                PlainText {
                    Accessible.ignored: true
                    id: staleNote
                    visible: wl.staleNote
                    y: nowValue.height + 2
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: wl.staleText
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(11.5)
                }
            }
        }

        WaitMiniTrackView {
            id: track
            objectName: "waitTrack"
            y: values.y + values.height + 8
            width: full.width
            height: implicitHeight
            wait: wl.waitValue
            now: wl.nowValue
            tone: wl.deltaTone
            theme: Theme.current
            stale: wl.stale
        }
    }
}

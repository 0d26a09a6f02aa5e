import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The Now tab's header: the mark, the brand and the instrument line, the instrument switch and
// the live pill in one row when that fits, else the switch on a second row.
Item {
    id: header
    objectName: "nowHeader"
    property string brandTitle
    property string instrumentLine
    // The arrangement is chosen with the pill no wider than an age needs, so when the link drops
    // and the pill's text grows the switch keeps its row and the pill moves instead.
    readonly property real pillRoom: Math.min(pill.implicitWidth, pill.ageRoom)
    readonly property real titleRoomOne: 40 + 8 + brandMetrics.advanceWidth + 8 + 6
    readonly property bool oneRow: titleRoomOne + segmentOne.implicitWidth + 8 + pillRoom <= width
    // Where the pill sits: 0 at the end of the top row; 1 at the end of the switch's own row;
    // 2 under everything at the trailing edge. The brand title never gives way to it.
    readonly property int pillRow: {
        if (oneRow)
            return titleRoomOne + segmentOne.implicitWidth + 8 + pill.implicitWidth <= width ? 0
                                                                                               : 2;
        if (40 + 10 + brandMetrics.advanceWidth + 6 + pill.implicitWidth <= width)
            return 0;
        return segmentTwo.implicitWidth + 8 + pill.implicitWidth <= width ? 1 : 2;
    }
    readonly property real rowsHeight: oneRow ? rowOne.implicitHeight : twoRows.implicitHeight

    implicitHeight: rowsHeight + (pillRow === 2 ? 8 + pill.implicitHeight : 0)

    TextMetrics {
        id: brandMetrics
        font.pointSize: Theme.scaledPt(18)
        font.bold: true
        text: header.brandTitle
    }

    RowLayout {
        id: rowOne
        objectName: "nowHeaderOneRow"
        visible: header.oneRow
        width: header.width
        spacing: 8

        ShellMark {
            side: 40
            cornerRadius: 10
        }

        Column {
            Layout.fillWidth: true
            Layout.minimumWidth: brandMetrics.advanceWidth
            spacing: 1

            PlainText {
                objectName: "nowHeaderBrand"
                text: header.brandTitle
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(18)
                font.bold: true
                maximumLineCount: 1
            }

            Item {
                width: parent.width
                height: 17

                PlainText {
                    width: parent.width
                    text: header.instrumentLine
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(13)
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.85
                    elide: Text.ElideRight
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 6
        }

        InstrumentSegment {
            id: segmentOne
        }

        Item {
            id: slotOne
            visible: header.pillRow === 0
            implicitWidth: pill.implicitWidth
            implicitHeight: pill.implicitHeight
        }
    }

    Column {
        id: twoRows
        objectName: "nowHeaderTwoRows"
        visible: !header.oneRow
        width: header.width
        spacing: 8

        RowLayout {
            id: topRow
            width: parent.width
            spacing: 10

            ShellMark {
                side: 40
                cornerRadius: 10
            }

            Column {
                Layout.fillWidth: true
                spacing: 1

                PlainText {
                    objectName: "nowHeaderBrand"
                    width: parent.width
                    text: header.brandTitle
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(18)
                    font.bold: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                PlainText {
                    width: parent.width
                    text: header.instrumentLine
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(13)
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.85
                    elide: Text.ElideRight
                }
            }

            Item {
                id: slotTwo
                Layout.leftMargin: 6
                visible: header.pillRow === 0
                implicitWidth: pill.implicitWidth
                implicitHeight: pill.implicitHeight
            }
        }

        RowLayout {
            id: segmentRow
            width: parent.width
            spacing: 8

            InstrumentSegment {
                id: segmentTwo
            }

            Item {
                Layout.fillWidth: true
            }

            Item {
                id: slotSegment
                visible: header.pillRow === 1
                implicitWidth: pill.implicitWidth
                implicitHeight: pill.implicitHeight
            }
        }
    }

    // One pill for every arrangement, laid over the room its row keeps for it.
    LivePill {
        id: pill
        x: header.pillRow === 2 ? header.width - width
                                : header.pillRow === 1 ? slotSegment.x
                                                       : header.oneRow ? slotOne.x : slotTwo.x
        y: header.pillRow === 2 ? header.rowsHeight + 8
                                : header.pillRow === 1 ? segmentRow.y + slotSegment.y
                                                       : header.oneRow ? slotOne.y
                                                                       : topRow.y + slotTwo.y
        width: implicitWidth
        height: implicitHeight
    }
}

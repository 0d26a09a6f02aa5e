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
    readonly property bool oneRow: 40 + 8 + brandMetrics.advanceWidth + 8 + 6
                                   + segmentOne.implicitWidth + 8 + pillOne.implicitWidth
                                   <= width

    implicitHeight: oneRow ? rowOne.implicitHeight : twoRows.implicitHeight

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

        LivePill {
            id: pillOne
        }
    }

    Column {
        id: twoRows
        objectName: "nowHeaderTwoRows"
        visible: !header.oneRow
        width: header.width
        spacing: 8

        RowLayout {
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

            LivePill {
                Layout.leftMargin: 6
                shown: !header.oneRow
            }
        }

        InstrumentSegment {
        }
    }
}

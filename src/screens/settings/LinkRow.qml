import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The tab's one tappable row of a group, the whole width taking the tap: an optional symbol,
// the title with an optional line under it, an optional value, then a chevron for a row that
// opens something, or the symbol of what a tap does in place (a spinner while that runs); a
// hairline below unless `last`. A row with a value reads as a key and its value, laid out by the
// kit's key-value rule as in a KVRow; one without, as a title filling the row.
KitButton {
    id: row

    // The leading symbol; empty: none.
    property string symbol
    // A second line under the title.
    property string sub
    property string value
    property color valueColor: Theme.textPrimary
    // The symbol of what a tap does in place; empty: the chevron of a row that opens something.
    property string actionSymbol
    // What the tap started is running: a spinner stands in for its symbol.
    property bool busy: false
    property bool last: false

    readonly property bool keyed: value.length > 0
    // A row of two lines stands taller.
    readonly property real minimumHeight: sub.length > 0 ? 52 : 44
    readonly property real margins: sub.length > 0 ? 12 : 8
    // The kit's key-value rule, as in a KVRow; the gap holds the chevron too.
    readonly property real gap: 40
    readonly property bool stacked: keyed && Kit.keyAbove(width, keyWord.advanceWidth,
                                                          valueWord.advanceWidth, gap)

    spacing: 8
    implicitHeight: rows.implicitHeight
    Accessible.name: keyed ? text + ": " + value : text

    TextMetrics {
        id: keyMetrics
        font: titleText.font
        text: row.text
    }

    TextMetrics {
        id: valueMetrics
        font: valueText.font
        text: row.value
    }

    TextMetrics {
        id: keyWord
        font: titleText.font
        text: Kit.longestWord(row.text)
    }

    TextMetrics {
        id: valueWord
        font: valueText.font
        text: Kit.longestWord(row.value)
    }

    Column {
        id: rows
        width: row.width

        // The key above its value, where the two do not fit side by side.
        PlainText {
            visible: row.stacked
            width: row.width
            topPadding: 10
            text: row.text
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(15)
            wrapMode: Text.Wrap
        }

        Item {
            width: row.width
            height: Math.max(row.stacked ? 0 : row.minimumHeight,
                             line.implicitHeight + row.margins)

            RowLayout {
                id: line
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: row.spacing

                SymbolIcon {
                    visible: row.symbol.length > 0
                    Layout.preferredWidth: 22
                    name: row.symbol
                    color: Theme.accent
                    size: Theme.font(15)
                    bold: true
                }

                ColumnLayout {
                    id: titles
                    visible: !row.stacked
                    Layout.fillWidth: !row.keyed
                    Layout.maximumWidth: row.keyed
                                         ? Kit.keyRoom(line.width, keyMetrics.advanceWidth,
                                                       keyWord.advanceWidth,
                                                       valueMetrics.advanceWidth,
                                                       valueWord.advanceWidth, row.gap)
                                         : -1
                    spacing: 1
                    // A row that rests (its action running) shows it in its title.
                    opacity: row.enabled ? 1 : 0.5

                    PlainText {
                        id: titleText
                        Layout.fillWidth: true
                        text: row.text
                        color: row.keyed ? Theme.textSecondary : Theme.textPrimary
                        font.pointSize: Theme.scaledPt(15)
                        wrapMode: Text.Wrap
                    }

                    PlainText {
                        visible: row.sub.length > 0
                        Layout.fillWidth: true
                        text: row.sub
                        color: Theme.muted
                        font.pointSize: Theme.scaledPt(12)
                        wrapMode: Text.Wrap
                    }
                }

                Item {
                    visible: row.keyed
                    Layout.fillWidth: true
                }

                PlainText {
                    id: valueText
                    objectName: "linkValue"
                    visible: row.keyed
                    Layout.maximumWidth: Math.max(0, line.width - (titles.visible ? titles.width : 0)
                                                     - row.gap)
                    text: row.value
                    color: row.valueColor
                    font.pointSize: Theme.scaledPt(15)
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.WordWrap
                }

                ActivityIndicator {
                    objectName: "linkRowSpinner"
                    visible: row.busy
                    running: visible
                    size: Theme.font(15)
                }

                SymbolIcon {
                    visible: !row.busy
                    name: row.actionSymbol.length > 0 ? row.actionSymbol : "chevron.right"
                    color: row.actionSymbol.length > 0 ? Theme.accent : Theme.muted
                    size: Theme.font(row.actionSymbol.length > 0 ? 15 : 12)
                    bold: true
                }
            }
        }

        Hairline {
            visible: !row.last
            width: row.width
        }
    }
}

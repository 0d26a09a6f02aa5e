pragma ComponentBehavior: Bound

import QtQuick
import Quillowmarsten

// Chips for the bot's levels outside the price scale, nearest first; a tap brings that level
// onto the scale. Nothing when every level is in range. On one line of its own width: short of
// room (and only where `givesWay`) the farther chips go into the count chip «+N», then the
// chips' texts shrink (to 0.8), then the chips share the line by what each needs
// (`chipWidths`): distances go before any price is cut, and a price is cut only where the
// chips' prices cannot all stand whole, so no chip runs past the strip's edge. Its implicit
// width is the whole strip's: what holds it may give it less.
Item {
    id: strip
    // A ChartStatus::OffScaleStrip.
    property var view
    // Chips that do not stand whole in `room` go into «+N» (the full chart's strip row, whose
    // room the controls and the hint share). Otherwise both nearest levels keep their chips, so
    // each can still be tapped onto the scale, and «+N» counts only the levels beyond them.
    property bool givesWay: false
    signal tapped(string kind)

    // An int, so the chips are counted again only when their number changes.
    readonly property int chipCount: view ? view.chips.length : 0
    readonly property bool empty: chipCount === 0
    readonly property var blank: ({ kind: "", name: "", price: "", distance: "",
                                    accessibleName: "", colors: ["transparent", "transparent", "transparent",
                                              "transparent"] })
    readonly property real spacing: 6
    // The chips' widths at full size, read from their own measures so they do not follow the
    // shrinking.
    readonly property var naturalWidths: {
        let out = [];
        for (let i = 0; i < chips.count && placedChips >= 0; ++i) {
            const chip = chips.itemAt(i);
            out.push(chip ? chip.naturalWidth : 0);
        }
        return out;
    }
    // The count chip at full size; its figure is a single digit (five levels at most).
    readonly property real moreNatural: moreMetrics.advanceWidth + 14
    // The room the chips may take: the strip's width, or less where what holds the strip sizes
    // it to `shownNatural` within a room of its own.
    property real room: width
    // The level chips that stand; the rest are counted in «+N».
    readonly property int levels: !view ? 0 : givesWay ? view.fitCount(naturalWidths, moreNatural,
                                                                        spacing, room)
                                                        : chipCount
    // The count chip stands for the hidden levels and the chips left out for want of room.
    readonly property string countText: view ? view.moreFor(levels) : ""
    readonly property bool moreShown: countText !== ""
    // The width of what stands, and of everything, at full size.
    function naturalOf(count, counted) {
        let sum = counted ? moreNatural + spacing : 0;
        for (let i = 0; i < count && i < naturalWidths.length; ++i)
            sum += naturalWidths[i] + (i > 0 ? spacing : 0);
        return sum;
    }
    readonly property real natural: naturalOf(chipCount, view ? view.more !== "" : false)
    readonly property real shownNatural: naturalOf(levels, moreShown)
    readonly property real fit: shownNatural <= width || shownNatural <= 0
                                ? 1 : Math.max(0.8, width / shownNatural)
    // Each standing chip's width at the texts' present size, by what each needs whole and
    // without its distance.
    readonly property var widths: {
        let whole = [];
        let bare = [];
        for (let i = 0; i < levels && placedChips >= 0; ++i) {
            const chip = chips.itemAt(i);
            whole.push(chip ? chip.wholeWidth : 0);
            bare.push(chip ? chip.bareWidth : 0);
        }
        return view ? view.chipWidths(whole, bare, moreShown ? more.width : 0, spacing, width)
                    : [];
    }
    // Counts the chips as they come and go, so that the hand placement below sums them again.
    property int placedChips: 0

    // Where the chip numbered `n` starts: the chips before it side by side. `placed` is only read
    // so that a binding follows the chips coming and going.
    function chipX(n, placed) {
        let at = 0;
        for (let i = 0; i < n && placed >= 0; ++i) {
            const chip = chips.itemAt(i);
            if (chip)
                at += chip.width + spacing;
        }
        return at;
    }

    implicitWidth: natural
    implicitHeight: empty ? 0 : 24
    visible: !empty

    TextMetrics {
        id: moreMetrics
        font.pointSize: Theme.scaledPt(11)
        font.weight: Font.DemiBold
        text: "+0"
    }

    // Placed by hand, not by a Row: a positioner places its items while the frame lays out, and
    // a chip's new width would then ask for a second frame.
    Item {
        id: row
        height: 24

        // By count: the chips' distances change with every price, and a new list as the model
        // would build every chip again each second; the chips in place only take new texts.
        Repeater {
            id: chips
            model: strip.chipCount
            onItemAdded: strip.placedChips++
            onItemRemoved: strip.placedChips++
            delegate: KitButton {
                id: chip
                required property int index
                // A removed chip may read past the new list before it goes.
                readonly property var modelData: strip.view && index < strip.view.chips.length
                                                 ? strip.view.chips[index] : strip.blank
                readonly property real naturalWidth: kindMetrics.advanceWidth
                                                     + priceMetrics.advanceWidth
                                                     + distanceMetrics.advanceWidth + 8 + 14
                // What it needs at the texts' present size: all of them, and without the
                // distance.
                readonly property real wholeWidth: label.natural + 14
                readonly property real bareWidth: kindText.implicitWidth + label.spacing
                                                  + priceText.implicitWidth + 14
                // The texts' room inside the padding: the distance shows whole or not at all,
                // then the price is cut.
                readonly property real room: Math.max(0, width - 14)
                readonly property bool distanceShown: label.natural <= room
                objectName: "offScaleChip" + index
                visible: index < strip.levels
                x: strip.chipX(index, strip.placedChips)
                // Not anchored to its parent: a removed chip has none while it goes.
                y: (row.height - height) / 2
                width: index < strip.widths.length ? strip.widths[index] : 0
                height: 22
                radius: 11
                color: "transparent"
                border.color: modelData.colors ? modelData.colors[Theme.current] : "transparent"
                border.width: 1

                Accessible.name: modelData.accessibleName
                onClicked: strip.tapped(chip.modelData.kind)

                TextMetrics {
                    id: kindMetrics
                    font.pointSize: Theme.scaledPt(10.5)
                    font.weight: Font.Black
                    text: chip.modelData.name
                }
                TextMetrics {
                    id: priceMetrics
                    font.pointSize: Theme.scaledPt(11)
                    font.weight: Font.DemiBold
                    text: chip.modelData.price
                }
                TextMetrics {
                    id: distanceMetrics
                    font.pointSize: Theme.scaledPt(11)
                    font.weight: Font.DemiBold
                    text: chip.modelData.distance
                }

                // Placed by hand, not by a Row: a positioner sizes itself while the frame lays
                // out, and the chip's new width would then ask for a second, empty frame.
                Item {
                    id: label
                    readonly property real spacing: 4
                    readonly property real natural: kindText.implicitWidth
                                                    + priceText.implicitWidth
                                                    + distanceText.implicitWidth + 2 * spacing
                    anchors.centerIn: parent
                    implicitWidth: distanceText.visible
                                   ? distanceText.x + distanceText.implicitWidth
                                   : priceText.visible ? priceText.x + priceText.width
                                                       : kindText.implicitWidth
                    implicitHeight: Math.max(kindText.implicitHeight, priceText.implicitHeight,
                                             distanceText.implicitHeight)
                    width: implicitWidth
                    height: implicitHeight

                    PlainText {
                        id: kindText
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.name
                        color: chip.modelData.colors ? chip.modelData.colors[Theme.current] : "transparent"
                        font.pointSize: Theme.scaledPt(10.5) * strip.fit
                        font.weight: Font.Black
                    }
                    PlainText {
                        id: priceText
                        x: kindText.implicitWidth + label.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, Math.min(implicitWidth, chip.room - kindText.implicitWidth
                                        - label.spacing))
                        // Too narrow for more than the ellipsis: left out.
                        visible: width >= 12
                        text: chip.modelData.price
                        color: Theme.textPrimary
                        font.pointSize: Theme.scaledPt(11) * strip.fit
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    PlainText {
                        id: distanceText
                        x: priceText.x + priceText.width + label.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.distanceShown
                        text: chip.modelData.distance
                        color: Theme.textSecondary
                        font.pointSize: Theme.scaledPt(11) * strip.fit
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        Rectangle {
            id: more
            objectName: "offScaleMore"
            x: strip.chipX(strip.levels, strip.placedChips)
            visible: strip.moreShown
            anchors.verticalCenter: parent.verticalCenter
            width: moreText.implicitWidth + 14
            height: 22
            radius: 11
            color: "transparent"
            border.color: Theme.alpha(Theme.muted, 0.6)
            border.width: 1

            // Not a button: a reader hears which levels it holds, where the eye sees a count.
            Accessible.role: Accessible.StaticText
            Accessible.name: strip.view ? strip.view.moreName(strip.levels) : ""

            PlainText {
                id: moreText
                anchors.centerIn: parent
                Accessible.ignored: true
                text: strip.countText
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(11) * strip.fit
                font.weight: Font.DemiBold
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The bottom bar: a hairline on top, then one button per tab; the Now tab carries the unread
// alarms' badge, red when one of them is red.
Rectangle {
    id: bar
    // The tab buttons are built at once with the bar: the kit answers readers for them from the
    // first one on.
    readonly property bool controlsExposed: Kit.exposeControl()
    property BottomBarModel model

    // One size for all six titles, so the longest fits its cell with room on both sides.
    readonly property real titleSize: model ? model.titlePointSize(titleFont.font,
                                                                  buttons.width / model.tabCount)
                                            : Theme.scaledPt(10.5)

    implicitHeight: buttons.implicitHeight + 0.5

    // The tab button of tab `index`, once built.
    function button(index: int): Item {
        return index < buttonRepeater.count ? buttonRepeater.itemAt(index) : null;
    }
    color: Theme.alpha(Theme.barBackground, 0.97)

    // The titles' font at the rule's size, before the bar fits it.
    FontMetrics {
        id: titleFont
        font.pointSize: Theme.scaledPt(10.5)
        font.weight: Font.DemiBold
    }

    Hairline {
        id: rule
        objectName: "tabBarRule"
        anchors {
            top: parent.top
            left: parent.left
            right: parent.right
        }
    }

    Row {
        id: buttons
        anchors {
            top: rule.bottom
            left: parent.left
            right: parent.right
            leftMargin: 4
            rightMargin: 4
        }

        Repeater {
            id: buttonRepeater
            model: bar.model ? bar.model.tabCount : 0
            delegate: KitButton {
                id: button
                required property int index
                readonly property bool selected: bar.model && bar.model.tab === index
                readonly property color tint: selected ? Theme.accent : Theme.muted
                objectName: "tabButton" + index
                width: buttons.width / bar.model.tabCount
                implicitHeight: label.implicitHeight + 7 + 4

                // A tab, announced as the open one when it is; the badge's count stays in
                // the name.
                accessibleRole: Accessible.PageTab
                Accessible.name: bar.model ? bar.model.accessibilityLabels[index] : ""
                onClicked: bar.model.select(button.index)
                Accessible.selectable: true
                Accessible.selected: selected

                Column {
                    id: label
                    anchors {
                        top: parent.top
                        topMargin: 7
                        horizontalCenter: parent.horizontalCenter
                    }
                    width: parent.width
                    spacing: 3

                    Item {
                        id: iconRow
                        width: parent.width
                        height: 26

                        // The icon's frame: as wide as the symbol, 26 high, centred. A symbol of
                        // a 20-point font fills about 24 points, so the drawing is that size.
                        Item {
                            id: iconFrame
                            objectName: "iconFrame"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: icon.width
                            height: parent.height

                            SymbolIcon {
                                id: icon
                                anchors.centerIn: parent
                                name: bar.model ? bar.model.symbol(button.index) : ""
                                color: button.tint
                                size: Theme.font(20) * 1.2
                                bold: button.selected
                            }
                        }

                        Rectangle {
                            id: badge
                            objectName: "badge"
                            visible: button.index === MainTab.Now && bar.model
                                     && bar.model.badgeCount >= 1
                            // Its top-trailing corner on the icon frame's, then 10 right, 4 up.
                            x: iconFrame.x + iconFrame.width + 10 - width
                            y: iconFrame.y - 4
                            height: Math.max(17, badgeText.implicitHeight)
                            width: Math.max(17, badgeText.implicitWidth + 8)
                            radius: height / 2
                            color: bar.model && bar.model.badgeRed ? Theme.negative : Theme.warning

                            PlainText {
                                id: badgeText
                                objectName: "badgeText"
                                anchors.centerIn: parent
                                text: bar.model ? bar.model.badgeText : ""
                                color: Theme.textOnAccent
                                font.pointSize: Theme.scaledPt(10.5)
                                font.bold: true
                            }
                        }
                    }

                    // Every title on one baseline.
                    Item {
                        width: parent.width
                        height: titleMetrics.height

                        FontMetrics {
                            id: titleMetrics
                            font: title.font
                        }

                        PlainText {
                            id: title
                            objectName: "tabTitle"
                            anchors {
                                left: parent.left
                                right: parent.right
                                leftMargin: 4
                                rightMargin: 4
                                baseline: parent.top
                                baselineOffset: titleMetrics.ascent
                            }
                            horizontalAlignment: Text.AlignHCenter
                            text: bar.model ? bar.model.title(button.index) : ""
                            color: button.tint
                            font.pointSize: bar.titleSize
                            font.weight: Font.DemiBold
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}

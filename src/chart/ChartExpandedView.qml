import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The full-screen chart: its own view state from 240 bars, landscape allowed while it is open.
// Landscape puts the controls in the header row and the pane picker in the strip row; portrait
// stacks the controls under the header and the pane's note under the plot.
Rectangle {
    id: view
    objectName: "chartExpandedView"
    // The back button asks the presenter to close the view.
    signal dismissed
    readonly property ChartExpandedModel model: expandedModel
    readonly property bool landscape: expandedModel.isLandscape(width, height)
    // How the back button and the one-row controls give way in the landscape header so that the
    // instrument's name shows whole (large text on a small phone leaves too little room for all).
    readonly property var headerFit: expandedModel.landscapeRow(
                                         width - 24 - 2 * header.spacing,
                                         backIcon.width + backRow.spacing
                                         + backTitle.implicitWidth + 2 * back.pad,
                                         backIcon.width + 2 * back.pad,
                                         instrumentText.implicitWidth,
                                         headerControls.autoNaturalWidth,
                                         headerControls.levelsNaturalWidth,
                                         headerControls.tradesNaturalWidth,
                                         headerControls.windowLabelFont)
    readonly property bool tradesInHeader: headerFit ? headerFit.tradesInHeader : true
    // The window the view allowed landscape in, to forbid it there again when it goes.
    property var shownIn: null

    color: Theme.background

    ChartExpandedModel {
        id: expandedModel
        store: DashboardStore
    }

    Component.onCompleted: {
        shownIn = Window.window;
        expandedModel.open(shownIn);
    }
    Component.onDestruction: expandedModel.disappear(shownIn)

    ChartVisibilityProbe {
        anchors.fill: parent
        owner: expandedModel.owner
        store: DashboardStore
    }

    ColumnLayout {
        anchors {
            fill: parent
            leftMargin: 12
            rightMargin: 12
            topMargin: 8
            bottomMargin: 6
        }
        spacing: 8

        // Header: back, title and, in landscape, the one-row controls.
        RowLayout {
            id: header
            Layout.fillWidth: true
            spacing: 10

            KitButton {
                id: back
                // Its chevron alone in a landscape header with too little room for the name.
                readonly property bool iconOnly: view.landscape && view.headerFit
                                                 && view.headerFit.backIconOnly
                readonly property real pad: 10
                objectName: "chartBackButton"
                implicitWidth: backRow.implicitWidth + 2 * pad
                implicitHeight: 30
                radius: 10
                color: Theme.raised

                Accessible.name: expandedModel.backTitle
                onClicked: view.close()

                Row {
                    id: backRow
                    anchors.centerIn: parent
                    spacing: 4

                    SymbolIcon {
                        id: backIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.left"
                        color: Theme.highlight
                        size: Theme.font(14)
                        width: size
                        height: size
                        bold: true
                    }
                    PlainText {
                        id: backTitle
                        objectName: "chartBackTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !back.iconOnly
                        text: expandedModel.backTitle
                        color: Theme.highlight
                        font.pointSize: Theme.scaledPt(14)
                        font.weight: Font.DemiBold
                    }
                }
            }

            // The instrument, then as much of the subtitle as has room, by whole parts. The
            // title asks for its whole width whichever part shows, so the subtitle's choice never
            // changes the room it is chosen for.
            Row {
                id: titleRow
                spacing: 8
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: instrumentText.implicitWidth + spacing
                                       + Math.ceil(wholeSubtitle.advanceWidth)
                // In landscape a gap stands before the controls, narrower where the name needs it.
                Layout.rightMargin: view.landscape && view.headerFit ? view.headerFit.gap : 0
                clip: true

                PlainText {
                    id: instrumentText
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "chartExpandedInstrument"
                    width: Math.min(implicitWidth, titleRow.width)
                    text: expandedModel.instrument
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(16)
                    font.bold: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                PlainText {
                    id: subtitleText
                    objectName: "chartExpandedSubtitle"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: expandedModel.subtitleIn(titleRow.width - instrumentText.width
                                                   - titleRow.spacing, wholeSubtitle.advanceWidth,
                                                   periodOnly.advanceWidth)
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(13)
                    maximumLineCount: 1
                }
                TextMetrics {
                    id: wholeSubtitle
                    font: subtitleText.font
                    text: expandedModel.subtitle
                }
                TextMetrics {
                    id: periodOnly
                    font: subtitleText.font
                    text: expandedModel.period
                }
            }

            ChartControls {
                id: headerControls
                visible: view.landscape
                session: expandedModel
                showTradesToggle: view.tradesInHeader
                autoIconOnly: view.headerFit ? view.headerFit.autoIconOnly : false
                rowSegmentWidth: view.headerFit ? view.headerFit.windowSegmentWidth : 34
                stacked: false
            }
        }

        ChartControls {
            visible: !view.landscape
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            session: expandedModel
            showTradesToggle: true
            stacked: true
        }

        // Strip row: the chips and, in landscape, the pane's note or the gesture hint and the
        // pane picker. The chips take only the room the rest leaves, so no number of them can
        // widen the row (and with it the page) past the window: they give way instead.
        RowLayout {
            id: stripRow
            // The chips come before the hint, which keeps at least a few words beside them.
            readonly property real chipsRoom: width - spacing
                                              - (stripTrades.visible ? stripTrades.width + spacing : 0)
                                              - (stripPanels.visible ? stripPanels.width + spacing : 0)
                                              - (view.landscape ? Math.min(hint.implicitWidth, 90) + spacing : 0)
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            spacing: 8

            OffScaleStrip {
                id: strip
                // Whole points and one more: the chips' texts measure a little wider than their
                // advances, and a chip a fraction short would leave out its distance.
                readonly property real taken: Math.max(0, Math.min(Math.ceil(shownNatural) + 1, room))
                objectName: "chartExpandedStrip"
                givesWay: true
                room: stripRow.chipsRoom
                Layout.minimumWidth: taken
                Layout.preferredWidth: taken
                Layout.maximumWidth: taken
                view: expandedModel.strip
                onTapped: kind => expandedModel.forceLevel(kind)
            }
            Item {
                Layout.fillWidth: true
            }
            ChartPanelNote {
                visible: view.landscape && expandedModel.note !== ""
                text: expandedModel.note
                Layout.maximumWidth: implicitWidth
                Layout.fillWidth: true
            }
            PlainText {
                id: hint
                objectName: "chartGestureHint"
                visible: view.landscape && expandedModel.note === ""
                text: expandedModel.hint
                color: Theme.muted
                font.pointSize: Theme.scaledPt(11)
                // Two lines fit the strip's height: the hint stays whole beside the chips.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Layout.maximumWidth: implicitWidth
                Layout.fillWidth: true
            }
            ChartChip {
                id: stripTrades
                objectName: "chartTradesChipInStrip"
                visible: view.landscape && !view.tradesInHeader
                session: expandedModel
                title: expandedModel.tradesTitle
                on: expandedModel.state ? expandedModel.state.showTrades : false
                onTapped: expandedModel.toggleTrades()
            }
            ChartSegments {
                id: stripPanels
                visible: view.landscape
                session: expandedModel
                panels: true
            }
        }

        // Plot area.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: expandedModel.hasBars
            clip: true

            ChartPlot {
                anchors.fill: parent
                source: expandedModel.source
                expanded: true
            }
        }
        ChartNotes {
            visible: expandedModel.hasBars && !view.landscape && text !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            text: expandedModel.note
        }
        ChartPlaceholder {
            visible: !expandedModel.hasBars
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            view: expandedModel.placeholder
        }
        Item {
            visible: !expandedModel.hasBars
            Layout.fillHeight: true
        }
    }

    function close() {
        expandedModel.close(shownIn);
        view.dismissed();
    }
}

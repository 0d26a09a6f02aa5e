import QtQuick
import Quillowmarsten

// The chart's buttons: window, Auto, levels, trades and (stacked) the lower pane. Stacked they
// fill the offered width in two rows, a narrow width or large text moving the levels button
// (and Auto) to a third and the trades button to a row of its own; otherwise one row.
Item {
    id: controls
    property ChartSession session
    property bool showTradesToggle: false
    property bool stacked: true
    // One row only: the Auto button shows only its icon, and the width given to each window
    // segment.
    property bool autoIconOnly: false
    property real rowSegmentWidth: 34
    // The one-row form's buttons at their natural widths, whatever they show now, and the font
    // of the window labels at full size: what the header shares its room out by.
    readonly property real autoNaturalWidth: rowAuto.naturalWidth
    readonly property real levelsNaturalWidth: rowLevels.naturalWidth
    readonly property real tradesNaturalWidth: rowTrades.naturalWidth
    readonly property font windowLabelFont: rowWindows.labelFont

    readonly property ChartViewState viewState: session ? session.state : null
    readonly property var fit: session ? session.fit(width, Theme.textRatio) : null

    implicitWidth: stacked ? 0 : oneRow.implicitWidth
    // A tablet's width takes the trades button into the second row.
    readonly property bool tradesInRow: fit ? fit.tradesInRow : false
    readonly property bool levelsBelow: fit ? fit.levelsBelow : false
    readonly property bool autoBelow: fit ? fit.autoBelow : false
    implicitHeight: stacked ? (fit ? fit.height(showTradesToggle) : 0) : oneRow.implicitHeight

    Row {
        id: oneRow
        visible: !controls.stacked
        spacing: 8

        ChartSegments {
            id: rowWindows
            anchors.verticalCenter: parent.verticalCenter
            session: controls.session
            segWs: [controls.rowSegmentWidth]
        }
        ChartChip {
            id: rowAuto
            objectName: "chartAutoChipInHeader"
            anchors.verticalCenter: parent.verticalCenter
            session: controls.session
            title: controls.session ? controls.session.autoTitle : ""
            icon: "scope"
            iconOnly: controls.autoIconOnly
            fixedWidth: controls.autoIconOnly && controls.session
                        ? controls.session.autoIconOnlyWidth() : -1
            on: controls.viewState ? !controls.viewState.manual : false
            onTapped: controls.session.resetView()
        }
        ChartChip {
            id: rowLevels
            objectName: "chartLevelsChipInHeader"
            anchors.verticalCenter: parent.verticalCenter
            session: controls.session
            title: controls.session ? controls.session.levelsTitle : ""
            on: controls.viewState ? controls.viewState.showAll : false
            onTapped: controls.session.toggleShowAll()
        }
        ChartChip {
            id: rowTrades
            objectName: "chartTradesChipInHeader"
            anchors.verticalCenter: parent.verticalCenter
            visible: controls.showTradesToggle
            session: controls.session
            title: controls.session ? controls.session.tradesTitle : ""
            on: controls.viewState ? controls.viewState.showTrades : false
            onTapped: controls.session.toggleTrades()
        }
    }

    Column {
        id: rows
        visible: controls.stacked
        width: controls.fit ? controls.fit.rowWidth : 0
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        ChartSegments {
            session: controls.session
            segWs: [controls.fit ? controls.fit.windowSegmentWidth : 0]
        }
        Row {
            spacing: 8

            ChartSegments {
                anchors.verticalCenter: parent.verticalCenter
                session: controls.session
                panels: true
                segWs: controls.fit ? [controls.fit.volumeWidth, controls.fit.deltaWidth,
                                       controls.fit.offWidth] : []
            }
            ChartChip {
                objectName: "chartAutoChip"
                visible: !controls.autoBelow
                anchors.verticalCenter: parent.verticalCenter
                session: controls.session
                title: controls.session ? controls.session.autoTitle : ""
                icon: "scope"
                iconOnly: true
                fixedWidth: controls.fit ? controls.fit.autoWidth : 40
                on: controls.viewState ? !controls.viewState.manual : false
                onTapped: controls.session.resetView()
            }
            ChartChip {
                objectName: "chartLevelsChip"
                visible: !controls.levelsBelow
                anchors.verticalCenter: parent.verticalCenter
                session: controls.session
                title: controls.fit ? controls.fit.levelsTitle : ""
                fixedWidth: controls.fit ? controls.fit.levelsWidth : 0
                pad: controls.fit ? controls.fit.levelsPad : 10
                on: controls.viewState ? controls.viewState.showAll : false
                onTapped: controls.session.toggleShowAll()
            }
            ChartChip {
                objectName: "chartTradesChipInRow"
                visible: controls.showTradesToggle && controls.tradesInRow && !controls.levelsBelow
                anchors.verticalCenter: parent.verticalCenter
                session: controls.session
                title: controls.session ? controls.session.tradesTitle : ""
                on: controls.viewState ? controls.viewState.showTrades : false
                onTapped: controls.session.toggleTrades()
            }
        }
        // The levels button's own row, centred, with Auto and the trades button where they fit.
        Item {
            visible: controls.levelsBelow
            width: rows.width
            height: belowRow.height

            Row {
                id: belowRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                ChartChip {
                    objectName: "chartAutoChipBelow"
                    visible: controls.autoBelow
                    session: controls.session
                    title: controls.session ? controls.session.autoTitle : ""
                    icon: "scope"
                    iconOnly: true
                    fixedWidth: controls.fit ? controls.fit.autoWidth : 40
                    on: controls.viewState ? !controls.viewState.manual : false
                    onTapped: controls.session.resetView()
                }
                ChartChip {
                    objectName: "chartLevelsChipBelow"
                    session: controls.session
                    title: controls.fit ? controls.fit.levelsTitle : ""
                    fixedWidth: controls.fit ? controls.fit.levelsWidth : 0
                    pad: controls.fit ? controls.fit.levelsPad : 12
                    on: controls.viewState ? controls.viewState.showAll : false
                    onTapped: controls.session.toggleShowAll()
                }
                ChartChip {
                    objectName: "chartTradesChipBelow"
                    visible: controls.showTradesToggle && controls.tradesInRow
                    session: controls.session
                    title: controls.session ? controls.session.tradesTitle : ""
                    on: controls.viewState ? controls.viewState.showTrades : false
                    onTapped: controls.session.toggleTrades()
                }
            }
        }
        Item {
            visible: controls.showTradesToggle && !controls.tradesInRow
            width: rows.width
            height: tradesChip.height

            ChartChip {
                id: tradesChip
                objectName: "chartTradesChip"
                anchors.horizontalCenter: parent.horizontalCenter
                session: controls.session
                title: controls.session ? controls.session.tradesTitle : ""
                on: controls.viewState ? controls.viewState.showTrades : false
                onTapped: controls.session.toggleTrades()
            }
        }
    }
}

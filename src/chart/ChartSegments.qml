pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The chart's segmented rows, the selected segment raised: the six windows, or (`panels`)
// volume, delta or nothing in the lower pane, the stored preference every chart shares.
Rectangle {
    id: picker
    property ChartSession session
    property bool panels: false
    // Widths of the segments, the last one repeated for the rest; empty: each lower-pane segment
    // takes its own default width.
    property var segWs: []
    readonly property int selected: panels ? ChartPanelPreference.mode
                                           : (session ? session.selectedWindow : -1)
    readonly property var labels: session ? (panels ? session.panelTitles : session.windowLabels)
                                          : []
    readonly property font labelFont: Qt.font({ pointSize: Theme.scaledPt(12.5),
                                                weight: Font.DemiBold })
    // The windows share one width, wider than given where their labels would otherwise run
    // together.
    readonly property var windowSegment: !panels && session
                                         ? session.windowSegment(segWs.length > 0 ? segWs[0] : 0,
                                                                 labelFont)
                                         : null

    function segmentWidth(i) {
        if (windowSegment)
            return windowSegment.width;
        if (segWs.length > 0)
            return Math.max(0, segWs[Math.min(i, segWs.length - 1)]);
        return session && panels ? session.panelDefaultWidth(i) : 0;
    }

    readonly property real spacing: windowSegment ? windowSegment.spacing : 0

    implicitWidth: {
        let w = 4 + spacing * Math.max(0, labels.length - 1);
        for (let i = 0; i < labels.length; ++i)
            w += segmentWidth(i);
        return w;
    }
    implicitHeight: 40
    width: implicitWidth
    height: implicitHeight
    radius: 10
    color: Theme.raised

    Row {
        x: 2
        y: 2
        spacing: picker.spacing

        Repeater {
            model: picker.labels
            delegate: KitButton {
                id: segment
                required property int index
                required property string modelData
                readonly property bool selected: picker.selected === index
                objectName: (picker.panels ? "chartPanel" : "chartWindow") + index
                width: picker.segmentWidth(index)
                height: 36
                radius: 8
                color: selected ? Theme.cardRaised : "transparent"

                Accessible.name: picker.panels ? picker.session.panelAccessibleName(index)
                                               : picker.session.windowAccessibleName(index)
                onClicked: {
                    if (picker.panels)
                        ChartPanelPreference.mode = segment.index;
                    else
                        picker.session.pickWindow(segment.index);
                }
                checked: selected

                // A window's label shrinks a little to keep a gap to the next in its narrow
                // segment.
                PlainText {
                    objectName: "chartSegmentLabel"
                    anchors.centerIn: parent
                    width: picker.windowSegment ? Math.min(implicitWidth, picker.windowSegment.labelWidth)
                                                : implicitWidth
                    text: segment.modelData
                    color: segment.selected ? Theme.textPrimary : Theme.textSecondary
                    font: picker.labelFont
                    maximumLineCount: 1
                    fontSizeMode: picker.panels ? Text.FixedSize : Text.HorizontalFit
                    minimumPointSize: Theme.scaledPt(12.5) * 0.85
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}

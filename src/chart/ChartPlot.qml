import QtQuick
import Quillowmarsten

// The chart's interactive drawing area: the canvas with its gestures (pinch to zoom, a
// horizontal drag to pan, press and hold for the crosshair, double tap to reset, single tap to
// clear the crosshair) and, in full screen, the read-out of the bar under the crosshair.
// Set `source` (a ChartSource with the store and the view state) and `expanded`.
ChartCanvas {
    id: plot

    clip: true
    theme: Theme.current
    Accessible.role: Accessible.Graphic
    Accessible.name: plot.source ? plot.source.accessibilityText : ""

    PinchHandler {
        target: null
        onActiveChanged: if (!active) plot.pinchEnded()
        onActiveScaleChanged: if (active) plot.pinchChanged(activeScale)
    }

    // Starts only after 12 pt sideways; vertical swipes are left to the page around the chart.
    DragHandler {
        id: pan
        target: null
        enabled: !plot.holding
        dragThreshold: 12
        yAxis.enabled: false
        onActiveChanged: if (!active) plot.panEnded()
        onCentroidChanged: {
            if (active)
                plot.panChanged(centroid.position.x - centroid.pressPosition.x,
                                centroid.position.y - centroid.pressPosition.y)
        }
    }

    // A press held longer than the hold is not a tap.
    TapHandler {
        longPressThreshold: 0.25
        onTapped: (eventPoint, button) => plot.tapped(tapCount)
    }

    ChartTooltip {
        x: 8
        y: 8
        readout: plot.readout
        visible: plot.expanded && plot.readout.shown
    }
}

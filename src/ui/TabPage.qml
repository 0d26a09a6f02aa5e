import QtQuick
import QtQuick.Controls
import Quillowmarsten

// One tab's page: the page colour, a vertical scroll of the tab's column (16 in from either
// edge) with its scroll indicator, the tour's scroller for the tab, pull-to-refresh and the
// tab's sheets. The tab container gives `active`; the tab gives its `viewModel` (driven by
// `active`), its `tab` and its content, which stacks in the column.
Rectangle {
    id: page

    // False while the tab is hidden: the view model then does no work until shown again.
    property bool active: true
    // The tab's view model, the one object tests, the tour and the screenshots read.
    property QtObject viewModel: null
    // Which tab this is (`MainTab`): the tour scrolls this page to its steps' targets.
    property int tab: -1
    property alias scrollerName: scroller.objectName
    property alias spacing: column.spacing
    // Below the last child of the column.
    property real bottomPadding: 24
    // The Journal tab's pull also fetches the journal days.
    property alias refreshesJournal: pull.journalDays
    // False while a child holds the gesture for itself.
    property alias interactive: scroller.interactive
    // The tab's sheets (SheetLoader, each built when it is first shown) and other layers over
    // the page.
    property alias sheets: sheetLayer.data
    // True while a layer of the tab covers the whole page (an editor slid in over it): the page
    // is hidden then, as a page under a pushed one, so a reader does not meet it beneath.
    property bool covered: false
    readonly property alias scroller: scroller
    // The column's width, for delegates that are not its direct children yet.
    readonly property alias columnWidth: column.width
    default property alias content: column.data

    color: Theme.background

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: !page.covered
        contentWidth: width
        contentHeight: column.implicitHeight + page.bottomPadding
        // Also when the content is shorter than the page, so the pull answers everywhere.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        ScrollIndicator.vertical: ScrollIndicator {}

        TutorialScroller {
            tab: page.tab
            flickable: scroller
        }

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 12
        }
    }

    PullToRefresh {
        id: pull
        flickable: scroller
    }

    // A control the keyboard reaches below the fold is scrolled into view.
    FocusFollower {
        flickable: scroller
        content: column
    }

    Item {
        id: sheetLayer
    }
}

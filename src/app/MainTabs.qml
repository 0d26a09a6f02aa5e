pragma ComponentBehavior: Bound

import QtQuick
import Quillowmarsten

// The tab container: all six screens stay alive; the one DashboardStore.tab names is shown and
// active, the others keep their state and do no work (a screen's view model follows `active`;
// the Now tab's chart also takes the clock's tick, −1 while hidden). The bottom bar sits below,
// the guided tour over both.
Item {
    id: tabs
    objectName: "mainTabs"

    Item {
        id: layers
        anchors {
            top: parent.top
            left: parent.left
            right: parent.right
            bottom: barLayer.top
        }

        Repeater {
            model: App.bottomBar.tabCount
            // Each tab is one layer for screen readers, named by its title; a hidden one is left
            // out with everything in it.
            delegate: AccessibleLayer {
                id: layer
                required property int index
                // The screens' components read the index through this plain property: a
                // required property is not visible from inside them.
                readonly property int tabIndex: index
                readonly property bool selected: DashboardStore.tab === index
                objectName: "tabLayer" + index
                anchors.fill: parent
                // Hidden layers stay built with their view state (and their cards keep reporting
                // frames for the tour); at opacity 0 they are not drawn, take no taps and are
                // silent for assistive technologies.
                opacity: selected ? 1 : 0
                enabled: selected
                Accessible.role: Accessible.Pane
                Accessible.name: App.bottomBar.title(index)
                // A page without a stop left (its data gone) hands the focus to its tab.
                entry: bar.button(index)
                // A control of the tab left behind loses the focus with it (a tap on the bar
                // moves no focus): the shown tab's page takes it.
                onSelectedChanged: if (selected)
                                       Kit.recoverFocus(layer)

                Ticking {
                    id: ticking
                    clock: DashboardStore.clock
                    active: layer.selected
                }

                // On a tablet the screen keeps the phone's readable column, centred.
                Item {
                    id: content
                    // The tab's screen, once built.
                    property Item item: null
                    objectName: "tabContent" + layer.tabIndex
                    anchors {
                        top: parent.top
                        bottom: parent.bottom
                        horizontalCenter: parent.horizontalCenter
                    }
                    width: Math.min(parent.width, Kit.readableWidth)

                    // A Repeater of one, not a Loader: Qt 6.4's Loader refuses a component of
                    // this bound file.
                    Repeater {
                        model: 1
                        onItemAdded: (index, item) => content.item = item
                        // A plain switch: indexing an array of the components gave every layer
                        // a placeholder in the compiled module.
                        delegate: {
                            switch (layer.tabIndex) {
                            case MainTab.Now:
                                return nowTab;
                            case MainTab.Trades:
                                return tradesTab;
                            case MainTab.Signals:
                                return signalsTab;
                            case MainTab.Market:
                                return marketTab;
                            case MainTab.Journal:
                                return journalTab;
                            case MainTab.More:
                                return settingsTab;
                            default:
                                return placeholderTab;
                            }
                        }
                    }
                }

                // Each tab's screen; a tab not built yet shows its placeholder.
                Component {
                    id: nowTab
                    NowView {
                        anchors.fill: parent
                        // Through `ticking`: inside a screen, `layer` names the item's own
                        // layer group, not this delegate.
                        active: ticking.active
                        tick: ticking.tick
                        overlayHost: tabs
                    }
                }
                Component {
                    id: tradesTab
                    // `layer` would name the screen's own layer group here.
                    TradesView {
                        anchors.fill: parent
                        active: ticking.active
                    }
                }
                Component {
                    id: signalsTab
                    // Not ticking: nothing on the Signals tab changes with the clock alone.
                    SignalsView {
                        anchors.fill: parent
                        active: ticking.active
                    }
                }
                Component {
                    id: marketTab
                    MarketView {
                        anchors.fill: parent
                        active: ticking.active
                    }
                }
                Component {
                    id: journalTab
                    JournalView {
                        anchors.fill: parent
                        active: ticking.active
                    }
                }
                Component {
                    id: settingsTab
                    SettingsView {
                        anchors.fill: parent
                        active: ticking.active
                    }
                }
                Component {
                    id: placeholderTab
                    TabPlaceholder {
                        anchors.fill: parent
                        title: App.bottomBar.title(layer.tabIndex)
                        tick: ticking.tick
                    }
                }
            }
        }
    }

    // The tab list for screen readers, silent under a sheet, the full-screen chart or the tour.
    AccessibleLayer {
        id: barLayer
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: bar.implicitHeight
        Accessible.role: Accessible.PageTabList
        // A menu opened near the foot of a page opens above it, not over the tabs.
        Component.onCompleted: Kit.keepPopupsClear(barLayer)

        TabBar {
            id: bar
            objectName: "tabBar"
            // The tour's step card stays above the bar.
            TutorialAnchor.id: "tabbar"
            anchors.fill: parent
            model: App.bottomBar
        }
    }

    // The trade sheet of every tab: a screen asks for it through DashboardStore.tradeSheet.
    TradeSheetModel {
        id: tradeSheetModel
        store: DashboardStore
    }

    SheetLoader {
        shown: tradeSheetModel.requested
        sourceComponent: TradeSheet {
            model: tradeSheetModel
        }
    }

    // Starts the tour once by itself, after the first successful start-up.
    TutorialAutoStart {
        store: DashboardStore
        controller: TutorialController
    }

    TutorialLayer {
        anchors.fill: parent
    }
}

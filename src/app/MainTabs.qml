import QtQuick
import Quillowmarsten

// The tab container: all six screens stay alive; the one DashboardStore.tab names is shown and
// gets the clock's tick, the others keep their state and get −1. The bottom bar sits below.
Item {
    id: tabs
    objectName: "mainTabs"

    Item {
        id: layers
        anchors {
            top: parent.top
            left: parent.left
            right: parent.right
            bottom: bar.top
        }

        Repeater {
            model: 6
            delegate: Item {
                id: layer
                required property int index
                readonly property bool selected: DashboardStore.tab === index
                objectName: "tabLayer" + index
                anchors.fill: parent
                // Hidden layers stay built with their view state; at opacity 0 they are not
                // drawn, take no taps and are left out for assistive technologies.
                opacity: selected ? 1 : 0
                enabled: selected
                Accessible.ignored: !selected

                Ticking {
                    id: ticking
                    clock: DashboardStore.clock
                    active: layer.selected
                }

                Loader {
                    anchors.fill: parent
                    // A chain, not an array of components indexed: the compiled binding picked the
                    // first tab's component for every layer.
                    sourceComponent: layer.index === 0 ? nowTab
                                   : layer.index === 1 ? tradesTab
                                   : layer.index === 2 ? signalsTab : placeholderTab
                }

                // Each tab's screen; a tab not built yet shows its placeholder.
                Component {
                    id: nowTab
                    TabPlaceholder {
                        title: App.bottomBar.title(layer.index)
                        tick: ticking.tick
                    }
                }
                Component {
                    id: tradesTab
                    TradesView {
                        tick: ticking.tick
                    }
                }
                Component {
                    id: signalsTab
                    TabPlaceholder {
                        title: App.bottomBar.title(layer.index)
                        tick: ticking.tick
                    }
                }
                Component {
                    id: placeholderTab
                    TabPlaceholder {
                        title: App.bottomBar.title(layer.index)
                        tick: ticking.tick
                    }
                }
            }
        }
    }

    TabBar {
        id: bar
        objectName: "tabBar"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        model: App.bottomBar
    }

    // The trade sheet of every tab: a screen asks for it through DashboardStore.tradeSheet.
    TradeSheetModel {
        id: tradeSheetModel
        store: DashboardStore
    }

    TradeSheet {
        model: tradeSheetModel
    }
}

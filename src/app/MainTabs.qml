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
                    // Written out case by case: Qt 6.4's compiled form of an array lookup with
                    // a fallback picked the placeholder for every tab.
                    sourceComponent: layer.index === 0 ? nowTab
                                   : layer.index === 1 ? tradesTab
                                   : layer.index === 2 ? signalsTab : placeholderTab
                }

                // Each tab's screen; a tab not built yet shows its placeholder.
                Component {
                    id: nowTab
                    Flickable {
                        id: nowPage
                        objectName: "nowPage"
                        contentWidth: width
                        contentHeight: nowColumn.height + 32
                        flickableDirection: Flickable.VerticalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        Column {
                            id: nowColumn
                            x: 16
                            y: 16
                            width: nowPage.width - 32
                            spacing: 12

                            ChartBlockCard {
                                width: parent.width
                                tick: ticking.tick
                            }
                        }
                    }
                }
                Component {
                    id: tradesTab
                    TabPlaceholder {
                        title: App.bottomBar.title(layer.index)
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
}

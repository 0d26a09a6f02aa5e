import QtQuick

// Holds a sheet that is not built until it is first shown: a screen at rest carries none of
// the sheets it may open. Once built, the sheet stays, so it slides away whole and opens again
// at once. The presenting screen's flag goes to `shown`; the sheet itself is the
// `sourceComponent` (a SheetScaffold), reached through `item` once it exists.
Loader {
    id: loader

    property bool shown: false

    active: false
    onShownChanged: if (shown)
                        active = true
    Component.onCompleted: if (shown)
                               active = true

    Binding {
        target: loader.item
        property: "shown"
        value: loader.shown
        when: loader.item !== null
    }
}

import QtQuick

// Holds a sheet that is not built until it is first shown: a screen at rest carries none of
// the sheets it may open. Once built, the sheet stays, so it slides away whole and opens again
// at once. The presenting screen's flag goes to `shown`; the sheet itself is the
// `sourceComponent` (a SheetScaffold), reached through `item` once it exists.
Item {
    id: loader

    property bool shown: false
    property Component sourceComponent
    // Set once, when the sheet is built.
    property QtObject item: null

    // Built by the component itself, not by a Loader: Qt 6.4's Loader refuses a component
    // declared in a file that says `pragma ComponentBehavior: Bound`, while `createObject` builds
    // it in that file's scope.
    function build() {
        if (item === null && sourceComponent !== null)
            item = sourceComponent.createObject(loader);
    }

    onShownChanged: if (shown)
                        build()
    Component.onCompleted: if (shown)
                               build()

    Binding {
        target: loader.item
        property: "shown"
        value: loader.shown
        when: loader.item !== null
    }
}

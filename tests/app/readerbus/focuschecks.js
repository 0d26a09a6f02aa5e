.pragma library
.import QuillowmarstenTest 1.0 as Test

// The Focus events the bridge was handed for the element of `objectName`, named and shown.
function toldFocus(objectName) {
    return Test.A11y.events().filter(e => e.type === "Focus" && e.object === objectName
                                          && !e.invisible && e.name.length > 0)
}

// The focus of `window` lands on `item`, a shown control with a name, and the bridge is told so
// as a reader hears it: a Focus event for its element, named and shown. With `ring`, the control
// shows its focus ring, as it does after a key.
function landsOn(testCase, window, item, ring) {
    testCase.verify(item !== null)
    testCase.tryCompare(window, "activeFocusItem", item, Test.Rig.waitMs)
    testCase.verify(item.visible && item.width > 0 && item.height > 0, item.objectName)
    const element = Test.A11y.element(item)
    testCase.verify(element.shown && element.name.length > 0,
                    item.objectName + ": " + element.role + " \"" + element.name + "\"")
    testCase.tryVerify(() => toldFocus(item.objectName).length > 0, Test.Rig.waitMs,
                       "no Focus event for " + item.objectName)
    if (ring)
        testCase.tryVerify(() => item.visualFocus, Test.Rig.waitMs, item.objectName + " shows no ring")
}

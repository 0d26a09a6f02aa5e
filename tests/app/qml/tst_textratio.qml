import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The text-size ratio set in C++ at the start reaches the app's QML: the welcome page's button
// title is drawn at the scaled size.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "TextRatio"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        TextMetrics {
            id: plain
            text: "Подключить"
        }

        function titleOf(root, name) {
            const button = findChild(root, name)
            for (let i = 0; i < button.children.length; ++i) {
                if (button.children[i].text === button.title)
                    return button.children[i]
            }
            return null
        }

        property var root

        // The app starts with the ratio already set, as main sets it from QM_TEXT_SCALE.
        function initTestCase() {
            Rig.setTextRatio(1.35)
            Rig.setup(false, false)
            root = rootComponent.createObject(scene)
            tryVerify(() => findChild(root, "onboardingConnectButton") !== null, Rig.waitMs)
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        function test_1_ratioReachesRenderedText() {
            compare(Theme.textRatio, 1.35)
            const title = titleOf(root, "onboardingConnectButton")
            verify(title !== null)
            // 17 × 1.35 rounded to half points.
            compare(title.font.pointSize, Theme.fixedPt(23))
            plain.font.pointSize = Theme.fixedPt(17)
            plain.font.weight = title.font.weight
            waitForRendering(root)
            verify(title.contentWidth > plain.width * 1.3,
                   title.contentWidth + " against " + plain.width)
            verify(title.contentHeight > plain.height * 1.25)
        }
    }
}

import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The tour on the smallest phone with the largest text: every text of the cards stays whole
// and every button lies inside the window.
Item {
    id: scene
    width: 320
    height: 568

    TestCase {
        id: testCase
        name: "TourLargeText"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 320
                height: 568
            }
        }

        property var root

        function initTestCase() {
            ReduceMotion.enabled = true
            Rig.setTextRatio(1.35)
            Rig.setup()
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function cleanupTestCase() {
            TutorialController.hide()
            Rig.setTextRatio(1)
            ReduceMotion.enabled = false
        }

        function inWindow(name) {
            const item = findChild(root, name)
            verify(item !== null, name)
            verify(item.visible, name + " visible")
            const r = item.mapToItem(root, 0, 0, item.width, item.height)
            verify(r.x >= 0 && r.x + r.width <= root.width + 0.5, name + " inside across: "
                   + r.x + "+" + r.width)
            verify(r.y >= 0 && r.y + r.height <= root.height + 0.5, name + " inside down: "
                   + r.y + "+" + r.height)
        }

        // A test that tries another text ratio leaves the largest again.
        function cleanup() {
            Rig.setTextRatio(1.35)
        }

        // A text shown whole: neither elided nor wider than its box.
        function whole(text, what) {
            verify(text !== null, what)
            verify(!text.truncated, what + " truncated: " + text.text)
            verify(text.contentWidth <= text.width + 0.5, what + " wider than its box: "
                   + text.text + " " + text.contentWidth + " > " + text.width)
        }

        // The title Text inside one of the tour's buttons.
        function titleOf(name) {
            const button = findChild(root, name)
            for (let i = 0; i < button.children.length; ++i) {
                if (button.children[i].text === button.title)
                    return button.children[i]
            }
            return null
        }

        function test_introCardsKeepTheirButtonsOnScreen() {
            TutorialController.restartAll()
            let scrolling = 0
            for (let card = 0; card < TutorialController.introCount; ++card) {
                tryVerify(() => findChild(root, "tutorialIntro") !== null, Rig.waitMs)
                compare(TutorialController.introCard, card)
                waitForRendering(root)
                inWindow("tutorialIntroNext")
                inWindow("tutorialIntroSkipSection")
                inWindow("tutorialIntroSkipAll")
                whole(titleOf("tutorialIntroNext"), "next title")
                whole(titleOf("tutorialIntroSkipSection"), "skip title")
                // The card's own text may scroll, but never under the buttons: the scroll ends
                // where the buttons begin.
                const scroll = findChild(root, "tutorialIntroScroll")
                const next = findChild(root, "tutorialIntroNext")
                verify(scroll.mapToItem(root, 0, scroll.height).y
                       <= next.mapToItem(root, 0, 0).y)
                // A card that scrolls says so at rest, with a bar at the trailing edge as long
                // as the share of the card in view.
                const bar = findChild(scroll, "restScrollIndicator")
                const scrolls = scroll.contentHeight > scroll.height + 0.5
                compare(bar.visible, scrolls)
                if (scrolls) {
                    ++scrolling
                    fuzzyCompare(bar.height, scroll.height * scroll.height / scroll.contentHeight,
                                 0.5)
                    const r = bar.mapToItem(root, 0, 0, bar.width, bar.height)
                    verify(r.x + r.width <= root.width && r.x + r.width >= root.width - 8,
                           "the bar runs at " + r.x)
                    // The line the scroll's edge cuts lies wholly under the fade's all but
                    // opaque lower half, so none of its cut glyphs show.
                    const fade = findChild(root, "tutorialIntroFade")
                    verify(fade.visible)
                    const text = findChild(scroll, "tutorialIntroText")
                    const line = text.contentHeight / text.lineCount
                    const edge = scroll.mapToItem(root, 0, scroll.height).y
                    const textTop = text.mapToItem(root, 0, 0).y
                    const cutTop = textTop + Math.floor((edge - textTop) / line) * line
                    const f = fade.mapToItem(root, 0, 0, fade.width, fade.height)
                    fuzzyCompare(f.y + f.height, edge, 0.5)
                    verify(f.y + f.height / 2 <= cutTop + 0.5, "the cut line starts at " + cutTop
                           + ", the fade's lower half at " + (f.y + f.height / 2))
                }
                mouseClick(next)
            }
            // Only meaningful when some card needs more than the window at this size.
            verify(scrolling > 0)
            tryVerify(() => findChild(root, "tutorialSectionList") !== null, Rig.waitMs)
        }

        // «График на весь экран»: the hole sits on the expand button it explains, at either
        // text size.
        function test_chartExpandStepSpotlightsItsButton_data() {
            return [{ tag: "largest text", ratio: 1.35 }, { tag: "text at 1", ratio: 1 }]
        }

        function test_chartExpandStepSpotlightsItsButton(data) {
            Rig.setTextRatio(data.ratio)
            TutorialController.playSection("now")
            for (let i = 0; i < 7; ++i)
                TutorialController.next()
            tryVerify(() => {
                const tip = findChild(root, "tutorialTip")
                return tip !== null && tip.opacity === 1
            }, Rig.waitMs)
            waitForRendering(root)
            const button = findChild(root, "now.chartExpand")
            verify(button !== null && button.visible)
            const b = button.mapToItem(root, 0, 0, button.width, button.height)
            const coach = findChild(root, "tutorialCoach")
            tryVerify(() => coach.placement.hasSpot, Rig.waitMs)
            const spot = coach.placement.spot
            verify(spot.x <= b.x + 0.5 && spot.x + spot.width >= b.x + b.width - 0.5
                   && spot.y <= b.y + 0.5 && spot.y + spot.height >= b.y + b.height - 0.5,
                   "the button at " + b.x + "," + b.y + " " + b.width + "x" + b.height
                   + ", the spot at " + spot.x + "," + spot.y + " " + spot.width + "x"
                   + spot.height)
        }

        function test_stepCardTextsWhole_data() {
            return [
                { tag: "now, first", section: "now", index: 0 },
                { tag: "now, eleventh", section: "now", index: 10 },
                { tag: "trades", section: "trades", index: 1 },
                { tag: "market", section: "market", index: 2 },
                { tag: "settings", section: "settings", index: 3 },
            ]
        }

        function test_stepCardTextsWhole(data) {
            // The card's wrapping header must settle in one layout pass at this size.
            failOnWarning(/Polish loop/)
            TutorialController.playSection(data.section)
            for (let i = 0; i < data.index; ++i)
                TutorialController.next()
            tryVerify(() => {
                const tip = findChild(root, "tutorialTip")
                return tip !== null && tip.opacity === 1
            }, Rig.waitMs)
            waitForRendering(root)
            whole(findChild(root, "tutorialProgress"), "progress")
            whole(titleOf("tutorialSkipAll"), "skip all")
            whole(titleOf("tutorialSkipSection"), "skip section")
            whole(titleOf("tutorialNext"), "next")
            inWindow("tutorialTip")
            inWindow("tutorialNext")
            inWindow("tutorialSkipAll")
        }
    }
}

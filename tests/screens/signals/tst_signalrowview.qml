import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// One signal row laid out at phone widths with subtitles that fit, wrap or fill the line: the
// row settles without a binding loop (the shared rig fails the test on one) and the subtitle
// stays within its column.
Item {
    id: scene
    width: 390
    height: 300

    function rowWith(subtitle, result) {
        return {
            accessibleName: "", dir: "LONG", hasInst: true, inst: "MGC", time: "03:13",
            title: "Тренд (запасной)", badgeLabel: "Отказ", badgeTone: Tone.Neg, chip: null,
            hasSubtitle: subtitle.length > 0, subtitle: subtitle,
            hasResult: result.length > 0, resultText: result, resultTone: Tone.Pos,
            hasSecond: result.length > 0, secondText: "+1.25 R", hasNote: false, noteText: ""
        }
    }

    SignalRowView {
        id: rowView
        width: 358
        row: scene.rowWith("", "")
    }

    TestCase {
        name: "SignalRowView"
        when: windowShown

        function test_layout_data() {
            return [
                { tag: "short", subtitle: "вход 2 345.6", result: "+12.50 $" },
                { tag: "wraps", result: "",
                  subtitle: "Отказ: пауза 120 с после выхода, следующий вход не раньше 03:15" },
                { tag: "long word", result: "−40.00 $",
                  subtitle: "skip:cooldown_120s_after_exit_of_the_previous_position" },
                { tag: "empty", subtitle: "", result: "+0.50 $" }
            ]
        }

        function test_layout(data) {
            for (const w of [358, 240, 300, 160, 358]) {
                rowView.width = w
                rowView.row = scene.rowWith(data.subtitle, data.result)
                waitForRendering(rowView)
                const sub = findChild(rowView, "signalRowSubtitle")
                verify(sub.width <= sub.parent.width + 0.5, data.tag + " at " + w)
                // A subtitle that fits keeps to one line, its last word not pushed down.
                if (data.tag === "short" && w === 358)
                    compare(sub.lineCount, 1)
                verify(rowView.implicitHeight > 0)
            }
        }
    }
}

/*
 * Checks the geometry that places a spotlight and a card around tutorial anchors, and the registry
 * that supplies the anchors' frames. The placement tests are pure: a data row gives anchor
 * rectangles, the test passes them with a content area to a static function, and the result is
 * compared with numbers worked out by hand. One pair of methods covers which anchors count, the
 * next covers the spot, the card's top and the arrow that follow from them. The registry test is
 * stateful: its calls build on each other and on a running signal count, so their order matters.
 */
#include "tutorial/tutorialframes.h"
#include "tutorial/tutorialplacement.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using Arrow = TutorialPlacement::Arrow;

// QTest keeps column values by meta-type, so the types used with addColumn and QFETCH are declared
// here, at global scope as the macro requires. Arrow is missing because its column travels as an
// int.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TutorialRects)
Q_DECLARE_METATYPE(TutorialStep)
Q_DECLARE_METATYPE(std::optional<TRect>)

namespace {
// Fills in the anchor ids and leaves the step's other fields at their defaults. The ids in alt are
// the ones tried when none in anchors is usable.
TutorialStep stepFor(QStringList anchors, QStringList alt = {}) {
    TutorialStep step;
    step.anchors = std::move(anchors);
    step.alt = std::move(alt);
    return step;
}

// The coach's content area of the worked examples: y 50 to 700.
const TRect area{0, 50, 390, 650};
} // namespace

class TestTutorialPlacement : public QObject {
    Q_OBJECT

private slots:
    // Which anchors count, and the box around those that do.
    void anchorUnion_data() {
        QTest::addColumn<TutorialRects>("rects");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<std::optional<TRect>>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QStringList a{"a"};
        QTest::newRow("inside") << TutorialRects{{"a", {10, 100, 200, 80}}} << a
                                << std::optional<TRect>(TRect{10, 100, 200, 80});
        // No ids, and an id without a reported frame, both give an empty optional rather than an
        // empty rectangle, so "nothing to point at" stays distinct from a box at some position.
        QTest::newRow("no ids") << TutorialRects{{"a", {10, 100, 200, 80}}} << QStringList{}
                                << std::optional<TRect>();
        QTest::newRow("not reported")
            << TutorialRects{{"b", {10, 100, 200, 80}}} << a << std::optional<TRect>();
        // A tall element needs 24 visible points.
        QTest::newRow("100 high, 24 inside") << TutorialRects{{"a", {10, 676, 200, 100}}} << a
                                             << std::optional<TRect>(TRect{10, 676, 200, 24});
        QTest::newRow("100 high, 20 inside")
            << TutorialRects{{"a", {10, 680, 200, 100}}} << a << std::optional<TRect>();
        // The element spans -26 to 74 and the area starts at 50, so 24 points show. The expected
        // top is 50: the result is the clipped box, not the reported one.
        QTest::newRow("100 high, 24 inside at the top")
            << TutorialRects{{"a", {10, -26, 200, 100}}} << a
            << std::optional<TRect>(TRect{10, 50, 200, 24});
        // A low element needs half of itself.
        QTest::newRow("20 high, 10 inside") << TutorialRects{{"a", {10, 690, 200, 20}}} << a
                                            << std::optional<TRect>(TRect{10, 690, 200, 10});
        // 700 - 691 leaves 9 of the 20 points, one short of half. Together with the row before it,
        // this pins the limit from both sides.
        QTest::newRow("20 high, 9 inside")
            << TutorialRects{{"a", {10, 691, 200, 20}}} << a << std::optional<TRect>();
        // 3 points on either axis are too few even though the whole element is inside the area, so
        // the share that is visible is not the sole test.
        QTest::newRow("3 wide") << TutorialRects{{"a", {10, 100, 3, 80}}} << a
                                << std::optional<TRect>();
        QTest::newRow("3 high") << TutorialRects{{"a", {10, 100, 200, 3}}} << a
                                << std::optional<TRect>();
        // Width is judged after clipping: 388 to 428 is 40 wide as reported, but the area ends at
        // 390 and leaves 2.
        QTest::newRow("3 wide inside the area")
            << TutorialRects{{"a", {388, 100, 40, 80}}} << a << std::optional<TRect>();
        QTest::newRow("outside") << TutorialRects{{"a", {10, 800, 200, 80}}} << a
                                 << std::optional<TRect>();
        // A non-finite coordinate drops the anchor, so it can't spread through the union into the
        // card's position.
        QTest::newRow("infinite") << TutorialRects{{"a", {10, 100, inf, 80}}} << a
                                  << std::optional<TRect>();
        QTest::newRow("not a number")
            << TutorialRects{{"a", {nan, 100, 200, 80}}} << a << std::optional<TRect>();
        // The box runs from 16 to 200 + 170 = 370, which is 354 wide with the gap between the two
        // included. The second anchor's 110 to 150 lies within 100 to 160, so the height stays 60.
        QTest::newRow("two side by side")
            << TutorialRects{{"a", {16, 100, 170, 60}}, {"b", {200, 110, 170, 40}}}
            << QStringList{"a", "b"} << std::optional<TRect>(TRect{16, 100, 354, 60});
        // The second anchor starts at 900, below the area. It is left out and the first still
        // gives its own box; one unusable anchor does not empty the union.
        QTest::newRow("unusable one ignored")
            << TutorialRects{{"a", {16, 100, 170, 60}}, {"b", {200, 900, 170, 40}}}
            << QStringList{"a", "b"} << std::optional<TRect>(TRect{16, 100, 170, 60});
    }
    void anchorUnion() {
        QFETCH(TutorialRects, rects);
        QFETCH(QStringList, ids);
        QFETCH(std::optional<TRect>, expected);
        QCOMPARE(TutorialPlacement::anchorUnion(ids, rects, area), expected);
    }

    // The card below, above or at the bottom; the arrow inside the area.
    void make_data() {
        QTest::addColumn<TutorialRects>("rects");
        QTest::addColumn<TutorialStep>("step");
        QTest::addColumn<double>("tipHeight");
        QTest::addColumn<std::optional<TRect>>("spot");
        QTest::addColumn<double>("tipY");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<double>("arrowX");
        const TutorialStep a = stepFor({"a"});
        // Anchors 6 points inside the padded spots of the worked examples.
        QTest::newRow("below") << TutorialRects{{"a", {106, 106, 100, 88}}} << a << 150.0
                               << std::optional<TRect>(TRect{100, 100, 112, 100}) << 212.0
                               << int(Arrow::up) << 156.0;
        // Below would need 660 + 12 + 150 = 822, past 700, so the card goes above: 560 - 12 - 150
        // = 398, and the arrow turns down.
        QTest::newRow("above") << TutorialRects{{"a", {106, 566, 100, 88}}} << a << 150.0
                               << std::optional<TRect>(TRect{100, 560, 112, 100}) << 398.0
                               << int(Arrow::down) << 156.0;
        // Below would end at 952 and above would start at -192. The card then stands at the
        // bottom, 392 to 692, over the spot and without an arrow.
        QTest::newRow("neither side fits")
            << TutorialRects{{"a", {106, 126, 100, 508}}} << a << 300.0
            << std::optional<TRect>(TRect{100, 120, 112, 520}) << 392.0 << int(Arrow::none)
            << 156.0;
        // With the minimum of 60 the top is 560 - 12 - 60 = 488; the measured 40 would have given
        // 508.
        QTest::newRow("a card measured at 40 counts as 60")
            << TutorialRects{{"a", {106, 566, 100, 88}}} << a << 40.0
            << std::optional<TRect>(TRect{100, 560, 112, 100}) << 488.0 << int(Arrow::down)
            << 156.0;
        // Padding would start the spot at -6; clipped, it is 0 to 36. Its middle, 18, is too near
        // the edge for the arrow, which is held at 40.
        QTest::newRow("padding clipped to the area, arrow 40 in from the left")
            << TutorialRects{{"a", {0, 300, 30, 40}}} << a << 150.0
            << std::optional<TRect>(TRect{0, 294, 36, 52}) << 358.0 << int(Arrow::up) << 40.0;
        // The mirror case: the spot is cut at 390, its middle is 372, and the arrow is held at 390
        // - 40 = 350.
        QTest::newRow("arrow 40 in from the right")
            << TutorialRects{{"a", {360, 300, 30, 40}}} << a << 150.0
            << std::optional<TRect>(TRect{354, 294, 36, 52}) << 358.0 << int(Arrow::up) << 350.0;
        QTest::newRow("fallback anchor")
            << TutorialRects{{"b", {106, 106, 100, 88}}} << stepFor({"a"}, {"b"}) << 150.0
            << std::optional<TRect>(TRect{100, 100, 112, 100}) << 212.0 << int(Arrow::up) << 156.0;
        // The card is centred in the area: 50 + (650 - 150) / 2 = 300. arrowX still gets a defined
        // value, the middle of the width.
        QTest::newRow("nothing usable: centred, no arrow")
            << TutorialRects{{"a", {106, 900, 100, 88}}} << stepFor({"a"}, {"b"}) << 150.0
            << std::optional<TRect>() << 300.0 << int(Arrow::none) << 195.0;
        // Centring alone would give 50 + (650 - 900) / 2 = -75; the top is held at the area's 50
        // so that the card's beginning shows.
        QTest::newRow("nothing usable, card taller than the area")
            << TutorialRects{} << a << 900.0 << std::optional<TRect>() << 50.0 << int(Arrow::none)
            << 195.0;
    }
    void make() {
        QFETCH(TutorialRects, rects);
        QFETCH(TutorialStep, step);
        QFETCH(double, tipHeight);
        QFETCH(std::optional<TRect>, spot);
        QFETCH(double, tipY);
        QFETCH(int, arrow);
        QFETCH(double, arrowX);
        const TutorialPlacement p = TutorialPlacement::make(step, rects, 700, area, tipHeight, 16);
        QCOMPARE(p.spot, spot);
        QCOMPARE(p.tipY, tipY);
        QCOMPARE(int(p.arrow), arrow);
        QCOMPARE(p.arrowX, arrowX);
    }

    // A lower limit below the area lets the card reach past the area's bottom.
    void bottomBelowArea() {
        // The padded spot is 520 to 620, so a card below spans 632 to 782. That passes the area's
        // bottom at 650 but not a limit of 800. Without a limit of its own the card goes above.
        const TutorialRects rects{{"a", {106, 526, 100, 88}}};
        const TRect shortArea{0, 50, 390, 600};
        const TutorialPlacement within =
            TutorialPlacement::make(stepFor({"a"}), rects, std::nullopt, shortArea, 150, 16);
        QCOMPARE(int(within.arrow), int(Arrow::down));
        const TutorialPlacement below =
            TutorialPlacement::make(stepFor({"a"}), rects, 800, shortArea, 150, 16);
        QCOMPARE(int(below.arrow), int(Arrow::up));
        QCOMPARE(below.tipY, 632.0);
    }

    // Moves under half a point are noise; the coach is woken only while a step is shown.
    void framesRegistry() {
        TutorialFrames frames;
        QSignalSpy changed(&frames, &TutorialFrames::changed);
        frames.set("a", QRectF(10, 100, 200, 80));
        // Each edge and size differs by 0.3, so the stored frame stays as first reported and does
        // not creep.
        frames.set("a", QRectF(10.3, 100.3, 200.3, 79.7));
        QCOMPARE(frames.rect("a"), std::optional<TRect>(TRect{10, 100, 200, 80}));
        frames.set("a", QRectF(10, 100.6, 200, 80));
        QCOMPARE(frames.rect("a"), std::optional<TRect>(TRect{10, 100.6, 200, 80}));
        frames.remove("a");
        QVERIFY(!frames.rect("a"));
        QCOMPARE(changed.count(), 0);

        // Going active signals once by itself, so a listener can catch up on what changed silently
        // before.
        frames.setActive(true);
        QCOMPARE(changed.count(), 1);
        frames.set("a", QRectF(10, 100, 200, 80));
        frames.set("a", QRectF(10.2, 100, 200, 80.4));
        // Exactly half a point already counts as a move. The three signals are the activation, the
        // first frame and this one; the 0.2 and 0.4 report gave none.
        frames.set("a", QRectF(10, 100, 200.5, 80));
        QCOMPARE(changed.count(), 3);
        // Removing an id that isn't registered is no change and gives no signal.
        frames.remove("b");
        QCOMPARE(changed.count(), 3);
        frames.remove("a");
        QCOMPARE(changed.count(), 4);
        // The revision matches the number of signals, so the silent changes made while inactive
        // did not advance it.
        QCOMPARE(frames.revision(), 4);

        // A frame given with a negative size is read normalised.
        frames.set("c", QRectF(210, 180, -200, -80));
        QCOMPARE(frames.rects().value("c"), (TRect{10, 100, 200, 80}));
    }
};

QTEST_GUILESS_MAIN(TestTutorialPlacement)
#include "tst_tutorialplacement.moc"

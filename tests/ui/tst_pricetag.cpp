/*
 * Checks where a price tag's box lands on the chart canvas, how it grows with the text scale, and
 * what gets painted. The placement tests pass ChartLayout::tagRect a point and the canvas limits
 * and compare the box with positions worked out by hand. Their expected widths come from the same
 * text estimate as the layout, so a change in the estimate moves both sides together. The drawing
 * test skips the layout: it hands drawPriceTag a fixed box and reads pixels back from an image.
 */
#include "interpret/tradebarlabel.h"
#include "ui/palette.h"
#include "ui/pricetag.h"
#include "ui/scaledfontsize.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
const QString kText = QStringLiteral("+1 250 $");
// Expected box width at scale 1: the estimated text at size 10.5 plus 10 in total for the sides.
double boxWidth() {
    return estimateTextWidth(kText, true, 10.5) + 10;
}
} // namespace

class TestPriceTag : public QObject {
    Q_OBJECT

private slots:
    // The box keeps 4 from the canvas edges: with right at 300 it may end at 296 at most, and it
    // starts at 4 or later. Below the point it begins 10 lower, so 100 gives 110.
    void tagRect_data() {
        const double w = boxWidth();
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("pinRight");
        QTest::addColumn<bool>("nearPoint");
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");

        // Canvas: top 10, bottom 200.
        QTest::newRow("ends at the point, below")
            << false << false << false << 150.0 << 100.0 << 300.0 << 150 - w << 110.0;
        // Ending at 298 would pass the limit, so the box ends at 296.
        QTest::newRow("ends at the point, near the right edge")
            << false << false << false << 298.0 << 100.0 << 300.0 << 296 - w << 110.0;
        QTest::newRow("ends at the point, near the left edge")
            << false << false << false << 20.0 << 100.0 << 300.0 << 4.0 << 110.0;
        // A box near its point starts 5 to the left of it: 100 - 5 = 95.
        QTest::newRow("near point")
            << false << false << true << 100.0 << 100.0 << 300.0 << 95.0 << 110.0;
        // 3 - 5 = -2, which is raised to the left limit of 4.
        QTest::newRow("near point at the left edge")
            << false << false << true << 3.0 << 100.0 << 300.0 << 4.0 << 110.0;
        // Starting at 285 the box would run past 296, so it is pushed left until it ends there.
        QTest::newRow("near point pushed back")
            << false << false << true << 290.0 << 100.0 << 300.0 << 296 - w << 110.0;
        // Pinning ignores px: the point is at 10, yet the box ends at 296.
        QTest::newRow("pinned right")
            << false << true << false << 10.0 << 100.0 << 300.0 << 296 - w << 110.0;
        // Both limits cannot hold here: ending at right - 4 would put the start at -6. The left
        // limit wins.
        QTest::newRow("canvas narrower than the box")
            << false << true << false << 10.0 << 100.0 << w - 2 << 4.0 << 110.0;
        QTest::newRow("above") << true << false << false << 150.0 << 100.0 << 300.0 << 150 - w
                               << 100 - 10 - ChartLayout::tagHeight;
        // 30 - 10 - 19.44 = 0.56 is too high, so y stops at the canvas top plus 4, which is 14.
        QTest::newRow("above, 20 under the top")
            << true << false << false << 150.0 << 30.0 << 300.0 << 150 - w << 14.0;
        // 190 + 10 = 200 leaves no room, so the box is lifted until its bottom is at 200 - 4 =
        // 196.
        QTest::newRow("below, near the bottom") << false << false << false << 150.0 << 190.0
                                                << 300.0 << 150 - w << 196 - ChartLayout::tagHeight;
    }

    void tagRect() {
        QFETCH(bool, above);
        QFETCH(bool, pinRight);
        QFETCH(bool, nearPoint);
        QFETCH(double, px);
        QFETCH(double, py);
        QFETCH(double, right);
        QFETCH(double, x);
        QFETCH(double, y);
        const auto tag =
            ChartLayout::tagRect(kText, above, pinRight, nearPoint, px, py, right, 10, 200);
        QCOMPARE(tag.text, kText);
        // Compared with a tolerance because the two sides may subtract in a different order and
        // differ in the last bits.
        QVERIFY2(qAbs(tag.x - x) < 1e-9, qPrintable(QString::number(tag.x)));
        QVERIFY2(qAbs(tag.y - y) < 1e-9, qPrintable(QString::number(tag.y)));
        QCOMPARE(tag.width, boxWidth());
        QCOMPARE(tag.height, 19.44);
        QCOMPARE(tag.above, above);
    }

    // At the largest text the box grows with the text it holds.
    void boxHoldsLargerText() {
        const auto normal = ChartLayout::tagRect(kText, false, false, false, 150, 50, 300, 10, 200);
        const auto large =
            ChartLayout::tagRect(kText, false, false, false, 150, 50, 300, 10, 200, 1.35);
        // The 10 for the sides stays fixed while the text scales, so it is taken off before
        // comparing.
        QCOMPARE(large.width - 10, estimateTextWidth(kText, true, scaledFontSize(10.5, 1.35)));
        QVERIFY(large.width - 10 > (normal.width - 10) * 1.3);
        QCOMPARE(large.x + large.width, 150.0); // still ends at the point
    }

    // The canvas runs from 10 to 25, which is 15 high against a box of 19.44. On both sides of the
    // point y is then the canvas top itself, without the margin of 4.
    void canvasShorterThanTheBox() {
        // The box starts at the top and overflows below rather than rising above it.
        const auto below = ChartLayout::tagRect(kText, false, false, false, 50, 20, 300, 10, 25);
        QCOMPARE(below.y, 10.0);
        const auto above = ChartLayout::tagRect(kText, true, false, false, 50, 20, 300, 10, 25);
        QCOMPARE(above.y, 10.0);
    }

    void drawsOnTheDayTheme() {
        QImage image(120, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&image);
            drawPriceTag(painter,
                         ChartLayout::TagBox{QStringLiteral("1"), 10, 10, 100, 19.44, false},
                         Palette::positive(ThemeID::day), 1, ThemeID::day);
        }

        // Inside the box, away from the text: the cream background at 0.88 over white.
        const QColor fill = image.pixelColor(14, 20);
        // Source-over blending on white, for example 0xF5: 245 * 0.88 + 30.6 = 246.2, so 246. The
        // checks allow 2 either way for rounding in the painter.
        const auto expect = [](int c) { return qRound(c * 0.88 + 255 * 0.12); };
        QVERIFY(qAbs(fill.red() - expect(0xF5)) <= 2);
        QVERIFY(qAbs(fill.green() - expect(0xEF)) <= 2);
        QVERIFY(qAbs(fill.blue() - expect(0xE3)) <= 2);
        // Outside: untouched.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        // The text is drawn in the given colour somewhere in the middle.
        bool inked = false;
        // The cream fill has more red than green and white has them equal, so a pixel whose green
        // leads by more than 40 can only come from the text.
        for (int x = 40; x < 80 && !inked; ++x)
            for (int y = 12; y < 28 && !inked; ++y)
                inked = image.pixelColor(x, y).green() > image.pixelColor(x, y).red() + 40;
        QVERIFY(inked);
    }
};

// Drawing text needs a QGuiApplication, so the guiless main would not do here.
QTEST_MAIN(TestPriceTag)
#include "tst_pricetag.moc"

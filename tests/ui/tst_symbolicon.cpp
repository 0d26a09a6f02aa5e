/*
 * Checks the symbol drawings at two levels: SymbolPaths gives an outline in a unit square, and
 * SymbolIcon paints it in a colour and at a size. The outline tests look at bounds and names, and
 * compare the joined outline pixel by pixel with the same drawing built from its separate layers.
 * The icon tests paint into a transparent QImage and read its pixels back, so they need no window.
 */
#include "ui/symbolicon.h"
#include "ui/symbolpaths.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

// Every symbol name the screens, sheets and the kit ask for.
const QStringList usedNames{
    "arrow.clockwise",
    "arrow.down.circle",
    "arrow.left.arrow.right",
    "arrow.up.left.and.arrow.down.right",
    "arrowtriangle.down.fill",
    "arrowtriangle.left.fill",
    "arrowtriangle.right.fill",
    "arrowtriangle.up.fill",
    "bolt",
    "bolt.slash",
    "book.closed",
    "calendar",
    "chart.bar",
    "chart.bar.fill",
    "chart.bar.xaxis",
    "checkmark",
    "checkmark.circle.fill",
    "checkmark.shield",
    "checkmark.shield.fill",
    "chevron.left",
    "chevron.right",
    "chevron.up.chevron.down",
    "circle",
    "circle.dashed",
    "clock",
    "clock.arrow.circlepath",
    "clock.badge.exclamationmark",
    "clock.fill",
    "cup.and.saucer.fill",
    "doc.on.clipboard",
    "doc.text",
    "doc.text.magnifyingglass",
    "exclamationmark.octagon.fill",
    "exclamationmark.triangle.fill",
    "eye",
    "gauge.with.dots.needle.67percent",
    "gearshape",
    "globe",
    "info.circle",
    "key",
    "line.3.horizontal.decrease",
    "line.3.horizontal.decrease.circle",
    "list.bullet.rectangle",
    "lock.fill",
    "minus.circle",
    "moon.zzz.fill",
    "newspaper",
    "questionmark.circle",
    "scope",
    "server.rack",
    "tray",
    "waveform.path.ecg",
    "wifi.exclamationmark",
    "wifi.slash",
    "xmark",
    "xmark.circle.fill",
};

// How many pixels of an icon painted at `size` on a transparent square carry ink.
int inkedPixels(SymbolIcon& icon, int side) {
    // The icon keeps the size its caller gave it; side only sets the canvas, and ink beyond that
    // is clipped and not counted.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    painter.end();
    int count = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

constexpr int kSide = 96;

QImage blank() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The outline the icon paints, filled at kSide pixels.
QImage renderOutline(const QPainterPath& outline) {
    // The whole outline goes down in one fillPath call, so its own fill rule decides what
    // overlapping parts become; renderPieces fills each part on its own.
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSide, kSide);
    painter.fillPath(outline, Qt::black);
    return image;
}

// What the drawing means, painted piece by piece so no piece can cancel another: every fill,
// then every cut-out cleared, then every line over both.
QImage renderPieces(const SymbolPaths::Layers& layers) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSide, kSide);
    for (const QPainterPath& piece : layers.fills)
        painter.fillPath(piece, Qt::black);
    // Clear mode takes alpha away where a piece covers, whatever the brush colour, so black erases
    // here. A cut therefore goes through all the fills stacked below it.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QPainterPath& piece : layers.cuts)
        painter.fillPath(piece, Qt::black);
    // The mode stays on the painter until it is changed, so without this the lines would erase
    // too.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QPainterPath& piece : layers.lines)
        painter.fillPath(piece, Qt::black);
    return image;
}

} // namespace

class TestSymbolIcon : public QObject {
    Q_OBJECT

private slots:
    void everyUsedNameHasADrawingInsideTheBox_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : usedNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyUsedNameHasADrawingInsideTheBox() {
        QFETCH(QString, name);
        const QRectF box(0, 0, 1, 1);
        for (const bool bold : {false, true}) {
            const QPainterPath path = SymbolPaths::path(name, bold);
            QVERIFY2(!path.isEmpty(), qPrintable(name));
            // QRectF::contains accepts shared edges, so a drawing may reach the border of the box
            // exactly. The size check needs only one long side, which lets a flat bar pass.
            const QRectF bounds = path.boundingRect();
            QVERIFY2(box.contains(bounds), qPrintable(name));
            // Something visible: not a speck in a corner.
            QVERIFY(bounds.width() > 0.25 || bounds.height() > 0.25);
        }
    }

    // Each pixel that the pieces cover in full must be ink, each pixel they leave empty (a
    // cut-out, or outside the drawing) must stay empty: crossing cut-outs or overlapping fills
    // read with the even-odd rule would cancel each other out.
    void inkAndCutOutsMatchThePieces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        // The rows come from names() and not from usedNames, so drawings outside that list are
        // compared too.
        for (const QString& name : SymbolPaths::names()) {
            QTest::newRow(qPrintable(name)) << name << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" bold"))) << name << true;
        }
    }
    void inkAndCutOutsMatchThePieces() {
        QFETCH(QString, name);
        QFETCH(bool, bold);
        const SymbolPaths::Layers layers = SymbolPaths::layers(name, bold);
        const QImage expected = renderPieces(layers);
        const QImage drawn = renderOutline(SymbolPaths::path(name, bold));
        // Pixels inside a fill that a cut-out emptied: the cut-out must show.
        QImage fills = blank();
        {
            // Antialiasing is left off, so a pixel is either 0 or 255 here. The block ends the
            // painter before the image is read.
            QPainter painter(&fills);
            painter.scale(kSide, kSide);
            for (const QPainterPath& piece : layers.fills)
                painter.fillPath(piece, Qt::black);
        }
        int ink = 0;
        int cut = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Only pixels that are fully solid or fully empty in expected are judged; blended
                // edges are passed over, because two ways of drawing may round them differently.
                // The outline then has to land on the right side of half: want 255 with got 200
                // passes, want 0 with got 130 fails, want 90 is skipped.
                const int want = qAlpha(expected.pixel(x, y));
                const int got = qAlpha(drawn.pixel(x, y));
                if (want == 255) {
                    ++ink;
                    QVERIFY2(got >= 128,
                             qPrintable(QStringLiteral("no ink at %1,%2").arg(x).arg(y)));
                } else if (want == 0) {
                    if (qAlpha(fills.pixel(x, y)) == 255)
                        ++cut;
                    QVERIFY2(got < 128,
                             qPrintable(QStringLiteral("stray ink at %1,%2").arg(x).arg(y)));
                }
            }
        }
        // With no solid pixel the loop would have made no check for ink at all, so a blank drawing
        // has to fail here.
        QVERIFY(ink > 0);
        if (!layers.cuts.isEmpty())
            QVERIFY2(cut > 0, "the cut-outs leave no mark");
    }

    // The failed check's cross: the middle, where the two bars cross, is cut out; the disc
    // between the bars' arms is ink.
    void crossInAFilledCircleIsCutOut() {
        SymbolIcon icon;
        icon.setName(QStringLiteral("xmark.circle.fill"));
        icon.setSize(kSide);
        icon.setWidth(kSide);
        icon.setHeight(kSide);
        QImage image = blank();
        QPainter painter(&image);
        icon.paint(&painter);
        painter.end();
        // Takes unit coordinates and truncates to a pixel: 0.42 gives 40.32 and then 40. Values
        // must stay below 1, since 1.0 would give 96, one past the last pixel.
        const auto alphaAt = [&](double x, double y) {
            return qAlpha(image.pixel(int(x * kSide), int(y * kSide)));
        };
        // The first three points sit on the bars: their crossing and one point up each diagonal.
        // The last three sit between the arms and must be fully solid.
        QCOMPARE(alphaAt(0.5, 0.5), 0);
        QCOMPARE(alphaAt(0.42, 0.42), 0);
        QCOMPARE(alphaAt(0.58, 0.42), 0);
        QCOMPARE(alphaAt(0.5, 0.3), 255);
        QCOMPARE(alphaAt(0.3, 0.5), 255);
        QCOMPARE(alphaAt(0.7, 0.5), 255);
    }

    void boldLineIconsAreHeavier_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("chevron") << QStringLiteral("chevron.right");
        QTest::newRow("gear") << QStringLiteral("gearshape");
        QTest::newRow("line and dot") << QStringLiteral("info.circle");
    }
    // The two icons differ only in setBold. The comparison is strict, so a symbol that ignored the
    // flag would fail with equal counts.
    void boldLineIconsAreHeavier() {
        QFETCH(QString, name);
        SymbolIcon regular;
        regular.setName(name);
        regular.setSize(48);
        SymbolIcon heavy;
        heavy.setName(name);
        heavy.setSize(48);
        heavy.setBold(true);
        QVERIFY(inkedPixels(heavy, 48) > inkedPixels(regular, 48));
    }

    // inkAndCutOutsMatchThePieces takes its rows from names(), so a used symbol that path() draws
    // but names() leaves out would miss the pixel comparison unnoticed.
    void namesCoverEveryUsedName() {
        const QStringList names = SymbolPaths::names();
        for (const QString& name : usedNames)
            QVERIFY2(names.contains(name), qPrintable(name));
    }

    // The lookup takes a name as written: "bolt" has a drawing, while "Bolt" must give none.
    void unknownNamesDrawNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("star.fill");
        QTest::newRow("case differs") << QStringLiteral("Bolt");
    }
    void unknownNamesDrawNothing() {
        QFETCH(QString, name);
        QVERIFY(SymbolPaths::path(name, false).isEmpty());
        SymbolIcon icon;
        icon.setName(name);
        icon.setSize(32);
        QCOMPARE(inkedPixels(icon, 32), 0);
    }

    // Icons are copied from a drawing made once per look: the copy must be the very pixels a
    // fill of the outline gives on that device, at any pixel ratio, size and painter scale.
    void copiedDrawingMatchesFillInPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("scale");
        QTest::newRow("ratio 1") << QStringLiteral("gearshape") << 1.0 << 17.0 << 1.0;
        QTest::newRow("ratio 2") << QStringLiteral("bolt") << 2.0 << 17.0 << 1.0;
        QTest::newRow("ratio 3, fractional item")
            << QStringLiteral("xmark.circle.fill") << 3.0 << 13.5 << 1.0;
        QTest::newRow("scaled painter") << QStringLiteral("info.circle") << 2.0 << 16.0 << 1.5;
    }
    void copiedDrawingMatchesFillInPlace() {
        QFETCH(QString, name);
        QFETCH(double, ratio);
        QFETCH(double, side);
        QFETCH(double, scale);
        const QColor colour(30, 160, 90);
        // Device pixels for twice the icon's side plus a margin; the item is 1.5 sides wide. Side
        // 13.5 at ratio 3 gives 81 + 4 = 85, while the item needs 60.75 and the shift by one unit
        // 3 more.
        const int pixels = int(std::ceil(side * 2 * ratio * scale)) + 4;
        const auto canvas = [&] {
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        // Twice, so the second paint comes from the stored drawing.
        for (int round = 0; round < 2; ++round) {
            // A new icon in each round, so a drawing kept inside the item could not reach the
            // second one.
            SymbolIcon icon;
            icon.setName(name);
            icon.setColor(colour);
            icon.setSize(side);
            // The item is larger than the drawing, so centring has an effect: side 17 in a width
            // of 25.5 is shifted by 4.25, a fraction of a pixel at ratio 1.
            icon.setWidth(side * 1.5);
            icon.setHeight(side * 1.5);
            QImage copied = canvas();
            {
                QPainter painter(&copied);
                painter.translate(1, 1);
                painter.scale(scale, scale);
                icon.paint(&painter);
            }
            QImage filled = canvas();
            {
                QPainter painter(&filled);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(1, 1);
                painter.scale(scale, scale);
                // Repeats the icon's placement by hand. The transform added last acts first on the
                // path, so the unit outline is scaled to side and then moved to the middle.
                painter.translate((icon.width() - side) / 2, (icon.height() - side) / 2);
                painter.scale(side, side);
                painter.fillPath(SymbolPaths::path(name, false), colour);
            }
            // Two blank images would compare equal, so the icon must first be shown to draw
            // something.
            QVERIFY(inkedPixels(icon, int(side * 2)) > 0);
            QCOMPARE(copied, filled);
        }
    }

    void iconPaintsInItsColourAtItsSize() {
        SymbolIcon icon;
        icon.setName(QStringLiteral("chart.bar.fill"));
        icon.setColor(QColor(255, 0, 0));
        icon.setSize(20);
        QCOMPARE(icon.implicitWidth(), 20.0);
        QCOMPARE(icon.implicitHeight(), 20.0);

        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.setWidth(40);
        icon.setHeight(40);
        icon.paint(&painter);
        painter.end();
        // Centred in a larger item: the 20-point drawing stays inside the middle 20 × 20.
        QRect inked;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    inked |= QRect(x, y, 1, 1);
        QVERIFY(!inked.isEmpty());
        // The rectangle covers pixels 10 to 29, so even faint ink at 9 or 30 fails.
        QVERIFY(QRect(10, 10, 20, 20).contains(inked));
        // This pixel is at (0.5, 0.7) of the drawing, since (24 - 10) / 20 = 0.7. It must be
        // solid, because comparing QColor values includes alpha.
        const QColor centre = QColor::fromRgba(image.pixel(20, 24));
        QCOMPARE(centre, QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestSymbolIcon)
#include "tst_symbolicon.moc"

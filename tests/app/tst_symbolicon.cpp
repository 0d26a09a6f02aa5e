/*
 * Checks the icon drawings at two levels: the vector paths looked up by symbol name, and the
 * pixels an icon item leaves when it paints them. The list of used names drives the path checks,
 * so a name added there is tested for a drawing in both weights and for its place in the list of
 * known names. The pixel checks call the item's paint function on an image directly, with no
 * window or scene.
 */
#include "ui/symbolicon.h"
#include "ui/symbolpaths.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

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
    // The side should be the icon's own size, as the callers pass it; a smaller image would cut
    // ink off and lower the count.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill leftovers could count as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    painter.end();
    int count = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    // Any alpha above zero counts, so the half-covered pixels along smooth edges are included. The
    // number serves for comparing two icons or for proving that nothing was drawn, not as an exact
    // area.
    return count;
}

} // namespace

class TestSymbolIcon : public QObject {
    Q_OBJECT

private slots:
    // One row per name, labelled with the name itself, so a failure points straight at the symbol.
    void everyUsedNameHasADrawingInsideTheBox_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : usedNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyUsedNameHasADrawingInsideTheBox() {
        QFETCH(QString, name);
        // Paths are drawn in a unit square and scaled to the icon's size later. Anything outside
        // 0..1 would stick out of the item at whatever size it is shown.
        const QRectF box(0, 0, 1, 1);
        for (const bool bold : {false, true}) {
            const QPainterPath path = SymbolPaths::path(name, bold);
            // Emptiness is checked first, so a missing drawing is told apart from one that lies
            // outside the box.
            QVERIFY2(!path.isEmpty(), qPrintable(name));
            const QRectF bounds = path.boundingRect();
            // Touching the edge of the box is allowed; only going past it fails.
            QVERIFY2(box.contains(bounds), qPrintable(name));
            // Something visible: not a speck in a corner.
            QVERIFY(bounds.width() > 0.25 || bounds.height() > 0.25);
        }
    }

    void boldLineIconsAreHeavier_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("chevron") << QStringLiteral("chevron.right");
        QTest::newRow("gear") << QStringLiteral("gearshape");
        QTest::newRow("line and dot") << QStringLiteral("info.circle");
    }
    void boldLineIconsAreHeavier() {
        QFETCH(QString, name);
        SymbolIcon regular;
        regular.setName(name);
        regular.setSize(48);
        SymbolIcon heavy;
        heavy.setName(name);
        heavy.setSize(48);
        heavy.setBold(true);
        // Name, size and image are the same for both icons, so only the weight can change the
        // count. Equal counts fail too: bold must make a visible difference.
        QVERIFY(inkedPixels(heavy, 48) > inkedPixels(regular, 48));
    }

    void namesCoverEveryUsedName() {
        // The check goes one way: names() may hold symbols that are not in the used list, but not
        // the reverse.
        const QStringList names = SymbolPaths::names();
        for (const QString& name : usedNames)
            QVERIFY2(names.contains(name), qPrintable(name));
    }

    void unknownNamesDrawNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("star.fill");
        // "bolt" is a used name, so this row shows that the lookup minds letter case.
        QTest::newRow("case differs") << QStringLiteral("Bolt");
    }
    void unknownNamesDrawNothing() {
        QFETCH(QString, name);
        QVERIFY(SymbolPaths::path(name, false).isEmpty());
        SymbolIcon icon;
        icon.setName(name);
        icon.setSize(32);
        // The empty path alone does not prove this: the item must not paint a placeholder of its
        // own either.
        QCOMPARE(inkedPixels(icon, 32), 0);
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
        // The item is made twice as large as its drawing, which separates the size of the icon
        // from the size of the item. Left unset, the width and height would follow the implicit
        // 20.
        icon.setWidth(40);
        icon.setHeight(40);
        icon.paint(&painter);
        painter.end();
        // Centred in a larger item: the 20-point drawing stays inside the middle 20 × 20.
        QRect inked;
        // Gathers the smallest rectangle around all inked pixels. Uniting with an empty QRect
        // gives the other one, so the first inked pixel starts it.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    inked |= QRect(x, y, 1, 1);
        QVERIFY(!inked.isEmpty());
        // The margin is (40 − 20) / 2 = 10 on each side, so ink may lie on pixels 10 to 29 both
        // ways.
        QVERIFY(QRect(10, 10, 20, 20).contains(inked));
        // In the drawing's unit square this pixel is at (20 − 10) / 20 = 0.5 across and (24 − 10)
        // / 20 = 0.7 down. It has to be fully covered: the comparison includes alpha, so a
        // half-covered edge pixel would not equal the opaque red.
        const QColor centre = QColor::fromRgba(image.pixel(20, 24));
        QCOMPARE(centre, QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestSymbolIcon)
#include "tst_symbolicon.moc"

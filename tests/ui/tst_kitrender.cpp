// The kit's drawn pieces as they reach the screen: hairlines stay whole device pixels at ratio 1,
// and the soft shadow is a smooth blur, not a stack of rings.
#include "ui/hairline.h"
#include "ui/softshadow.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cmath>

namespace {

// The rows of column x whose pixel is not the window's white, with their grey levels.
QMap<int, int> markedRows(const QImage& image, int x) {
    QMap<int, int> rows;
    for (int y = 0; y < image.height(); ++y) {
        const int grey = qGray(image.pixel(x, y));
        if (grey < 250)
            rows.insert(y, grey);
    }
    return rows;
}

} // namespace

class TestKitRender : public QObject {
    Q_OBJECT

private slots:
    void hairlineBandIsWholeDevicePixels_data() {
        QTest::addColumn<double>("origin");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("thickness");
        QTest::addColumn<int>("firstPixel");
        QTest::addColumn<int>("pixels");
        QTest::newRow("ratio 1, on the grid") << 10.0 << 1.0 << 0.5 << 10 << 1;
        QTest::newRow("ratio 1, a quarter off") << 10.25 << 1.0 << 0.5 << 10 << 1;
        QTest::newRow("ratio 1, half off") << 10.5 << 1.0 << 0.5 << 10 << 1;
        QTest::newRow("ratio 1, three quarters off") << 10.75 << 1.0 << 0.5 << 11 << 1;
        QTest::newRow("ratio 2: one device pixel") << 10.2 << 2.0 << 0.5 << 20 << 1;
        QTest::newRow("ratio 3: rounded to two") << 10.0 << 3.0 << 0.5 << 30 << 2;
        QTest::newRow("ratio 1.5: one") << 7.0 << 1.5 << 0.5 << 10 << 1;
        QTest::newRow("thick rule at ratio 1") << 4.0 << 1.0 << 2.0 << 4 << 2;
    }
    void hairlineBandIsWholeDevicePixels() {
        QFETCH(double, origin);
        QFETCH(double, ratio);
        QFETCH(double, thickness);
        QFETCH(int, firstPixel);
        QFETCH(int, pixels);
        for (const bool vertical : {false, true}) {
            const QPointF at = vertical ? QPointF(origin, 3) : QPointF(3, origin);
            const QRectF band =
                Hairline::drawnRect(QSizeF(100, 100), at, thickness, vertical, ratio);
            const double start = ((vertical ? band.x() : band.y()) + origin) * ratio;
            const double extent = (vertical ? band.width() : band.height()) * ratio;
            QCOMPARE(std::round(start * 1e6) / 1e6, double(firstPixel));
            QCOMPARE(std::round(extent * 1e6) / 1e6, double(pixels));
            // The band runs the item's full length.
            QCOMPARE(vertical ? band.height() : band.width(), 100.0);
        }
    }

    // In a window of ratio 1, a half-unit rule at any offset is one full-strength pixel row.
    void hairlineDrawsOneSolidRowAtRatioOne() {
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(120, 80);
        QCOMPARE(window.devicePixelRatio(), 1.0);
        QQuickItem holder(window.contentItem());
        holder.setPosition(QPointF(0, 0.25));
        QList<Hairline*> rules;
        for (const double y : {10.0, 20.25, 30.5, 40.75}) {
            auto* rule = new Hairline(&holder);
            rule->setColor(Qt::black);
            rule->setPosition(QPointF(0, y));
            rule->setWidth(120);
            rule->setHeight(rule->implicitHeight());
            QCOMPARE(rule->height(), 0.5);
            rules.append(rule);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS));
        auto check = [&](const char* when) {
            const QImage image = window.grabWindow();
            const QMap<int, int> rows = markedRows(image, 60);
            QVERIFY2(rows.size() == 4, qPrintable(QStringLiteral("%1: %2 rows marked")
                                                      .arg(QLatin1String(when))
                                                      .arg(rows.size())));
            for (auto it = rows.cbegin(); it != rows.cend(); ++it)
                QVERIFY2(it.value() < 5, qPrintable(QStringLiteral("%1: row %2 is grey %3")
                                                        .arg(QLatin1String(when))
                                                        .arg(it.key())
                                                        .arg(it.value())));
        };
        check("placed");
        // The parent moves by a fraction: the rules follow and stay on the grid.
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        holder.setPosition(QPointF(0, 1.6));
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, QM_TEST_WAIT_MS); // the move drawn
        check("moved");
    }

    void shadowIsASmoothBlur() {
        const double radius = 30;
        const QSizeF tile(112, 112);
        const QImage image = SoftShadow::render(tile, 26, radius, QColor(255, 200, 0, 255), 1.0);
        const double reach = SoftShadow::reach(radius);
        QCOMPARE(image.size(), QSize(int(112 + 2 * reach), int(112 + 2 * reach)));
        // From the tile's middle out to the image's edge, level with the tile's centre.
        const int y = image.height() / 2;
        int previous = 256;
        int biggestStep = 0;
        for (int x = image.width() / 2; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            QVERIFY2(alpha <= previous, qPrintable(QStringLiteral("rises at %1").arg(x)));
            if (previous <= 255)
                biggestStep = std::max(biggestStep, previous - alpha);
            previous = alpha;
        }
        // A Gaussian of sigma 15 changes by under 7 % of full strength per pixel: no rings.
        QVERIFY2(biggestStep <= 18, qPrintable(QString::number(biggestStep)));
        // Half strength on the tile's edge, next to nothing at the reach's end.
        const int edge = qAlpha(image.pixel(int(reach + 112), y));
        QVERIFY2(std::abs(edge - 128) < 20, qPrintable(QString::number(edge)));
        QVERIFY(qAlpha(image.pixel(image.width() - 1, y)) <= 2);
        // The colour is carried at its own opacity (premultiplied).
        const QImage faint = SoftShadow::render(tile, 26, radius, QColor(0, 0, 0, 89), 1.0);
        QVERIFY(qAlpha(faint.pixel(faint.width() / 2, y)) <= 90);
        QVERIFY(qAlpha(faint.pixel(faint.width() / 2, y)) >= 85);
    }

    void shadowFollowsTheDevicePixelRatio() {
        const QImage image = SoftShadow::render(QSizeF(96, 96), 21, 14, Qt::black, 2.0);
        const double reach = SoftShadow::reach(14);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.width(), int(std::ceil((96 + 2 * reach) * 2)));
    }
};

QTEST_MAIN(TestKitRender)
#include "tst_kitrender.moc"

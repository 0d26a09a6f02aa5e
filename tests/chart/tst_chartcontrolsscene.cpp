// The chart's controls in the running app, from the screenshot command's chart states: the
// full-screen chart's header and strip row stay in the window as levels come onto the scale,
// every button under the card's chart is whole in the card, and the window picker's labels and
// keyboard rings keep clear of each other, on the card and in the full-screen chart.
#include "chart/chartcanvas.h"
#include "chart/chartcontrols.h"
#include "chart/chartexpanded.h"
#include "chart/chartsession.h"
#include "chartscenes.h"
#include "quickdriver.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace ChartScenes;

namespace {

// The chart states' scenes. Building one costs seconds (many more under the sanitizers) and
// the app runs one at a time: rows that only look at a state share the scene built for it at
// their text size, its window resized to each row's size; a row that changes its scene builds
// its own, which ends the shared one first.
class Scenes {
public:
    // The state `name` built afresh at `size` and `textScale`.
    std::unique_ptr<ScreenshotScene> fresh(const QString& name, QSize size, double textScale) {
        m_shared.reset();
        return sceneIn(name, size, textScale);
    }
    // The state `name` as built at `builtAt` and `textScale`, its window at `size`; null when
    // it cannot be built.
    ScreenshotScene* shared(const QString& name, QSize builtAt, double textScale, QSize size) {
        if (!m_shared || name != m_name || builtAt != m_builtAt || textScale != m_textScale) {
            m_shared = fresh(name, builtAt, textScale);
            m_name = name;
            m_builtAt = builtAt;
            m_textScale = textScale;
        }
        if (m_shared && m_shared->window()->size() != size) {
            m_shared->window()->resize(size);
            m_shared->settle();
        }
        return m_shared.get();
    }
    void end() { m_shared.reset(); }

private:
    std::unique_ptr<ScreenshotScene> m_shared;
    QString m_name;
    QSize m_builtAt;
    double m_textScale = 0;
};

// The card as built on the smallest phone, at `textScale`, its window at `size`.
ScreenshotScene* cardScene(Scenes& scenes, QSize size, double textScale) {
    return scenes.shared(QStringLiteral("chart-normal"), QSize(320, 568), textScale, size);
}

// The full-screen chart the smallest phone turned, at `textScale`, its window at `size`: GC
// with five levels off its scale, or MGC chosen.
ScreenshotScene* fullScreenScene(Scenes& scenes, QSize size, double textScale,
                                 const QString& instrument = QStringLiteral("GC")) {
    return scenes.shared(instrument == QLatin1String("MGC")
                             ? QStringLiteral("chart-small-phone-fullscreen-mgc")
                             : QStringLiteral("chart-small-phone-fullscreen-offscale-more"),
                         QSize(320, 568), textScale, size);
}

// The window picker's rows: on the card and in the full-screen chart, at each text size. They
// come grouped by the scene they share, the card's or (`fullScreenFirst`) the full-screen
// chart's first, so that each function that takes them starts on the scene the one before it
// ended on.
void windowPickerRows(bool fullScreenFirst) {
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("textScale");
    QTest::addColumn<QString>("instrument");
    struct Row {
        const char* tag;
        bool fullScreen;
        QSize size;
        double textScale;
        const char* instrument = "GC";
    };
    std::vector<Row> rows{
        {"card, 320 x 568, largest text", false, QSize(320, 568), 1.35},
        {"card, 390 x 844, largest text", false, QSize(390, 844), 1.35},
        {"card, 320 x 568", false, QSize(320, 568), 1.0},
        {"card, 390 x 844", false, QSize(390, 844), 1.0},
    };
    // MGC's name, for which the header's controls give way.
    const std::vector<Row> fullScreen{
        {"full screen, 568 x 320", true, QSize(568, 320), 1.0},
        {"full screen, 844 x 390", true, QSize(844, 390), 1.0},
        {"full screen, 768 x 1024", true, QSize(768, 1024), 1.0},
        {"full screen MGC, 568 x 320, largest text", true, QSize(568, 320), 1.35, "MGC"},
        {"full screen, 568 x 320, largest text", true, QSize(568, 320), 1.35},
        {"full screen, 844 x 390, largest text", true, QSize(844, 390), 1.35},
        {"full screen, 768 x 1024, largest text", true, QSize(768, 1024), 1.35},
    };
    rows.insert(fullScreenFirst ? rows.begin() : rows.end(), fullScreen.begin(), fullScreen.end());
    for (const Row& row : rows)
        QTest::newRow(row.tag) << row.fullScreen << row.size << row.textScale
                               << QString::fromLatin1(row.instrument);
}

// The picker's segment `i` as shown under `root` (the card, or the full-screen chart), or null.
QQuickItem* windowSegment(QQuickItem* root, int i) {
    QQuickItem* segment = nullptr;
    for (QQuickItem* item : QuickDriver::allItems(root)) {
        if (item->objectName() == QStringLiteral("chartWindow%1").arg(i) && item->isVisible())
            segment = item;
    }
    return segment;
}

// Where a segment's label is painted in the scene: its glyphs, centred in the label.
QRectF paintedGlyphs(const QQuickItem* label) {
    const double drawn = label->property("contentWidth").toDouble();
    return label->mapRectToScene(QRectF((label->width() - drawn) / 2, 0, drawn, label->height()));
}

} // namespace

class TestChartControlsScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void cleanupTestCase() { scenes.end(); }

    void fullScreenHeaderStaysInTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::newRow("568 x 320") << QSize(568, 320) << 1.0;
        QTest::newRow("568 x 320, largest text") << QSize(568, 320) << 1.35;
        QTest::newRow("844 x 390") << QSize(844, 390) << 1.0;
        QTest::newRow("844 x 390, largest text") << QSize(844, 390) << 1.35;
    }
    // The full-screen chart turned in a trade, as the levels come onto the scale one tap at a
    // time (five off it, then four, three, two, one, none): every control of the header and
    // the strip row and the plot lie inside the window, and the chips inside their strip.
    void fullScreenHeaderStaysInTheWindow() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        auto scene = scenes.fresh(QStringLiteral("chart-small-phone-fullscreen-offscale-more"),
                                  QSize(320, 568), textScale);
        QVERIFY(scene);
        scene->window()->resize(size);
        scene->settle();
        QQuickItem* view = scene->find(QStringLiteral("chartExpandedView"));
        QVERIFY(view);
        const auto* model = qobject_cast<ChartSession*>(view->property("model").value<QObject*>());
        QVERIFY(model);
        const QRectF window(QPointF(0, 0), scene->window()->size());
        QCOMPARE(window.size(), QSizeF(size));
        const auto shown = [&](const QString& name) -> QQuickItem* {
            for (QQuickItem* item : QuickDriver::allItems(view)) {
                if (item->objectName() == name && item->isVisible() && item->width() > 0)
                    return item;
            }
            return nullptr;
        };
        const auto inside = [&](QQuickItem* item, const QRectF& box) {
            const QRectF r = item->mapRectToScene(item->boundingRect());
            return r.left() >= box.left() - 0.5 && r.right() <= box.right() + 0.5 &&
                   r.top() >= box.top() - 0.5 && r.bottom() <= box.bottom() + 0.5;
        };
        std::vector<int> walked;
        for (;;) {
            const ChartStatus::OffScaleStrip& strip = model->strip();
            const int off = int(strip.chips.size()) + strip.hidden;
            walked.push_back(off);
            const QString at = QStringLiteral(" with %1 levels off the scale").arg(off);
            QStringList names{QStringLiteral("chartBackButton"),
                              QStringLiteral("chartAutoChipInHeader"),
                              QStringLiteral("chartLevelsChipInHeader")};
            for (int i = 0; i < 6; ++i)
                names.append(QStringLiteral("chartWindow%1").arg(i));
            for (int i = 0; i < 3; ++i)
                names.append(QStringLiteral("chartPanel%1").arg(i));
            for (const QString& name : names) {
                QQuickItem* item = shown(name);
                QVERIFY2(item, qPrintable(name + at));
                QVERIFY2(inside(item, window), qPrintable(name + QStringLiteral(" outside") + at));
            }
            QQuickItem* trades = shown(QStringLiteral("chartTradesChipInHeader"));
            if (!trades)
                trades = shown(QStringLiteral("chartTradesChipInStrip"));
            QVERIFY2(trades && inside(trades, window), qPrintable(QStringLiteral("trades") + at));
            const ChartCanvas* canvas = view->findChild<ChartCanvas*>();
            QVERIFY(canvas && canvas->isVisible());
            QVERIFY2(inside(const_cast<ChartCanvas*>(canvas), window),
                     qPrintable(QStringLiteral("the plot outside") + at));
            // The chips that stand: at least the nearest while any is off, inside their strip.
            QQuickItem* stripItem = shown(QStringLiteral("chartExpandedStrip"));
            QCOMPARE(stripItem != nullptr, off > 0);
            int chips = 0;
            for (const QString& name :
                 {QStringLiteral("offScaleChip0"), QStringLiteral("offScaleChip1"),
                  QStringLiteral("offScaleMore")}) {
                QQuickItem* chip = shown(name);
                if (!chip)
                    continue;
                chips += name != QStringLiteral("offScaleMore");
                const QRectF box = stripItem->mapRectToScene(stripItem->boundingRect());
                QVERIFY2(inside(chip, box) && inside(chip, window),
                         qPrintable(name + QStringLiteral(" outside its strip") + at));
            }
            QCOMPARE(chips > 0, off > 0);
            if (off == 0)
                break;
            QVERIFY(QuickDriver::click(shown(QStringLiteral("offScaleChip0"))));
            QTRY_VERIFY_WITH_TIMEOUT(int(model->strip().chips.size()) + model->strip().hidden < off,
                                     QM_TEST_WAIT_MS);
            scene->settle();
        }
        QCOMPARE(walked, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    }

    void controlsWholeInTheCard_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::newRow("small phone") << QSize(320, 568) << 1.0;
        QTest::newRow("phone") << QSize(390, 844) << 1.0;
        QTest::newRow("small phone, largest text") << QSize(320, 568) << 1.35;
    }
    // Every button under the card's chart inside the card, its title uncut inside the button;
    // the levels toggle among them, once.
    void controlsWholeInTheCard() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        ScreenshotScene* scene = cardScene(scenes, size, textScale);
        QVERIFY(scene);
        QQuickItem* card = scene->find(QStringLiteral("chartBlockCard"));
        QVERIFY(card);
        QStringList names{QStringLiteral("chartAutoChip"), QStringLiteral("chartAutoChipBelow"),
                          QStringLiteral("chartLevelsChip"),
                          QStringLiteral("chartLevelsChipBelow")};
        for (int i = 0; i < 6; ++i)
            names << QStringLiteral("chartWindow%1").arg(i);
        for (int i = 0; i < 3; ++i)
            names << QStringLiteral("chartPanel%1").arg(i);
        int shown = 0;
        int levels = 0;
        int autos = 0;
        for (const QString& name : names) {
            QQuickItem* control = scene->find(name);
            if (!control || !control->isVisible())
                continue;
            ++shown;
            levels += name.startsWith(QStringLiteral("chartLevels")) ? 1 : 0;
            autos += name.startsWith(QStringLiteral("chartAuto")) ? 1 : 0;
            const QRectF box = control->mapRectToItem(card, control->boundingRect());
            QVERIFY2(QRectF(0, 0, card->width(), card->height()).contains(box),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4×%5 in %6×%7")
                                    .arg(name)
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(card->width())
                                    .arg(card->height())));
            for (QQuickItem* text : control->findChildren<QQuickItem*>()) {
                if (!text->isVisible() || !text->property("truncated").isValid())
                    continue;
                const QString shown = text->property("text").toString();
                QVERIFY2(!text->property("truncated").toBool(), qPrintable(shown));
                const double drawn = text->property("contentWidth").toDouble();
                const int align = text->property("horizontalAlignment").toInt();
                const double offset = align == Qt::AlignHCenter ? (text->width() - drawn) / 2
                                      : align == Qt::AlignRight ? text->width() - drawn
                                                                : 0;
                const QRectF glyphs = text->mapRectToItem(control, QRectF(offset, 0, drawn, 1));
                QVERIFY2(glyphs.left() >= -0.5 && glyphs.right() <= control->width() + 0.5,
                         qPrintable(QStringLiteral("%1: %2 of %3")
                                        .arg(shown)
                                        .arg(drawn)
                                        .arg(control->width())));
            }
        }
        QCOMPARE(levels, 1);
        QCOMPARE(autos, 1);
        QCOMPARE(shown, 6 + 3 + 2);
    }

    void windowLabelsKeepAGap_data() { windowPickerRows(false); }
    // The window picker's labels as painted keep a visible gap between them, and each stays
    // inside its segment.
    void windowLabelsKeepAGap() {
        QFETCH(bool, fullScreen);
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        QFETCH(QString, instrument);
        ScreenshotScene* scene = fullScreen ? fullScreenScene(scenes, size, textScale, instrument)
                                            : cardScene(scenes, size, textScale);
        QVERIFY(scene);
        QQuickItem* root = scene->find(fullScreen ? QStringLiteral("chartExpandedView")
                                                  : QStringLiteral("chartBlockCard"));
        QVERIFY(root);
        std::vector<QRectF> painted;
        for (int i = 0; i < 6; ++i) {
            QQuickItem* segment = windowSegment(root, i);
            QVERIFY2(segment, qPrintable(QString::number(i)));
            QQuickItem* label = QuickDriver::findAny(segment, QStringLiteral("chartSegmentLabel"));
            QVERIFY(label);
            const QRectF glyphs = paintedGlyphs(label);
            const QRectF box = segment->mapRectToScene(segment->boundingRect());
            QVERIFY2(glyphs.left() >= box.left() && glyphs.right() <= box.right(),
                     qPrintable(label->property("text").toString()));
            painted.push_back(glyphs);
        }
        for (std::size_t i = 1; i < painted.size(); ++i) {
            const double gap = painted[i].left() - painted[i - 1].right();
            QVERIFY2(gap >= ChartControls::windowLabelGap - 1,
                     qPrintable(
                         QStringLiteral("%1 between labels %2 and %3").arg(gap).arg(i - 1).arg(i)));
        }
    }

    void headerCountNamesItsLevels_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        // On the scene the window picker's rows before it ended on, first.
        QTest::newRow("568 x 320, largest text") << QSize(568, 320) << 1.35;
        QTest::newRow("568 x 320") << QSize(568, 320) << 1.0;
        QTest::newRow("844 x 390") << QSize(844, 390) << 1.0;
    }
    // In the full-screen chart's strip row «+N» stands for the levels beyond the two nearest and
    // for the chips the row has no room for; a reader hears which, nearest first.
    void headerCountNamesItsLevels() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        QAccessible::setActive(true);
        ScreenshotScene* scene = fullScreenScene(scenes, size, textScale);
        QVERIFY(scene);
        QQuickItem* strip = scene->find(QStringLiteral("chartExpandedStrip"));
        QVERIFY(strip);
        // The state's five levels, nearest the price first.
        const QStringList off{"VAL 2966.5", "VAH 3011.0", "POC 2958.0", "LONG 3022.0",
                              "SHORT 2941.5"};
        int standing = 0;
        for (const QString& name :
             {QStringLiteral("offScaleChip0"), QStringLiteral("offScaleChip1")}) {
            QQuickItem* chip = QuickDriver::findAny(strip, name);
            if (!chip || !chip->isVisible())
                break;
            const QStringList level = off[standing].split(u' ');
            QCOMPARE(accessibleName(chip), level[0] + QStringLiteral(" вне шкалы, ") + level[1]);
            ++standing;
        }
        QVERIFY(standing >= 1);
        QQuickItem* more = QuickDriver::findAny(strip, QStringLiteral("offScaleMore"));
        QVERIFY(more && more->isVisible());
        QVERIFY(QuickDriver::visibleTexts(more).contains(
            QStringLiteral("+%1").arg(off.size() - standing)));
        QCOMPARE(accessibleName(more),
                 QStringLiteral("Ещё %1 вне шкалы: ").arg(off.size() - standing) +
                     off.mid(standing).join(QStringLiteral(", ")));
    }

    void windowRingsKeepOffTheLabels_data() { windowPickerRows(true); }
    // Each window segment's keyboard ring keeps at least 2 px from the labels beside it, and
    // its inner edge as much from the label it goes around.
    void windowRingsKeepOffTheLabels() {
        QFETCH(bool, fullScreen);
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        QFETCH(QString, instrument);
        ScreenshotScene* scene = fullScreen ? fullScreenScene(scenes, size, textScale, instrument)
                                            : cardScene(scenes, size, textScale);
        QVERIFY(scene);
        QQuickItem* root = scene->find(fullScreen ? QStringLiteral("chartExpandedView")
                                                  : QStringLiteral("chartBlockCard"));
        QVERIFY(root);
        std::vector<QQuickItem*> segments;
        std::vector<QRectF> painted;
        for (int i = 0; i < 6; ++i) {
            QQuickItem* segment = windowSegment(root, i);
            QVERIFY2(segment, qPrintable(QString::number(i)));
            QQuickItem* label = QuickDriver::findAny(segment, QStringLiteral("chartSegmentLabel"));
            QVERIFY(label);
            segments.push_back(segment);
            painted.push_back(paintedGlyphs(label));
        }
        for (std::size_t i = 0; i < segments.size(); ++i) {
            segments[i]->forceActiveFocus(Qt::TabFocusReason);
            QQuickItem* ring = QuickDriver::findAny(segments[i], QStringLiteral("focusRing"));
            QVERIFY(ring);
            QTRY_VERIFY_WITH_TIMEOUT(ring->isVisible(), QM_TEST_WAIT_MS);
            const QRectF drawn = ring->mapRectToScene(ring->boundingRect());
            const double width = 2 * ring->property("stroke").toDouble();
            const QRectF inner = drawn.adjusted(width, 0, -width, 0);
            QVERIFY2(painted[i].left() >= inner.left() + 2 &&
                         painted[i].right() <= inner.right() - 2,
                     qPrintable(QStringLiteral("ring %1 inside %2..%3, its label %4..%5")
                                    .arg(i)
                                    .arg(inner.left())
                                    .arg(inner.right())
                                    .arg(painted[i].left())
                                    .arg(painted[i].right())));
            if (i > 0)
                QVERIFY2(drawn.left() >= painted[i - 1].right() + 2,
                         qPrintable(QStringLiteral("ring %1 at %2, label %3 ends at %4")
                                        .arg(i)
                                        .arg(drawn.left())
                                        .arg(i - 1)
                                        .arg(painted[i - 1].right())));
            if (i + 1 < segments.size())
                QVERIFY2(drawn.right() <= painted[i + 1].left() - 2,
                         qPrintable(QStringLiteral("ring %1 ends at %2, label %3 at %4")
                                        .arg(i)
                                        .arg(drawn.right())
                                        .arg(i + 1)
                                        .arg(painted[i + 1].left())));
        }
    }

    void fullScreenTitleByWholeParts_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<bool>("whole"); // the whole subtitle has room
        const QString gc = QStringLiteral("GC");
        const QString mgc = QStringLiteral("MGC");
        QTest::newRow("844 x 390") << QSize(844, 390) << 1.0 << gc << true;
        QTest::newRow("568 x 320") << QSize(568, 320) << 1.0 << gc << false;
        QTest::newRow("390 x 844, turned back") << QSize(390, 844) << 1.0 << gc << true;
        QTest::newRow("844 x 390, largest text") << QSize(844, 390) << 1.35 << gc << false;
        QTest::newRow("568 x 320, largest text") << QSize(568, 320) << 1.35 << gc << false;
        QTest::newRow("390 x 844, turned back, largest text")
            << QSize(390, 844) << 1.35 << gc << true;
        QTest::newRow("MGC, 568 x 320, largest text") << QSize(568, 320) << 1.35 << mgc << false;
        QTest::newRow("MGC, 667 x 375, largest text") << QSize(667, 375) << 1.35 << mgc << false;
        QTest::newRow("MGC, 844 x 390, largest text") << QSize(844, 390) << 1.35 << mgc << false;
        QTest::newRow("MGC, 568 x 320") << QSize(568, 320) << 1.0 << mgc << false;
        QTest::newRow("MGC, 844 x 390") << QSize(844, 390) << 1.0 << mgc << true;
    }
    // The full-screen chart's title: the instrument whole, the controls beside it giving way
    // for it and clear of it, then the subtitle whole, its period alone or nothing, and what
    // shows lies whole inside the title's room. (These scenes draw in the system's font, wider
    // than the app's own.) «MGC» cut to «M…» named no instrument; «1м · Ташкент UTC+5» cut to
    // «1м · Ташкент UTC» read the chart's times as UTC.
    void fullScreenTitleByWholeParts() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        QFETCH(QString, instrument);
        QFETCH(bool, whole);
        ScreenshotScene* scene = fullScreenScene(scenes, size, textScale, instrument);
        QVERIFY(scene);
        QQuickItem* view = scene->find(QStringLiteral("chartExpandedView"));
        QVERIFY(view);
        QQuickItem* name = QuickDriver::findAny(view, QStringLiteral("chartExpandedInstrument"));
        QQuickItem* subtitle = QuickDriver::findAny(view, QStringLiteral("chartExpandedSubtitle"));
        QVERIFY(name && subtitle);
        QCOMPARE(name->property("text").toString(), instrument);
        QQuickItem* row = name->parentItem();
        QVERIFY2(!name->property("truncated").toBool() && name->width() >= name->implicitWidth() &&
                     name->width() <= row->width() + 0.5,
                 qPrintable(QStringLiteral("the name in %1 of %2, its box %3")
                                .arg(name->width())
                                .arg(name->implicitWidth())
                                .arg(row->width())));
        // The controls begin after the title's box and end inside the window.
        QQuickItem* back = scene->find(QStringLiteral("chartBackButton"));
        QVERIFY(back);
        const QRectF title = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        QVERIFY(back->mapRectToScene(back->boundingRect()).right() <= title.left());
        if (size.width() > size.height()) {
            QQuickItem* first = windowSegment(view, 0);
            QQuickItem* levels = scene->find(QStringLiteral("chartLevelsChipInHeader"));
            QVERIFY(first && levels);
            QQuickItem* picker = first->parentItem()->parentItem(); // segment, row, picker
            const double start = picker->mapRectToScene(picker->boundingRect()).left();
            QVERIFY2(start >= title.right(),
                     qPrintable(QStringLiteral("the controls at %1, the title to %2")
                                    .arg(start)
                                    .arg(title.right())));
            QVERIFY(levels->mapRectToScene(levels->boundingRect()).right() <= size.width());
        }
        const QString shown = subtitle->property("text").toString();
        const QStringList parts{ChartExpandedModel::subtitle(), ChartExpandedModel::period(),
                                QString()};
        QVERIFY2(parts.contains(shown), qPrintable(shown));
        QCOMPARE(shown == ChartExpandedModel::subtitle(), whole);
        QCOMPARE(subtitle->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            const QRectF drawn = subtitle->mapRectToItem(
                row, QRectF(0, 0, subtitle->implicitWidth(), subtitle->height()));
            QVERIFY2(drawn.right() <= row->width() + 0.5,
                     qPrintable(QStringLiteral("«%1» ends at %2 in a title %3 wide")
                                    .arg(shown)
                                    .arg(drawn.right())
                                    .arg(row->width())));
        }
    }

    // Picking 24 hours on the card raises the store's bars limit to 1440.

private:
    Scenes scenes;
};

QTEST_MAIN(TestChartControlsScene)
#include "tst_chartcontrolsscene.moc"

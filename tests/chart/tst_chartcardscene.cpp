// The chart card in the running app, from the screenshot command's chart states: the full-screen
// chart covers the whole tab container and turns the phone, the back button undoes both, an
// off-scale chip brings its level onto the scale, and without bars there is nothing to expand.
#include "app/appcontext.h"
#include "chart/chartblockcard.h"
#include "chart/chartcanvas.h"
#include "chart/chartsource.h"
#include "platform/orientationlock.h"
#include "quickdriver.h"
#include "screenshotscene.h"
#include "screenshotstates.h"
#include "store/maintab.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// The app driven into the chart state of that name.
std::unique_ptr<ScreenshotScene> sceneIn(const QString& name) {
    for (const auto& state : ScreenshotStates::chartStates()) {
        if (state.name != name)
            continue;
        auto scene = std::make_unique<ScreenshotScene>(state.setup);
        QString why;
        if (!scene->load(&why) || !(why = state.drive(*scene)).isEmpty()) {
            qWarning("%s: %s", qPrintable(name), qPrintable(why));
            return nullptr;
        }
        return scene;
    }
    return nullptr;
}

// The state `name` built at `size` and `textScale`; the look before is kept for the next test.
std::unique_ptr<ScreenshotScene> sceneIn(const QString& name, QSize size, double textScale) {
    const ScreenshotScene::Look before = ScreenshotScene::look();
    ScreenshotScene::setLook({size, QString(), textScale});
    auto scene = sceneIn(name);
    ScreenshotScene::setLook(before);
    return scene;
}

// The chart states' scenes. Building one costs seconds (many more under the sanitizers) and
// the app runs one at a time: rows that only look at a state share the scene built for it at
// their text size, its window resized to each row's size; a row that changes its scene builds
// its own, which ends the shared one first.
class ChartScenes {
public:
    // The state `name` built afresh: at the run's look, or at `size` and `textScale`.
    std::unique_ptr<ScreenshotScene> fresh(const QString& name) {
        m_shared.reset();
        return sceneIn(name);
    }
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
ScreenshotScene* cardScene(ChartScenes& scenes, QSize size, double textScale) {
    return scenes.shared(QStringLiteral("chart-normal"), QSize(320, 568), textScale, size);
}

// The full-screen chart the smallest phone turned, five levels off its scale, at `textScale`,
// its window at `size`.
ScreenshotScene* fullScreenScene(ChartScenes& scenes, QSize size, double textScale) {
    return scenes.shared(QStringLiteral("chart-small-phone-fullscreen-offscale-more"),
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
    struct Row {
        const char* tag;
        bool fullScreen;
        QSize size;
        double textScale;
    };
    std::vector<Row> rows{
        {"card, 320 x 568, largest text", false, QSize(320, 568), 1.35},
        {"card, 390 x 844, largest text", false, QSize(390, 844), 1.35},
        {"card, 320 x 568", false, QSize(320, 568), 1.0},
        {"card, 390 x 844", false, QSize(390, 844), 1.0},
    };
    const std::vector<Row> fullScreen{
        {"full screen, 568 x 320", true, QSize(568, 320), 1.0},
        {"full screen, 844 x 390", true, QSize(844, 390), 1.0},
        {"full screen, 768 x 1024", true, QSize(768, 1024), 1.0},
        {"full screen, 568 x 320, largest text", true, QSize(568, 320), 1.35},
        {"full screen, 844 x 390, largest text", true, QSize(844, 390), 1.35},
        {"full screen, 768 x 1024, largest text", true, QSize(768, 1024), 1.35},
    };
    rows.insert(fullScreenFirst ? rows.begin() : rows.end(), fullScreen.begin(), fullScreen.end());
    for (const Row& row : rows)
        QTest::newRow(row.tag) << row.fullScreen << row.size << row.textScale;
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

ChartBlockCardModel* cardModel(ScreenshotScene& scene) {
    QQuickItem* card = scene.find(QStringLiteral("chartBlockCard"));
    return card ? qobject_cast<ChartBlockCardModel*>(card->property("model").value<QObject*>())
                : nullptr;
}

// What a reader hears as the item's name, through the item's accessible interface.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

class TestChartCardScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void cleanupTestCase() { scenes.end(); }

    void fullScreenCoversTheTabsAndTurns() {
        auto scene = scenes.fresh(QStringLiteral("chart-position"));
        QVERIFY(scene);
        QQuickWindow* window = scene->window();
        QCOMPARE(window->size(), QSize(390, 844));
        QVERIFY(QuickDriver::click(scene->find(QStringLiteral("now.chartExpand"))));
        QTRY_VERIFY_WITH_TIMEOUT(scene->find(QStringLiteral("chartExpandedView")), QM_TEST_WAIT_MS);
        QQuickItem* view = scene->find(QStringLiteral("chartExpandedView"));
        QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
        QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(844, 390), QM_TEST_WAIT_MS);
        // Over the whole tab container, tab bar included.
        QQuickItem* tabs = scene->find(QStringLiteral("mainTabs"));
        QVERIFY(tabs);
        QTRY_COMPARE_WITH_TIMEOUT(view->mapRectToScene(view->boundingRect()),
                                  tabs->mapRectToScene(tabs->boundingRect()), QM_TEST_WAIT_MS);
        QVERIFY(!QuickDriver::click(
                    scene->find(QStringLiteral("tabButton") + QString::number(MainTab::Trades))) ||
                scene->app().store().tab() == MainTab::Now);
        QCOMPARE(scene->find(QStringLiteral("chartGestureHint"))->property("text").toString(),
                 QStringLiteral("240 свечей\u00a0· щипок, свайп, удержание"));

        QVERIFY(QuickDriver::click(scene->find(QStringLiteral("chartBackButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(!scene->find(QStringLiteral("chartExpandedView")),
                                 QM_TEST_WAIT_MS);
        QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
        QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(390, 844), QM_TEST_WAIT_MS);
        QVERIFY(!cardModel(*scene)->expanded());
        QCOMPARE(scene->app().store().barsLimit(), 240);
    }

    void chipBringsItsLevelOntoTheScale() {
        auto scene = scenes.fresh(QStringLiteral("chart-normal"));
        QVERIFY(scene);
        ChartBlockCardModel* model = cardModel(*scene);
        QVERIFY(model);
        QVERIFY(!model->strip().chips.empty());
        const ChartLevelKind first = model->strip().chips.front().kind;
        QVERIFY(QuickDriver::click(scene->find(QStringLiteral("offScaleChip0"))));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::none_of(model->strip().chips.begin(), model->strip().chips.end(),
                         [first](const auto& chip) { return chip.kind == first; }),
            QM_TEST_WAIT_MS);
    }

    void noBarsNothingToExpand() {
        auto scene = scenes.fresh(QStringLiteral("chart-no-bars"));
        QVERIFY(scene);
        QVERIFY(scene->find(QStringLiteral("chartPlaceholder")));
        QVERIFY(!scene->find(QStringLiteral("now.chartPlot")));
        QuickDriver::click(scene->find(QStringLiteral("now.chartExpand")));
        scene->settle();
        QVERIFY(!scene->find(QStringLiteral("chartExpandedView")));
        QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
    }

    // The window segments stay under the finger: the card's height does not follow the strip
    // of off-scale chips or the pane's note as levels come and go with the window.
    void cardKeepsItsHeightAcrossWindows() {
        auto scene = scenes.fresh(QStringLiteral("chart-crowded-levels"));
        QVERIFY(scene);
        QQuickItem* card = scene->find(QStringLiteral("chartBlockCard"));
        QVERIFY(card);
        const double height = card->height();
        QVERIFY(height > 0);
        // The controls below the fold come into view first, as a person would scroll to them.
        QQuickItem* scroller = scene->find(QStringLiteral("nowScroll"));
        QVERIFY(scroller);
        const QRectF controls = scene->find(QStringLiteral("chartWindow0"))
                                    ->mapRectToItem(scroller, QRectF(0, 0, 1, 30));
        if (controls.bottom() > scroller->height())
            scroller->setProperty("contentY", controls.bottom() - scroller->height() + 8);
        scene->settle();
        ChartBlockCardModel* model = cardModel(*scene);
        QVERIFY(model);
        for (const int i : {0, 1, 2, 3, 4, 5, 2}) {
            QVERIFY(QuickDriver::click(scene->find(QStringLiteral("chartWindow%1").arg(i))));
            scene->settle();
            QCOMPARE(model->selectedWindow(), i); // the tap landed
            QCOMPARE(card->height(), height);
        }
    }

    void stripStaysInsideTheCard_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<int>("levels"); // off the scale in the state; 0: whatever it has
        QTest::newRow("small phone, largest text")
            << "chart-normal" << QSize(320, 568) << 1.35 << 0;
        QTest::newRow("phone") << "chart-normal" << QSize(390, 844) << 1.0 << 0;
        QTest::newRow("two off, small phone")
            << "chart-offscale-two" << QSize(320, 568) << 1.0 << 2;
        QTest::newRow("two off, small phone, largest text")
            << "chart-offscale-two" << QSize(320, 568) << 1.35 << 2;
        QTest::newRow("three off, small phone")
            << "chart-offscale-three" << QSize(320, 568) << 1.0 << 3;
        QTest::newRow("three off, small phone, largest text")
            << "chart-offscale-three" << QSize(320, 568) << 1.35 << 3;
    }
    // The levels off the scale on the card: a chip for each of the two nearest however narrow
    // the card, «+N» only for the levels beyond them (naming them to a reader), all on one line
    // inside the card, each chip's texts inside the chip; the farther chip can still be tapped
    // onto the scale.
    void stripStaysInsideTheCard() {
        QFETCH(QString, state);
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        QFETCH(int, levels);
        QAccessible::setActive(true);
        auto scene = scenes.fresh(state, size, textScale);
        QVERIFY(scene);
        QQuickItem* card = scene->find(QStringLiteral("chartBlockCard"));
        QVERIFY(card);
        ChartBlockCardModel* model = cardModel(*scene);
        const ChartStatus::OffScaleStrip& strip = model->strip();
        const int chips = int(strip.chips.size());
        QVERIFY(chips >= 1);
        if (levels > 0) {
            QCOMPARE(chips + strip.hidden, levels);
            QCOMPARE(chips, 2);
        }
        QStringList names;
        for (int i = 0; i < chips; ++i)
            names << QStringLiteral("offScaleChip%1").arg(i);
        QQuickItem* more = QuickDriver::findAny(card, QStringLiteral("offScaleMore"));
        QVERIFY(more);
        QCOMPARE(more->isVisible(), strip.hidden > 0);
        if (strip.hidden > 0) {
            names << QStringLiteral("offScaleMore");
            QVERIFY(
                QuickDriver::visibleTexts(more).contains(QStringLiteral("+%1").arg(strip.hidden)));
            // Named by what it holds: the levels after the chips'.
            const QString name = accessibleName(more);
            QVERIFY2(name.startsWith(QStringLiteral("Ещё %1 вне шкалы: ").arg(strip.hidden)),
                     qPrintable(name));
            for (const ChartStatus::OffScaleChip& chip : strip.chips)
                QVERIFY2(!name.contains(raw(chip.kind) + u' '), qPrintable(name));
        }
        for (const QString& name : names) {
            QQuickItem* chip = QuickDriver::findAny(card, name);
            QVERIFY2(chip && chip->isVisible() && chip->width() > 0, qPrintable(name));
            const QRectF box = chip->mapRectToItem(card, chip->boundingRect());
            QVERIFY2(box.left() >= -0.5 && box.right() <= card->width() + 0.5,
                     qPrintable(QStringLiteral("%1 at %2..%3 in %4")
                                    .arg(name)
                                    .arg(box.left())
                                    .arg(box.right())
                                    .arg(card->width())));
            for (QQuickItem* text : chip->findChildren<QQuickItem*>()) {
                if (!text->isVisible() || !text->property("contentWidth").isValid())
                    continue;
                const double drawn =
                    std::min(text->property("contentWidth").toDouble(), text->width());
                const QRectF glyphs = text->mapRectToItem(chip, QRectF(0, 0, drawn, 1));
                QVERIFY2(glyphs.left() >= 0 && glyphs.right() <= chip->width() + 0.5,
                         qPrintable(text->property("text").toString()));
            }
        }
        // The farther of the two nearest comes onto the scale at a tap.
        const ChartLevelKind last = strip.chips.back().kind;
        QVERIFY(QuickDriver::click(scene->find(names[chips - 1])));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::none_of(model->strip().chips.begin(), model->strip().chips.end(),
                         [last](const auto& chip) { return chip.kind == last; }),
            QM_TEST_WAIT_MS);
    }

    void chipsShareTheStripByNeed_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        for (const double scale : {1.0, 1.35}) {
            const QString text = scale > 1 ? QStringLiteral(", largest text") : QString();
            QTest::addRow("small phone%s", qPrintable(text)) << QSize(320, 568) << scale;
            QTest::addRow("phone%s", qPrintable(text)) << QSize(390, 844) << scale;
        }
    }
    // With three levels off the scale the two chips share the card's strip by what each needs.
    // At the card's own width both stand whole. Narrowed step by step, in the real fonts: a
    // distance shows only beside whole prices and is left out only where it has no room; a
    // price is cut only where no room is left, and then the smaller chip stands whole.
    void chipsShareTheStripByNeed() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        auto scene = scenes.fresh(QStringLiteral("chart-offscale-three"), size, textScale);
        QVERIFY(scene);
        ChartBlockCardModel* model = cardModel(*scene);
        QVERIFY(model);
        const ChartStatus::OffScaleStrip& strip = model->strip();
        QCOMPARE(int(strip.chips.size()), 2);
        QCOMPARE(strip.hidden, 1);
        QQuickItem* card = scene->find(QStringLiteral("chartBlockCard"));
        QVERIFY(card);
        QQuickItem* more = QuickDriver::findAny(card, QStringLiteral("offScaleMore"));
        QVERIFY(more && more->isVisible());
        QQuickItem* stripItem = more->parentItem()->parentItem();
        QQuickItem* chips[2];
        QQuickItem* prices[2];
        QQuickItem* distances[2];
        const auto text = [](QQuickItem* chip, const QString& shown) -> QQuickItem* {
            for (QQuickItem* item : chip->findChildren<QQuickItem*>()) {
                if (item->property("text").toString() == shown)
                    return item;
            }
            return nullptr;
        };
        for (int i = 0; i < 2; ++i) {
            chips[i] = QuickDriver::findAny(card, QStringLiteral("offScaleChip%1").arg(i));
            QVERIFY(chips[i] && chips[i]->isVisible());
            prices[i] = text(chips[i], strip.chips[std::size_t(i)].price);
            distances[i] = text(chips[i], strip.chips[std::size_t(i)].distance);
            QVERIFY(prices[i] && distances[i]);
        }
        const double natural = stripItem->width();
        bool narrowed = false;
        for (double width = natural; width >= natural * 0.5; width -= 3) {
            stripItem->setWidth(width);
            scene->settle();
            const QString at = QStringLiteral(" in %1").arg(width);
            // What the chips and the count chip leave free at the strip's end.
            const double slack =
                width - more->mapRectToItem(stripItem, more->boundingRect()).right();
            QVERIFY2(slack >= -0.5, qPrintable(QString::number(slack) + at));
            bool cut[2];
            for (int i = 0; i < 2; ++i)
                cut[i] = !prices[i]->isVisible() || prices[i]->property("truncated").toBool();
            if (width == natural)
                QVERIFY2(!cut[0] && !cut[1], qPrintable(QStringLiteral("a price cut") + at));
            narrowed = narrowed || cut[0] || cut[1];
            for (int i = 0; i < 2; ++i) {
                const QString price = strip.chips[std::size_t(i)].price;
                if (cut[i]) {
                    QVERIFY2(
                        slack < 1,
                        qPrintable(price + QStringLiteral(" cut with %1 free").arg(slack) + at));
                    QVERIFY2(!distances[0]->isVisible() && !distances[1]->isVisible(),
                             qPrintable(price + QStringLiteral(" cut beside a distance") + at));
                    QVERIFY2(cut[1 - i] || chips[1 - i]->width() <= chips[i]->width() + 0.5,
                             qPrintable(price + QStringLiteral(" cut beside a wider chip") + at));
                }
                // Its width and the gap before it.
                if (!distances[i]->isVisible())
                    QVERIFY2(slack < distances[i]->implicitWidth() + 4,
                             qPrintable(strip.chips[std::size_t(i)].distance +
                                        QStringLiteral(" left out with %1 free").arg(slack) + at));
            }
        }
        QVERIFY(narrowed);
    }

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
        ScreenshotScene* scene = fullScreen ? fullScreenScene(scenes, size, textScale)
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
        ScreenshotScene* scene = fullScreen ? fullScreenScene(scenes, size, textScale)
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

    // Picking 24 hours on the card raises the store's bars limit to 1440.
    void dayWindowAsksForMoreBars() {
        auto scene = scenes.fresh(QStringLiteral("chart-density-24h"));
        QVERIFY(scene);
        QCOMPARE(scene->app().store().barsLimit(), 1440);
        QCOMPARE(cardModel(*scene)->selectedWindow(), 5);
    }

private:
    ChartScenes scenes;
};

QTEST_MAIN(TestChartCardScene)
#include "tst_chartcardscene.moc"

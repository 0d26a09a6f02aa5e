// The chart card in the running app, from the screenshot command's chart states: the full-screen
// chart covers the whole tab container and turns the phone, the back button undoes both, an
// off-scale chip brings its level onto the scale, and without bars there is nothing to expand.
#include "app/appcontext.h"
#include "chart/chartblockcard.h"
#include "chart/chartsource.h"
#include "chartscenes.h"
#include "platform/orientationlock.h"
#include "quickdriver.h"
#include "store/maintab.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

using namespace ChartScenes;

namespace {

ChartBlockCardModel* cardModel(ScreenshotScene& scene) {
    QQuickItem* card = scene.find(QStringLiteral("chartBlockCard"));
    return card ? qobject_cast<ChartBlockCardModel*>(card->property("model").value<QObject*>())
                : nullptr;
}

} // namespace

class TestChartCardScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Basic")); }

    void fullScreenCoversTheTabsAndTurns() {
        auto scene = sceneIn(QStringLiteral("chart-position"));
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
        auto scene = sceneIn(QStringLiteral("chart-normal"));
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
        auto scene = sceneIn(QStringLiteral("chart-no-bars"));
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
        auto scene = sceneIn(QStringLiteral("chart-crowded-levels"));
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
        auto scene = sceneIn(state, size, textScale);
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
        auto scene = sceneIn(QStringLiteral("chart-offscale-three"), size, textScale);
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

    void dayWindowAsksForMoreBars() {
        auto scene = sceneIn(QStringLiteral("chart-density-24h"));
        QVERIFY(scene);
        QCOMPARE(scene->app().store().barsLimit(), 1440);
        QCOMPARE(cardModel(*scene)->selectedWindow(), 5);
    }
};

QTEST_MAIN(TestChartCardScene)
#include "tst_chartcardscene.moc"

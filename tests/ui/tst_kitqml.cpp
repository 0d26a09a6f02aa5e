// The kit's QML components in an offscreen window over the application object: each one builds
// without errors from representative inputs and shows the texts its C++ rules give, and the
// ones that act reach the store or report the tap.
#include "app/appcontext.h"
#include "chart/chartstatus.h"
#include "client/instrumentchoice.h"
#include "client/preferences.h"
#include "interpret/tradebarlayout.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"
#include "ui/focusring.h"
#include "ui/kitfont.h"
#include "ui/palette.h"
#include "ui/rowlist.h"
#include "ui/theme.h"
#include "ui/themeid.h"

#include "quickdriver.h"
#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

Q_DECLARE_METATYPE(ThemeID)

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    return QuickDriver::findAny(root, name);
}

QStringList visibleTexts(QQuickItem* root) {
    return QuickDriver::visibleTexts(root);
}

// The application object over a store rig, and a window with its own engine.
struct KitWindow {
    KitWindow() : preferences(rig.dir.filePath("app.ini")) {
        context = std::make_unique<AppContext>(*rig.settings, *rig.store, auth, preferences);
        AppContext::setInstance(context.get());
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(390, 844);
    }

    ~KitWindow() {
        delete item;
        AppContext::setInstance(nullptr);
    }

    // Builds `body` (QML after the imports) with these first property values into the window,
    // `width` wide; null on errors.
    QQuickItem* show(const QByteArray& body, double width = 358, const QVariantMap& initial = {}) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Quillowmarsten\n" + body + "\n", QUrl());
        item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial));
        if (!item) {
            qWarning() << component.errors();
            return nullptr;
        }
        item->setParentItem(window.contentItem());
        item->setWidth(width);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS) ||
            !QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS))
            return nullptr;
        return item;
    }

    void click(QQuickItem* target) {
        QVERIFY(target);
        QVERIFY(QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS));
        QVERIFY(target->isVisible());
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    }

    StoreRig rig;
    FakeOwnerAuthenticator auth;
    Preferences preferences;
    std::unique_ptr<AppContext> context;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* item = nullptr;
};

// A list row that is its identity alone.
struct NumberRow {
    Q_GADGET
    Q_PROPERTY(int n MEMBER n)

public:
    int n = 0;
    bool operator==(const NumberRow&) const = default;
};

// The frames a window draws: how many, and how long ago the last one was.
class FrameWatch {
public:
    explicit FrameWatch(QQuickWindow& window)
        : m_connection(QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
              ++m_count;
              m_last.restart();
          })) {
        m_last.start();
    }
    ~FrameWatch() { QObject::disconnect(m_connection); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    int count() const { return m_count; }
    void clear() { m_count = 0; }
    // No frame for a while: what changed has been drawn and the window has come to rest.
    bool resting() const { return m_last.elapsed() >= 200; }

private:
    int m_count = 0;
    QElapsedTimer m_last;
    QMetaObject::Connection m_connection;
};

} // namespace

class TestKitQml : public QObject {
    Q_OBJECT

private slots:
    void componentsBuildAndShowTheirTexts_data() {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("minHeight");

        QTest::newRow("Card") << QByteArray("Card { Text { text: \"внутри\" } }")
                              << QStringList{"внутри"} << 28.0;
        QTest::newRow("CardHeader")
            << QByteArray("CardHeader { title: \"График\"; MoreLabel { text: \"Все\" } }")
            << QStringList{"ГРАФИК", "Все"} << 8.0;
        QTest::newRow("SectionTitle")
            << QByteArray("SectionTitle { text: \"итоги\"; trailing: \"+5.00\" }")
            << QStringList{"ИТОГИ", "+5.00"} << 10.0;
        QTest::newRow("Pill") << QByteArray("Pill { text: \"Сверка\"; tone: Theme.Pos; "
                                            "icon: \"checkmark\" }")
                              << QStringList{"Сверка"} << 24.0;
        QTest::newRow("ChipS") << QByteArray("ChipS { text: \"мало\" }") << QStringList{"мало"}
                               << 22.0;
        QTest::newRow("Tag") << QByteArray("Tag { text: \"new\"; tone: Theme.Info }")
                             << QStringList{"NEW"} << 4.0;
        QTest::newRow("LivePill") << QByteArray("LivePill {}") << QStringList{"Связь…"} << 30.0;
        QTest::newRow("DirBadge") << QByteArray("DirBadge { dir: \"long\" }") << QStringList{}
                                  << 38.0;
        QTest::newRow("StatTile")
            << QByteArray("StatTile { label: \"Сделки\"; value: \"3\"; sub: \"сегодня\" }")
            << QStringList{"Сделки", "3", "сегодня"} << 20.0;
        QTest::newRow("Segmented")
            << QByteArray("Segmented { items: [{ title: \"Все\", count: 0 }, { title: "
                          "\"Лонг\" }]; selection: 1 }")
            << QStringList{"Все", "0", "Лонг"} << 34.0;
        QTest::newRow("GaugeBar") << QByteArray("GaugeBar { pct: 40 }") << QStringList{} << 8.0;
        QTest::newRow("Pips") << QByteArray("Pips { total: 3; filled: 1 }") << QStringList{} << 8.0;
        QTest::newRow("Banner") << QByteArray("Banner { icon: \"bolt\"; title: \"Бот стоит\"; "
                                              "sub: \"пояснение\"; chevron: true }")
                                << QStringList{"Бот стоит", "пояснение"} << 24.0;
        QTest::newRow("Group2 with KVRow")
            << QByteArray("Group2 { KVRow { width: parent.width; k: \"Ключ\"; v: \"Значение\"; "
                          "last: true } }")
            << QStringList{"Ключ", "Значение"} << 48.0;
        QTest::newRow("LargeTitle")
            << QByteArray("LargeTitle { title: \"Сейчас\"; sub: \"подзаголовок\" }")
            << QStringList{"GC", "MGC", "Все", "Связь…", "Сейчас", "подзаголовок"} << 80.0;
        QTest::newRow("SheetHeader")
            << QByteArray("SheetHeader { title: \"Сделка\"; actionTitle: \"Готово\"; "
                          "hasAction: true }")
            << QStringList{"Сделка", "Готово"} << 44.0;
        QTest::newRow("EmptyCard")
            << QByteArray("EmptyCard { icon: \"tray\"; title: \"Запусков нет\"; sub: \"пусто\" }")
            << QStringList{"Запусков нет", "пусто"} << 60.0;
        QTest::newRow("BotText translated")
            << QByteArray("BotText { kind: \"warn\"; text: \"UNPROTECTED 5s\" }")
            << QStringList{"UNPROTECTED 5s"} << 20.0;
        QTest::newRow("BotText missing") << QByteArray("BotText {}") << QStringList{"—"} << 10.0;
        QTest::newRow("WaitPriceLine")
            << QByteArray("WaitPriceLine { wait: 2345.6; now: 2340; delta: 5.6; line: \"x\" }")
            << QStringList{"Ждём", "Сейчас", "2\u202F345.6", "2\u202F340.0"} << 40.0;
        QTest::newRow("LastTradeLine")
            << QByteArray("LastTradeLine { description: \"Последняя: LONG\"; moneyText: "
                          "\"+12.00\u00A0$\" }")
            << QStringList{"+12.00\u00A0$"} << 8.0;
        QTest::newRow("InstTag") << QByteArray("InstTag { inst: \"MGC\" }") << QStringList{"MGC"}
                                 << 4.0;
        QTest::newRow("InstrumentSegment")
            << QByteArray("InstrumentSegment {}") << QStringList{"GC", "MGC", "Все"} << 26.0;
        QTest::newRow("InstrumentPickCard")
            << QByteArray("InstrumentPickCard {}")
            << QStringList{"ГРАФИК", "Чтобы увидеть свечи и уровни, выберите один инструмент", "GC",
                           "MGC"}
            << 80.0;
        QTest::newRow("InstrumentBreakdownCard")
            << QByteArray("InstrumentBreakdownCard {}") << QStringList{"ПО ИНСТРУМЕНТАМ · СЕГОДНЯ"}
            << 30.0;
    }
    void componentsBuildAndShowTheirTexts() {
        QFETCH(QByteArray, qml);
        QFETCH(QStringList, texts);
        QFETCH(double, minHeight);

        KitWindow kit;
        QQuickItem* item = kit.show(qml);
        QVERIFY(item);
        QVERIFY2(item->implicitHeight() >= minHeight,
                 qPrintable(QString::number(item->implicitHeight())));
        QVERIFY(item->implicitWidth() > 0);
        // Texts keep short words with their neighbours by no-break spaces; compare as read.
        QStringList shown = visibleTexts(item);
        for (QString& text : shown)
            text.replace(QChar(0x00A0), u' ');
        for (QString text : texts) {
            text.replace(QChar(0x00A0), u' ');
            QVERIFY2(shown.contains(text), qPrintable(text + " not in " + shown.join(" | ")));
        }
    }

    // A header whose title fits beside the trailing view keeps one row; where even the shrunk
    // title would be cut, the trailing view moves under the title, which then reads in full.
    void cardHeaderStacksRatherThanCutsItsTitle_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("phone: one row") << 358.0 << false;
        QTest::newRow("narrow: stacked") << 150.0 << true;
    }
    void cardHeaderStacksRatherThanCutsItsTitle() {
        QFETCH(double, width);
        QFETCH(bool, stacked);
        KitWindow kit;
        QQuickItem* item = kit.show("CardHeader { title: \"Позиция\"; Pill { text: "
                                    "\"Лонг 2\"; tone: Theme.Pos } }",
                                    width);
        QVERIFY(item);
        QQuickItem* title = find(item, "cardHeaderTitle");
        QQuickItem* trailing = find(item, "cardHeaderTrailing");
        QVERIFY(title && trailing);
        QCOMPARE(title->property("truncated").toBool(), false);
        QCOMPARE(item->property("stacked").toBool(), stacked);
        if (stacked) {
            QVERIFY(trailing->y() >= title->y() + title->height());
            QCOMPARE(trailing->x(), 0.0);
        } else {
            QCOMPARE(trailing->x() + trailing->width(), width);
        }
        // The trailing view and the title never overlap, and nothing leaves the header.
        const QRectF titleBox = title->mapRectToItem(item, title->boundingRect());
        const QRectF trailingBox = trailing->mapRectToItem(item, trailing->boundingRect());
        QVERIFY(!titleBox.intersects(trailingBox));
        QVERIFY(trailingBox.right() <= width + 0.01);
        QVERIFY(item->implicitHeight() >= trailingBox.bottom() + 8 - 0.01);
    }

    // The trade scale takes its value whole, as a presenter's gadget passes it through QML.
    void stopTargetBarTakesItsValueWhole() {
        KitWindow kit;
        QQuickItem* item = kit.show("StopTargetBar {}");
        QVERIFY(item);
        TradeBarInput input;
        input.sl = 2300;
        input.entry = 2310;
        input.tp = 2330;
        input.price = 2315;
        QVERIFY(item->setProperty("input", QVariant::fromValue(input)));
        QTRY_VERIFY_WITH_TIMEOUT(item->implicitHeight() >= 40, QM_TEST_WAIT_MS);
        QVERIFY(!item->property("accessibilityText").toString().isEmpty());
    }

    void botTextShowsTheSentTextOnlyWhenTranslated() {
        KitWindow kit;
        QQuickItem* item = kit.show("BotText { text: \"Бот остановлен\" }");
        QVERIFY(item);
        QVERIFY(!find(item, "botTextSent")->isVisible());

        item->setProperty("text", QStringLiteral("UNPROTECTED 5s"));
        QVERIFY(find(item, "botTextSent")->isVisible());
        QVERIFY(find(item, "botTextShown")->property("text").toString() !=
                QStringLiteral("UNPROTECTED 5s"));
    }

    void segmentedReportsTheTappedSegment() {
        KitWindow kit;
        // An owner keeping the choice, as screens do: the control's binding must survive taps.
        QQuickItem* owner = kit.show(
            "Item { property int filter: 1; implicitWidth: control.implicitWidth; "
            "implicitHeight: control.implicitHeight; Segmented { id: control; objectName: "
            "\"control\"; items: [{ title: \"Все\" }, { title: \"Лонг\" }, { title: \"Шорт\" }]; "
            "selection: parent.filter; onPicked: index => parent.filter = index } }");
        QVERIFY(owner);
        QQuickItem* item = find(owner, "control");
        QVERIFY(item);
        QSignalSpy picked(item, SIGNAL(picked(int)));
        kit.click(find(item, "segment2"));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toInt(), 2);
        QCOMPARE(owner->property("filter").toInt(), 2);
        QCOMPARE(item->property("selection").toInt(), 2);
        owner->setProperty("filter", 0);
        QCOMPARE(item->property("selection").toInt(), 0);
        // The segments share the width equally.
        QCOMPARE(find(item, "segment0")->width(), find(item, "segment2")->width());
    }

    void sheetHeaderActionAndClose() {
        KitWindow kit;
        QQuickItem* item = kit.show("SheetHeader { property int runs: 0; title: \"Сделка\"; "
                                    "actionTitle: \"Готово\"; hasAction: true; "
                                    "onActionClicked: runs++ }");
        QVERIFY(item);
        QSignalSpy dismissed(item, SIGNAL(dismiss()));
        kit.click(find(item, "sheetAction"));
        QCOMPARE(item->property("runs").toInt(), 1);

        // Disabled: shown, but the tap does nothing.
        item->setProperty("actionEnabled", false);
        kit.click(find(item, "sheetAction"));
        QCOMPARE(item->property("runs").toInt(), 1);

        kit.click(find(item, "sheetClose"));
        QCOMPARE(dismissed.size(), 1);

        // A title without an action shows no button.
        item->setProperty("hasAction", false);
        QVERIFY(!find(item, "sheetAction")->isVisible());
    }

    // The age changes every second and the font's figures are proportional: the pill keeps its
    // width through a unit's figures, so the header around it is not laid out again each second.
    void livePillKeepsItsWidthAsTheAgeAdvances() {
        // The app's own face: its figures differ in width, unlike the test machine's default.
        const QFont before = QGuiApplication::font();
        QVERIFY(KitFont::install());
        const auto restore = qScopeGuard([&] { QGuiApplication::setFont(before); });
        KitWindow kit;
        QQuickItem* pill = kit.show("LivePill {}");
        QVERIFY(pill);
        QQuickItem* label = find(pill, "livePillText");
        QVERIFY(label);
        kit.rig.store->startLoops();
        QVERIFY(kit.rig.answer(QStringLiteral("/api/data"), StoreRig::dayData()));
        QTRY_COMPARE_WITH_TIMEOUT(label->property("text").toString(), QStringLiteral("0 с"),
                                  QM_TEST_WAIT_MS);
        const double width = pill->implicitWidth();
        for (int age = 1; age <= 9; ++age) {
            kit.rig.advance(1);
            QTRY_COMPARE_WITH_TIMEOUT(label->property("text").toString(),
                                      QString::number(age) + QStringLiteral(" с"), QM_TEST_WAIT_MS);
            QCOMPARE(pill->implicitWidth(), width);
            // The text still fits inside.
            QVERIFY(label->x() + label->implicitWidth() + 22 <= width);
        }
    }

    // The chips' distances change with every price: the chips stay and take the new texts, and
    // a shorter list leaves no chip reading past its end.
    void offScaleChipsStayInPlaceAsTheirTextsChange() {
        const auto strip = [](const QStringList& distances) {
            ChartStatus::OffScaleStrip view;
            for (const QString& distance : distances) {
                ChartStatus::OffScaleChip chip;
                chip.name = QStringLiteral("▲ VAH");
                chip.price = QStringLiteral("2350.0");
                chip.distance = distance;
                chip.kind = ChartLevelKind::vah;
                view.chips.push_back(chip);
            }
            return QVariant::fromValue(view);
        };
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        KitWindow kit;
        QQuickItem* item = kit.show("OffScaleStrip {}");
        QVERIFY(item);
        item->setProperty("view", strip({QStringLiteral("+3.5"), QStringLiteral("−12")}));
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        QQuickItem* first = find(item, "offScaleChip0");
        QVERIFY(first);
        QVERIFY(visibleTexts(first).contains(QStringLiteral("+3.5")));

        item->setProperty("view", strip({QStringLiteral("+4.0"), QStringLiteral("−11.5")}));
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        QVERIFY(find(item, "offScaleChip0") == first);
        QVERIFY(visibleTexts(first).contains(QStringLiteral("+4.0")));
        QVERIFY(visibleTexts(find(item, "offScaleChip1")).contains(QStringLiteral("−11.5")));

        item->setProperty("view", strip({QStringLiteral("+4.5")}));
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        QVERIFY(visibleTexts(find(item, "offScaleChip0")).contains(QStringLiteral("+4.5")));
        QVERIFY(!find(item, "offScaleChip1"));
        item->setProperty("view", strip({}));
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        QVERIFY(!item->isVisible());
    }

    // A new value places its row at once, before the frame's layout pass: an item that a
    // layout places only in that pass asks the window for a second frame.
    void newValuesArePlacedBeforeTheFrame_data() {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("next");

        const auto chip = [](const QString& distance) {
            ChartStatus::OffScaleChip chip;
            chip.name = QStringLiteral("▲ VAH");
            chip.price = QStringLiteral("2350.0");
            chip.distance = distance;
            chip.accessibleName = QStringLiteral("VAH");
            return chip;
        };
        // The strip's own value: it asks it how many chips its width holds.
        const auto strip = [&](const QString& distance) {
            ChartStatus::OffScaleStrip view;
            view.chips = {chip(distance), chip(QStringLiteral("−12"))};
            view.hidden = 2;
            view.more = QStringLiteral("+2");
            return QVariant::fromValue(view);
        };
        QTest::newRow("off-scale chips and their count")
            << QByteArray("OffScaleStrip {}") << QByteArray("view") << QVariant(strip("+3.5"))
            << QVariant(strip("+13.5"));

        const auto upcoming = [](const QString& countdown) {
            return QVariantMap{{"icon", "clock"},
                               {"tone", 0},
                               {"title", "Открытие Лондона"},
                               {"dots", "••"},
                               {"timesText", "03:00 ET · 13:00 Ташкент"},
                               {"countdown", countdown},
                               {"last", true}};
        };
        QTest::newRow("next session's countdown")
            << QByteArray("UpcomingRow {}") << QByteArray("row") << QVariant(upcoming("5 мин"))
            << QVariant(upcoming("1 ч 5 мин"));

        const auto limit = [](const QString& used) {
            return QVariantMap{{"title", "Дневной убыток"},
                               {"usedText", used},
                               {"limitText", " / 500 $"},
                               {"pct", 10},
                               {"meterTone", 0},
                               {"subtitle", "Осталось"}};
        };
        QTest::newRow("limit's amounts")
            << QByteArray("LimitRow {}") << QByteArray("row") << QVariant(limit("50 $"))
            << QVariant(limit("1 234.56 $"));

        const QByteArray waitLine("WaitPriceLine { wait: 2345.6; line: \"x\"; now: 2340 }");
        QTest::newRow("wait line's distance")
            << waitLine << QByteArray("delta") << QVariant(5.6) << QVariant(125.25);
    }

    void newValuesArePlacedBeforeTheFrame() {
        QFETCH(QByteArray, qml);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, first);
        QFETCH(QVariant, next);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        KitWindow kit;
        QQuickItem* item = kit.show(qml, 358, {{QString::fromLatin1(property), first}});
        QVERIFY(item);
        const auto settled = QuickDriver::placement(item);

        item->setProperty(property.constData(), next);
        const auto beforeFrame = QuickDriver::placement(item);
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        const auto afterFrame = QuickDriver::placement(item);
        // The new value did move something, and all of it before the frame.
        QVERIFY(!QuickDriver::moved(settled, afterFrame).isEmpty());
        QCOMPARE(QuickDriver::moved(beforeFrame, afterFrame), QStringList());
    }

    void instrumentSegmentSwitchesTheStore() {
        KitWindow kit;
        QQuickItem* item = kit.show("InstrumentSegment {}");
        QVERIFY(item);
        kit.click(find(item, "instrumentSegmentMGC"));
        QCOMPARE(kit.rig.store->instrument(), InstrumentChoice::mgc);
        kit.click(find(item, "instrumentSegmentALL"));
        QCOMPARE(kit.rig.store->instrument(), InstrumentChoice::all);
    }

    void pickCardSwitchesToOneInstrument() {
        KitWindow kit;
        kit.rig.store->setInstrument(InstrumentChoice::all);
        QQuickItem* item = kit.show("InstrumentPickCard {}");
        QVERIFY(item);
        kit.click(find(item, "pickMGC"));
        QCOMPARE(kit.rig.store->instrument(), InstrumentChoice::mgc);
    }

    void equalHeightRowSharesWidthAndTakesTheTallestHeight() {
        KitWindow kit;
        QQuickItem* item = kit.show("EqualHeightRow { spacing: 8; "
                                    "StatTile { objectName: \"short\"; label: \"Сделки\"; "
                                    "value: \"3\" } "
                                    "StatTile { objectName: \"tall\"; label: \"P&L\"; "
                                    "value: \"+45.50 $\"; sub: \"за день\" } }",
                                    208);
        QVERIFY(item);
        QQuickItem* shortTile = find(item, "short");
        QQuickItem* tallTile = find(item, "tall");
        QVERIFY(tallTile->implicitHeight() > shortTile->implicitHeight());
        QCOMPARE(shortTile->height(), tallTile->implicitHeight());
        QCOMPARE(item->height(), tallTile->implicitHeight());
        QCOMPARE(shortTile->width(), 100.0);
        QCOMPARE(tallTile->width(), 100.0);
        QCOMPARE(tallTile->x(), 108.0);

        // The tallest child shrinks: every child follows.
        tallTile->setProperty("sub", QVariant());
        QCOMPARE(shortTile->height(), tallTile->height());
        QCOMPARE(item->height(), tallTile->implicitHeight());
    }

    void equalHeightRowWithoutAWidthKeepsItsTilesNatural() {
        // The tiles' texts shrink to fit; their natural widths must not follow them down.
        KitWindow kit;
        QQuickItem* item = kit.show("Item { EqualHeightRow { objectName: \"row\"; spacing: 8; "
                                    "StatTile { objectName: \"a\"; label: \"Сделки\"; "
                                    "value: \"3\" } "
                                    "StatTile { objectName: \"b\"; label: \"P&L\"; "
                                    "value: \"+45.50 $\"; valueSize: 28 } } }");
        QVERIFY(item);
        QQuickItem* row = find(item, "row");
        // A quiet interval: widths that followed the texts down would shrink in it.
        QTest::qWait(50);
        QVERIFY2(row->width() > 150, qPrintable(QString::number(row->width())));
        QCOMPARE(find(item, "a")->width(), find(item, "b")->width());
        QVERIFY(find(item, "b")->width() >= find(item, "b")->implicitWidth() / 2);
    }

    void fixedSizeLabelTakesItsLines() {
        // A label given two lines at one size shows both, not the first cut short.
        KitWindow kit;
        QQuickItem* item = kit.show("StatTile { fixedSizes: true; labelLines: 2; "
                                    "label: \"Ночной диапазон\"; value: \"12.4 пт\" }",
                                    103);
        QVERIFY(item);
        QQuickItem* label = find(item, "statTileLabel");
        QVERIFY(label);
        QCOMPARE(label->property("lineCount").toInt(), 2);
        QVERIFY(!label->property("truncated").toBool());
    }

    void equalHeightRowStacksTilesItWouldCut() {
        // Three tiles whose values need more than a third of a narrow row even shrunk.
        KitWindow kit;
        QQuickItem* item = kit.show("EqualHeightRow { spacing: 8; stacks: true; "
                                    "StatTile { objectName: \"a\"; label: \"R:R\"; "
                                    "value: \"1 : 1.94\"; valueSize: 18 } "
                                    "StatTile { objectName: \"b\"; label: \"Риск до стопа\"; "
                                    "value: \"8.4 п.\"; sub: \"84 $\"; valueSize: 18 } "
                                    "StatTile { objectName: \"c\"; label: \"В сделке\"; "
                                    "value: \"12 ч 38 мин\"; valueSize: 18 } }",
                                    358);
        QVERIFY(item);
        QQuickItem* a = find(item, "a");
        QQuickItem* b = find(item, "b");
        QQuickItem* c = find(item, "c");
        QVERIFY(!item->property("stacked").toBool());
        QCOMPARE(a->y(), c->y());
        QVERIFY(c->x() > b->x());

        item->setWidth(180);
        QTRY_VERIFY_WITH_TIMEOUT(item->property("stacked").toBool(), QM_TEST_WAIT_MS);
        for (QQuickItem* tile : {a, b, c}) {
            QCOMPARE(tile->x(), 0.0);
            QCOMPARE(tile->width(), 180.0);
            QCOMPARE(tile->height(), tile->implicitHeight());
        }
        QCOMPARE(b->y(), a->height() + 8);
        QCOMPARE(c->y(), b->y() + b->height() + 8);
        QCOMPARE(item->implicitHeight(), c->y() + c->height());
        for (QQuickItem* child : QuickDriver::allItems(item)) {
            if (child->objectName() == QLatin1String("statTileValue"))
                QVERIFY(!child->property("truncated").toBool());
        }

        // Without `stacks` the row keeps its tiles side by side whatever they cut.
        item->setProperty("stacks", false);
        QTRY_COMPARE_WITH_TIMEOUT(c->y(), 0.0, QM_TEST_WAIT_MS);
        QVERIFY(c->x() > 0);
    }

    void kvRowRuleUnlessLast() {
        KitWindow kit;
        QQuickItem* item = kit.show("KVRow { k: \"Ключ\"; v: \"1\" }");
        QVERIFY(item);
        QVERIFY(find(item, "kvRule")->isVisible());
        QCOMPARE(item->implicitHeight(), 44.5);
        item->setProperty("last", true);
        QVERIFY(!find(item, "kvRule")->isVisible());

        // A long value wraps at the trailing edge; the key keeps its line.
        item->setProperty("v",
                          QStringLiteral("очень длинное значение, которое никак не помещается в "
                                         "одну строку рядом с ключом"));
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        QQuickItem* value = find(item, "kvValue");
        QVERIFY(value->height() > 30);
        QVERIFY(item->implicitHeight() >= value->height());
        const QPointF valueEnd = value->mapToItem(item, QPointF(value->width(), 0));
        // Pixel rounding in the layout aside.
        QVERIFY(qAbs(valueEnd.x() - item->width()) <= 2);
    }

    void waitLineForms() {
        KitWindow kit;
        QQuickItem* item = kit.show("WaitPriceLine { now: 2345.6; stale: true }");
        QVERIFY(item);
        // No line: nothing, whatever the prices.
        QVERIFY(!item->isVisible());

        item->setProperty("line", QStringLiteral("x"));
        QVERIFY(item->isVisible());
        QVERIFY(find(item, "waitSingleRow")->isVisible());
        QVERIFY(!find(item, "waitFull")->isVisible());
        const QStringList texts = visibleTexts(item);
        QVERIFY(texts.contains(QStringLiteral("Сейчас 2\u202F345.6")));
        QVERIFY(texts.contains(QStringLiteral("нет обновлений")));

        item->setProperty("wait", 2350.0);
        QVERIFY(find(item, "waitFull")->isVisible());
        // No distance: no chip, the rest stays.
        QVERIFY(!find(item, "waitChip")->isVisible());
        QVERIFY(find(item, "waitTrack")->isVisible());
    }

    void lastTradeLineBreaksIntoTwoLinesWhenNarrow() {
        KitWindow kit;
        QQuickItem* item = kit.show("LastTradeLine { description: \"Последняя: LONG, закрыта "
                                    "14:05 по цели\"; moneyText: \"+12.00 $\" }");
        QVERIFY(item);
        QVERIFY(find(item, "lastTradeOneLine")->isVisible());
        item->setWidth(120);
        QVERIFY(find(item, "lastTradeTwoLines")->isVisible());
        QVERIFY(!find(item, "lastTradeOneLine")->isVisible());
    }

    void gaugeFillFollowsTheWidth() {
        KitWindow kit;
        QQuickItem* item = kit.show("GaugeBar { pct: 50 }", 200);
        QVERIFY(item);
        QCOMPARE(find(item, "gaugeFill")->width(), 100.0);
        item->setProperty("pct", 0);
        QCOMPARE(find(item, "gaugeFill")->width(), 4.0);
    }

    // Every kit control as a reader, a keyboard and a finger meet it: the role and name, the
    // disabled and checked states, the action a reader triggers, the pressed state under a
    // finger, and Space and Enter. A switch reports a turn and waits for its value: it never
    // moves by itself.
    void kitControlsReachEveryone_data() {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("signal");

        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const int button = QAccessible::Button;
        const int checkBox = QAccessible::CheckBox;
        QTest::newRow("filled") << QByteArray("KitButton { objectName: \"probe\"; look: "
                                              "KitButton.Filled; text: \"Сохранить\" }")
                                << button << "Сохранить" << false << false << press
                                << QByteArray("clicked()");
        QTest::newRow("filled, disabled")
            << QByteArray("KitButton { objectName: \"probe\"; look: KitButton.Filled; "
                          "text: \"Сохранить\"; enabled: false }")
            << button << "Сохранить" << true << false << press << QByteArray("clicked()");
        QTest::newRow("plain") << QByteArray("KitButton { objectName: \"probe\"; look: "
                                             "KitButton.Plain; text: \"Пропустить\" }")
                               << button << "Пропустить" << false << false << press
                               << QByteArray("clicked()");
        QTest::newRow("bare row, checked")
            << QByteArray("KitButton { objectName: \"probe\"; width: 300; height: 52; "
                          "checked: true; Accessible.name: \"Ночь\"; "
                          "Text { text: \"Ночь\" } }")
            << button << "Ночь" << false << true << press << QByteArray("clicked()");
        QTest::newRow("bare row, disabled")
            << QByteArray("KitButton { objectName: \"probe\"; width: 300; height: 52; "
                          "enabled: false; Accessible.name: \"Лучшая\" }")
            << button << "Лучшая" << true << false << press << QByteArray("clicked()");
        QTest::newRow("switch off")
            << QByteArray("KitSwitch { objectName: \"probe\"; "
                          "text: \"Блокировка\" }")
            << checkBox << "Блокировка" << false << false << toggle << QByteArray("turned()");
        QTest::newRow("switch on")
            << QByteArray("KitSwitch { objectName: \"probe\"; "
                          "text: \"Блокировка\"; value: true }")
            << checkBox << "Блокировка" << false << true << toggle << QByteArray("turned()");
        QTest::newRow("switch, disabled")
            << QByteArray("KitSwitch { objectName: \"probe\"; text: \"Блокировка\"; "
                          "enabled: false }")
            << checkBox << "Блокировка" << true << false << toggle << QByteArray("turned()");
        QTest::newRow("form row names its switch")
            << QByteArray("KitFormRow { label: \"Прогрев по истории\"; "
                          "KitSwitch { objectName: \"probe\"; value: true } }")
            << checkBox << "Прогрев по истории" << false << true << toggle
            << QByteArray("turned()");
        QTest::newRow("choice")
            << QByteArray("KitChoice { label: \"Данные бота\"; current: \"каждые 30 с\"; "
                          "choices: [\"каждые 15 с\", \"каждые 30 с\"]; currentIndex: 1; "
                          "openerName: \"probe\" }")
            << button << "Данные бота: каждые 30 с" << false << false << press
            << QByteArray("clicked()");
    }
    void kitControlsReachEveryone() {
        QFETCH(QByteArray, qml);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, disabled);
        QFETCH(bool, checked);
        QFETCH(QString, action);
        QFETCH(QByteArray, signal);

        QAccessible::setActive(true);
        KitWindow kit;
        QQuickItem* item = kit.show(qml);
        QVERIFY(item);
        QQuickItem* probe = find(item, "probe");
        QVERIFY(probe);
        QSignalSpy acted(probe, QByteArray("2" + signal).constData());

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(probe);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(bool(iface->state().disabled), disabled);
        QCOMPARE(bool(iface->state().checked), checked);
        QCOMPARE(bool(iface->state().focusable), !disabled);

        // The reader's action, which a disabled control does not offer.
        QVERIFY(iface->actionInterface());
        const QStringList actions = iface->actionInterface()->actionNames();
        QVERIFY2(actions.contains(action) == !disabled, qPrintable(actions.join(u',')));
        iface->actionInterface()->doAction(action);
        QCOMPARE(acted.count(), disabled ? 0 : 1);
        QCOMPARE(bool(iface->state().checked), checked);

        // A finger: pressed while held, visibly.
        QVERIFY(QQuickTest::qWaitForPolish(&kit.window, QM_TEST_WAIT_MS));
        const QPoint centre =
            probe->mapToScene(QPointF(probe->width() / 2, probe->height() / 2)).toPoint();
        QTest::mousePress(&kit.window, Qt::LeftButton, {}, centre);
        QCOMPARE(probe->property("down").toBool(), !disabled);
        QCOMPARE(bool(iface->state().pressed), !disabled);
        QTest::mouseRelease(&kit.window, Qt::LeftButton, {}, centre);
        QCOMPARE(acted.count(), disabled ? 0 : 2);
        QCOMPARE(bool(iface->state().checked), checked);

        // The keyboard: focus, Space and Enter.
        if (disabled)
            return;
        probe->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(probe->hasActiveFocus());
        QVERIFY(iface->state().focused);
        QTest::keyClick(&kit.window, Qt::Key_Space);
        QCOMPARE(acted.count(), 3);
        QTest::keyClick(&kit.window, Qt::Key_Return);
        QCOMPARE(acted.count(), 4);
    }

    // The choice control opens its choices under the row, the chosen one checked, and closes
    // on a choice it reports by index.
    void choiceOpensChoosesAndCloses() {
        QAccessible::setActive(true);
        KitWindow kit;
        QQuickItem* item = kit.show(
            "KitChoice { property int picked: -1; label: \"Заголовок\"; current: \"Bearer\"; "
            "choices: [\"Bearer\", \"X-Token\"]; currentIndex: 0; openerName: \"opener\"; "
            "choiceName: \"choice\"; onChosen: index => picked = index }");
        QVERIFY(item);
        QVERIFY(!find(item, "choice0"));
        kit.click(find(item, "opener"));
        QTRY_VERIFY_WITH_TIMEOUT(find(item, "choice1"), QM_TEST_WAIT_MS);
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(find(item, "choice0"));
        QVERIFY(first);
        QVERIFY(first->state().checked);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Bearer"));
        kit.click(find(item, "choice1"));
        QCOMPARE(item->property("picked").toInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!find(item, "choice1"), QM_TEST_WAIT_MS);
    }

    // A choice at the foot of what scrolls it opens its list into sight: the view scrolls until
    // every choice shows whole; a list taller than the view keeps the value at its top in sight.
    void choiceOpensIntoView_data() {
        QTest::addColumn<int>("choices");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<bool>("fits");
        QTest::newRow("at the foot") << 4 << 300.0 << true;
        QTest::newRow("taller than the view") << 8 << 220.0 << false;
    }
    void choiceOpensIntoView() {
        QFETCH(int, choices);
        QFETCH(double, viewHeight);
        QFETCH(bool, fits);

        KitWindow kit;
        QQuickItem* view = kit.show(
            "Flickable { id: flick; property int count; contentWidth: width; "
            "contentHeight: column.height + 20; clip: true; "
            "Column { id: column; width: flick.width; "
            "Item { width: 1; height: flick.height - 50 } "
            "KitChoice { width: parent.width; label: \"Данные бота\"; current: \"каждые 3 с\"; "
            "choices: Array.from({ length: flick.count }, (v, i) => \"каждые \" + (i + 1) + \" "
            "с\"); "
            "currentIndex: 0; openerName: \"opener\"; choiceName: \"choice\" } } }",
            358, {{"height", viewHeight}, {"count", choices}});
        QVERIFY(view);
        QQuickItem* opener = find(view, "opener");
        QVERIFY(opener);
        kit.click(opener);
        QTRY_VERIFY_WITH_TIMEOUT(find(view, "choice" + QString::number(choices - 1)),
                                 QM_TEST_WAIT_MS);
        const auto inView = [view](const QQuickItem* item) {
            const QRectF r = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
            return r.top() >= -0.5 && r.bottom() <= view->height() + 0.5;
        };
        const auto where = [view](const QQuickItem* item) {
            const QRectF r = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
            return QStringLiteral("%1–%2 in a view %3 high")
                .arg(r.top())
                .arg(r.bottom())
                .arg(view->height());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(inView(opener), qPrintable(where(opener)), QM_TEST_WAIT_MS);
        if (!fits)
            return;
        for (int i = 0; i < choices; ++i) {
            const QQuickItem* row = find(view, "choice" + QString::number(i));
            QVERIFY(row);
            QTRY_VERIFY2_WITH_TIMEOUT(inView(row), qPrintable(where(row)), QM_TEST_WAIT_MS);
        }
    }

    // A spinner turns only while it is drawn: on a hidden tab (kept built at opacity 0) the
    // window draws no more frames for it, and it turns again once the tab is shown.
    void spinnerStopsWhileItsTabIsHidden() {
        KitWindow kit;
        QQuickItem* tab = kit.show("Item { height: 100; ActivityIndicator { objectName: "
                                   "\"spinner\" } }");
        QVERIFY(tab);
        QVERIFY(find(tab, "spinner"));
        FrameWatch frames(kit.window);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, QM_TEST_WAIT_MS); // turning

        const int turning = frames.count();
        tab->setOpacity(0);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > turning && frames.resting(),
                                 QM_TEST_WAIT_MS); // the frame that hides it
        frames.clear();
        QTest::qWait(300); // a quiet interval: no frame may come in it
        QCOMPARE(frames.count(), 0);

        tab->setOpacity(1);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, QM_TEST_WAIT_MS);
    }

    // A list whose rows move with every update draws the update and then nothing until the
    // next one: no current-row highlight glides after the row that moved (here from the top
    // to the far end of 200 rows, a glide of many seconds).
    void listRestsBetweenUpdatesThatMoveItsRows() {
        RowList<NumberRow> rows;
        std::vector<NumberRow> order;
        for (int n = 0; n < 200; ++n)
            order.push_back({n});
        const auto identity = [](const NumberRow& row) { return row.n; };
        rows.setRows(order, identity);
        KitWindow kit;
        QQuickItem* list = kit.show("KitList { height: 400; delegate: Rectangle { width: 358; "
                                    "height: 40; color: \"grey\"; border.width: 1 } }",
                                    358, {{"model", QVariant::fromValue<QObject*>(&rows)}});
        QVERIFY(list);
        FrameWatch frames(kit.window);
        QTRY_VERIFY_WITH_TIMEOUT(frames.resting(), QM_TEST_WAIT_MS);
        for (int update = 0; update < 3; ++update) {
            frames.clear();
            std::rotate(order.begin(), order.begin() + 1, order.end());
            rows.setRows(order, identity);
            // The moved rows drawn, and then no more frames.
            QTRY_VERIFY2_WITH_TIMEOUT(frames.count() > 0 && frames.resting(),
                                      qPrintable(QString::number(frames.count())), QM_TEST_WAIT_MS);
            frames.clear();
            QTest::qWait(300); // a quiet interval: no frame may come in it
            QCOMPARE(frames.count(), 0);
        }
    }

    // The focus stays with the model row that holds it: the row's item the view makes anew (its
    // model reset) takes the focus back, and the next Tab goes on from there to the next row.
    void listKeepsTheFocusOnItsRow() {
        KitWindow kit;
        QQuickItem* list =
            kit.show("KitList { height: 400; delegate: KitButton { required property int index; "
                     "required property var modelData; objectName: \"row\" + index; width: 358; "
                     "height: 40; Accessible.name: String(modelData) } }",
                     358, {{"model", QVariantList{10, 11, 12, 13, 14, 15}}});
        QVERIFY(list);
        const auto row = [&](int index) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                      Q_ARG(int, index));
            return item;
        };
        QPointer<QQuickItem> focused = row(3);
        QVERIFY(focused);
        focused->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(focused->hasActiveFocus());
        // An array model is reset whole by any change: every row's item is made anew.
        list->setProperty("model", QVariantList{10, 11, 12, 23, 14, 15});
        QTRY_VERIFY_WITH_TIMEOUT(kit.window.activeFocusItem() &&
                                     kit.window.activeFocusItem()->objectName() == "row3",
                                 QM_TEST_WAIT_MS);
        QVERIFY(kit.window.activeFocusItem() != focused.data());
        QCOMPARE(kit.window.activeFocusItem(), row(3));
        QTest::keyClick(&kit.window, Qt::Key_Tab);
        QCOMPARE(kit.window.activeFocusItem(), row(4));
    }

    // Every kit control the keyboard focuses shows its ring at 3:1 at least against the control
    // as it is filled and against each surface it sits on, in every theme: the gold accent
    // buttons («Далее», «Сохранить и проверить», «Начать») most of all.
    void focusRingStandsOut_data() {
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<QByteArray>("control");
        // The item whose colour is the control's fill: its background or its indicator.
        QTest::addColumn<QByteArray>("fillItem");
        const QList<std::pair<const char*, QByteArray>> kinds{
            {"accent button", "KitButton { look: KitButton.Filled; text: \"Далее\" }"},
            {"tour's primary button", "TutorialPrimaryButton { title: \"Начать\" }"},
            {"secondary button", "ShellButton { title: \"Отмена\"; color: Theme.raised; "
                                 "textColor: Theme.textPrimary }"},
            {"text button", "KitButton { look: KitButton.Plain; text: \"Прочитано\" }"},
            {"bare row", "KitButton { height: 44 }"},
            {"tinted bare button", "KitButton { height: 30; color: tintFill }"},
            {"selected segment", "KitButton { height: 26; color: Theme.cardRaised }"},
            {"accent bare button", "KitButton { height: 60; color: Theme.accent }"},
            {"switch on", "KitSwitch { value: true }"},
            {"switch off", "KitSwitch { value: false }"},
        };
        for (const ThemeID theme : allThemeIDs) {
            for (const auto& [kind, control] : kinds)
                QTest::addRow("%s, %s", kind, qPrintable(raw(theme)))
                    << theme << control
                    << QByteArray(control.startsWith("KitSwitch") ? "indicator" : "background");
        }
    }
    void focusRingStandsOut() {
        QFETCH(ThemeID, theme);
        QFETCH(QByteArray, control);
        QFETCH(QByteArray, fillItem);
        const ThemeID before = currentTheme();
        auto restore = qScopeGuard([before] { Theme::instance()->apply(before); });
        KitWindow kit;
        // Through the kit's theme, so every binding of the controls follows it; after the
        // application object, which sets the theme of its preferences.
        Theme::instance()->apply(theme);
        QQuickItem* item = kit.show(control, 200);
        QVERIFY(item);
        QQuickItem* ring = find(item, QStringLiteral("focusRing"));
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());
        item->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(ring->isVisible(), QM_TEST_WAIT_MS);
        const QColor outer = ring->property("outer").value<QColor>();
        const QColor inner = ring->property("inner").value<QColor>();
        const auto* fill = item->property(fillItem).value<QQuickItem*>();
        QVERIFY(fill);
        const QColor fillColor = fill->property("color").value<QColor>();
        for (const QColor& surface : {Palette::background(theme), Palette::card(theme),
                                      Palette::sheetBackground(theme), Palette::raised(theme)}) {
            const QColor shown = Palette::over(fillColor, surface);
            const QString where =
                QStringLiteral("ring %1/%2, fill %3 on %4")
                    .arg(outer.name(), inner.name(), shown.name(), surface.name());
            QVERIFY2(Palette::ringStandsOut(outer, inner, shown), qPrintable(where));
            QVERIFY2(Palette::ringStandsOut(outer, inner, surface), qPrintable(where));
        }
    }

    // A ring in the scene, where `item` shows it.
    static QRectF ringOf(QQuickItem* item) {
        QQuickItem* ring = find(item, QStringLiteral("focusRing"));
        return ring && ring->isVisible() ? ring->mapRectToScene(ring->boundingRect()) : QRectF();
    }

    static bool whole(const QRectF& ring, const QRectF& shown) {
        return !ring.isEmpty() && ring.left() >= shown.left() - 0.01 &&
               ring.right() <= shown.right() + 0.01 && ring.top() >= shown.top() - 0.01 &&
               ring.bottom() <= shown.bottom() + 0.01;
    }

    void focusRingWholeOnEveryRow_data() {
        QTest::addColumn<QByteArray>("body");
        const QByteArray row = "delegate: KitButton { required property int index; objectName: "
                               "\"row\" + index; width: 358; height: 44; Accessible.name: "
                               "\"row \" + index }";
        QTest::newRow("the list clips")
            << "KitList { height: 300; clip: true; model: 20; " + row + " }";
        // A card that clips a list with a little margin at its ends, as the lists of signals
        // and of the journal stand.
        QTest::newRow("a card around the list clips")
            << "Rectangle { height: 300; clip: true; color: \"white\"; KitList { anchors.fill: "
               "parent; topMargin: 2; bottomMargin: 10; model: 20; " +
                   row + " } }";
    }
    // Tab down every row and Shift+Tab back up: each row's ring lies whole in what the clip
    // shows, the rows at the list's edges (scrolled there by the keys) as much as the first.
    void focusRingWholeOnEveryRow() {
        QFETCH(QByteArray, body);
        KitWindow kit;
        QQuickItem* item = kit.show(body);
        QVERIFY(item);
        const QRectF shown = item->mapRectToScene(item->boundingRect());
        QQuickItem* first = find(item, QStringLiteral("row0"));
        QVERIFY(first);
        first->forceActiveFocus(Qt::TabFocusReason);
        const auto at = [&kit] {
            QQuickItem* focus = kit.window.activeFocusItem();
            return focus ? focus->objectName() : QString();
        };
        for (const bool forward : {true, false}) {
            for (int step = 0; step < 20; ++step) {
                const int index = forward ? step : 19 - step;
                const QString name = QStringLiteral("row%1").arg(index);
                QTRY_COMPARE_WITH_TIMEOUT(at(), name, QM_TEST_WAIT_MS);
                QQuickItem* focus = kit.window.activeFocusItem();
                QTRY_VERIFY2_WITH_TIMEOUT(whole(ringOf(focus), shown),
                                          qPrintable(name + QStringLiteral(": ring ") +
                                                     QVariant(ringOf(focus)).toString()),
                                          QM_TEST_WAIT_MS);
                if (step < 19)
                    QTest::keyClick(&kit.window, Qt::Key_Tab,
                                    forward ? Qt::NoModifier : Qt::ShiftModifier);
            }
        }
    }

    void focusRingKeepsOffItsNeighbours_data() {
        QTest::addColumn<int>("spacing");
        QTest::newRow("segments that touch") << 0;
        QTest::newRow("segments 2 apart") << 2;
        QTest::newRow("segments far apart") << 20;
    }
    // A segment's ring stays off the segments beside it, whose labels it would cross, and goes
    // outside above and below, where nothing is.
    void focusRingKeepsOffItsNeighbours() {
        QFETCH(int, spacing);
        KitWindow kit;
        QQuickItem* item = kit.show(
            QByteArray("Row { y: 20; spacing: ") + QByteArray::number(spacing) +
            "; Repeater { model: [\"15м\", \"30м\", \"1ч\"]; KitButton { required property "
            "string modelData; required property int index; objectName: \"segment\" + index; "
            "look: KitButton.Plain; text: modelData; width: 50; height: 30 } } }");
        QVERIFY(item);
        QQuickItem* left = find(item, QStringLiteral("segment0"));
        QQuickItem* middle = find(item, QStringLiteral("segment1"));
        QQuickItem* right = find(item, QStringLiteral("segment2"));
        QVERIFY(left && middle && right);
        middle->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(!ringOf(middle).isEmpty(), QM_TEST_WAIT_MS);
        const QRectF ring = ringOf(middle);
        const QRectF own = middle->mapRectToScene(middle->boundingRect());
        const double outside = std::min(4.0, double(spacing));
        QCOMPARE(ring.left(), own.left() - outside);
        QCOMPARE(ring.right(), own.right() + outside);
        QVERIFY(ring.left() >= left->mapRectToScene(left->boundingRect()).right());
        QVERIFY(ring.right() <= right->mapRectToScene(right->boundingRect()).left());
        QCOMPARE(ring.top(), own.top() - 4);
        QCOMPARE(ring.bottom(), own.bottom() + 4);
    }

    void tabOnTheOnlyControlShowsItsRing_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Tab") << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    // The page's only control, focused by the app without a ring, shows it at a Tab that has
    // nowhere else to go; a press of the pointer takes it off again.
    void tabOnTheOnlyControlShowsItsRing() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // As every window of the app does through its layers.
        FocusRing::follow();
        KitWindow kit;
        QQuickItem* item = kit.show("KitButton { look: KitButton.Filled; text: \"Подключить\" }");
        QVERIFY(item);
        kit.click(kit.window.contentItem());
        item->forceActiveFocus(Qt::OtherFocusReason);
        QVERIFY(item->hasActiveFocus());
        QVERIFY(!item->property("visualFocus").toBool());
        QTest::keyClick(&kit.window, Qt::Key_Tab, modifiers);
        QTRY_VERIFY_WITH_TIMEOUT(item->property("visualFocus").toBool(), QM_TEST_WAIT_MS);
        QVERIFY(item->hasActiveFocus());
        QVERIFY(!ringOf(item).isEmpty());
    }

    // In the day theme an off switch's edge stands out from the page and from a card at 3:1 at
    // least (its faint track fill alone does not).
    void daySwitchOffStandsOutFromItsPage() {
        const ThemeID before = currentTheme();
        auto restore = qScopeGuard([before] { Theme::instance()->apply(before); });
        KitWindow kit;
        Theme::instance()->apply(ThemeID::day);
        QQuickItem* item = kit.show("KitSwitch {}");
        QVERIFY(item);
        const QColor edge = item->property("trackEdge").value<QColor>();
        QVERIFY2(Palette::contrast(edge, Palette::background(ThemeID::day)) >= 3.0,
                 qPrintable(edge.name()));
        QVERIFY2(Palette::contrast(edge, Palette::card(ThemeID::day)) >= 3.0,
                 qPrintable(edge.name()));
    }
};

QTEST_MAIN(TestKitQml)
#include "tst_kitqml.moc"

// The kit's QML-facing models: what QML hands in (undefined for absent values, plain objects
// for items) reaches the kit's rules, and the models follow the store and their own width.
#include "client/instrumentchoice.h"
#include "storerig.h"
#include "ui/bottext.h"
#include "ui/card.h"
#include "ui/instrumentbreakdowncard.h"
#include "ui/instrumentsegment.h"
#include "ui/instrumentviewmodel.h"
#include "ui/kit.h"
#include "ui/livepillmodel.h"
#include "ui/palette.h"
#include "ui/segmented.h"
#include "ui/sheetheader.h"
#include "ui/stoptargetbarview.h"
#include "ui/waitminitrackview.h"
#include "ui/waitpricelinemodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString data = QStringLiteral("/api/data");

QVariantMap item(const QString& title, const QVariant& count = {}) {
    QVariantMap map{{QStringLiteral("title"), title}};
    if (count.isValid())
        map.insert(QStringLiteral("count"), count);
    return map;
}

} // namespace

class TestKitQmlModels : public QObject {
    Q_OBJECT

private slots:
    void kitReadsQmlValues() {
        Kit kit;
        // Undefined and null both mean "no border": the hairline.
        const auto hairline = Card::stroke(false);
        QCOMPARE(kit.cardStroke(QVariant()).value<Card::Stroke>(), hairline);
        QCOMPARE(kit.cardStroke(QVariant::fromValue(nullptr)).value<Card::Stroke>(), hairline);
        QCOMPARE(kit.cardStroke(QColor(Qt::red)).value<Card::Stroke>(), Card::stroke(true));

        // A count of 0 is still shown; a missing count is not.
        const QVariantList segments =
            kit.segments({item(QStringLiteral("Все"), 0), item(QStringLiteral("Лонг"))}, 0);
        QCOMPARE(segments.size(), 2);
        const auto first = segments[0].value<Segmented::Segment>();
        QVERIFY(first.selected);
        QVERIFY(first.hasCount());
        QCOMPARE(first.countLabel(), QStringLiteral("0"));
        const auto second = segments[1].value<Segmented::Segment>();
        QVERIFY(!second.selected);
        QVERIFY(!second.hasCount());

        // The sheet's action only with both a title and an action.
        QVERIFY(!kit.sheetAction(QVariant(), true, true).isValid());
        QVERIFY(!kit.sheetAction(QStringLiteral("Готово"), false, true).isValid());
        const auto action =
            kit.sheetAction(QStringLiteral("Готово"), true, false).value<SheetHeader::Action>();
        QCOMPARE(action.title, QStringLiteral("Готово"));
        QVERIFY(!action.enabled);
        QCOMPARE(action.tone, int(Tone::muted));

        // Undefined text reads as missing.
        const auto bot = kit.botText(QVariant(), QVariant(), 13.5).value<BotText>();
        QCOMPARE(bot.shown, QStringLiteral("—"));
        QVERIFY(!bot.hasSent());

        QCOMPARE(kit.pips(0, 0), QVariantList{false});
        QCOMPARE(kit.capitals(QStringLiteral("итоги")), QStringLiteral("ИТОГИ"));

        // Spoken summaries take QML's absent values and numbers alike.
        QCOMPARE(kit.spokenPnl(QVariant()), QStringLiteral("нет данных"));
        QCOMPARE(kit.spokenPnl(-12.5), QStringLiteral("убыток 12,50 доллара"));
        QCOMPARE(kit.spokenAge(QVariant::fromValue(nullptr)), QStringLiteral("возраст неизвестен"));
        QCOMPARE(kit.spokenDollars(21), QStringLiteral("21 доллар"));
    }

    void waitLineFollowsItsInputs_data() {
        QTest::addColumn<QVariant>("line");
        QTest::addColumn<QVariant>("wait");
        QTest::addColumn<QVariant>("now");
        QTest::addColumn<QVariant>("delta");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("single");
        QTest::addColumn<bool>("staleNote");
        QTest::addColumn<int>("tone");

        const QVariant none;
        const QVariant line = QStringLiteral("Ждём 2 345.6");
        QTest::newRow("no line") << none << QVariant(2345.6) << QVariant(2340.0) << QVariant(5.6)
                                 << false << int(WaitPriceLineModel::Hidden) << QString() << false
                                 << 1;
        QTest::newRow("only now, stale")
            << line << none << QVariant(2345.6) << none << true << int(WaitPriceLineModel::NowOnly)
            << QStringLiteral("Сейчас 2\u202F345.6") << true << -1;
        QTest::newRow("only wait")
            << line << QVariant(-12.0) << none << none << true << int(WaitPriceLineModel::WaitOnly)
            << QStringLiteral("Ждём \u221212.0") << false << -1;
        QTest::newRow("both, near")
            << line << QVariant(2343.0) << QVariant(2340.0) << QVariant(3.0) << false
            << int(WaitPriceLineModel::Full) << QString() << false << 2;
        QTest::newRow("both, stale") << line << QVariant(2350.0) << QVariant(2340.0) << none << true
                                     << int(WaitPriceLineModel::Full) << QString() << true << -1;
    }
    void waitLineFollowsItsInputs() {
        QFETCH(QVariant, line);
        QFETCH(QVariant, wait);
        QFETCH(QVariant, now);
        QFETCH(QVariant, delta);
        QFETCH(bool, stale);
        QFETCH(int, form);
        QFETCH(QString, single);
        QFETCH(bool, staleNote);
        QFETCH(int, tone);

        WaitPriceLineModel model;
        // Start from a full state, so every absent input really clears a value.
        model.setLine(QStringLiteral("x"));
        model.setWait(1.0);
        model.setNow(2.0);
        model.setDelta(1.0);
        QSignalSpy changed(&model, &WaitPriceLineModel::changed);
        model.setLine(line);
        model.setWait(wait);
        model.setNow(now);
        model.setDelta(delta);
        model.setStale(stale);

        QVERIFY(!changed.isEmpty());
        QCOMPARE(model.form(), form);
        QCOMPARE(model.singleText(), single);
        QCOMPARE(model.staleNote(), staleNote);
        QCOMPARE(model.deltaTone(), tone);
        QCOMPARE(model.hasChip(), form == WaitPriceLineModel::Full && delta.isValid());
        if (form == WaitPriceLineModel::Full)
            QCOMPARE(model.nowTone(), int(stale ? Tone::muted : Tone::primary));

        // The same state again announces nothing.
        changed.clear();
        model.setWait(wait);
        QVERIFY(changed.isEmpty());
    }

    void miniTrackMeasuresItsWidth() {
        WaitMiniTrackView track;
        track.setWait(2350);
        track.setNow(2340);
        QCOMPARE(track.barWidth(), 300.0);
        track.setWidth(0);
        QCOMPARE(track.barWidth(), 300.0);
        track.setWidth(200);
        QCOMPARE(track.barWidth(), 200.0);
        const WaitMiniTrack::Geometry g = track.geometry();
        QVERIFY(g.spanWidth >= 2);
        QVERIFY(g.spanX + g.spanWidth <= 200 + 1e-9);
        // A stale price mutes the dot.
        track.setStale(true);
        QCOMPARE(track.geometry().dotColor, Palette::muted(ThemeID::gold));
    }

    void tradeScaleLaysOutOnInputAndWidth() {
        StopTargetBarView bar;
        QSignalSpy laidOut(&bar, &StopTargetBarView::laidOut);
        QSignalSpy inputChanged(&bar, &StopTargetBarView::inputChanged);
        TradeBarInput input;
        input.sl = 2300.0;
        input.entry = 2310.0;
        input.tp = 2330.0;
        input.price = 2315.0;
        bar.setInput(input);
        // The value and a width set in the same turn lay the scale out once.
        QCOMPARE(laidOut.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(laidOut.size(), 1, QM_TEST_WAIT_MS);
        QTest::qWait(10); // a quiet interval: a second layout would come in it
        QCOMPARE(laidOut.size(), 1);
        QCOMPARE(bar.barWidth(), StopTargetBar::initialWidth);
        QCOMPARE(bar.implicitHeight(), bar.layout().height);
        QVERIFY(bar.implicitHeight() > 0);
        QVERIFY(!bar.accessibilityText().isEmpty());
        QVERIFY(bar.layout().priceUnit.has_value());

        // A price gone again.
        input.price.reset();
        bar.setInput(input);
        QTRY_VERIFY_WITH_TIMEOUT(!bar.layout().priceUnit.has_value(), QM_TEST_WAIT_MS);
        QCOMPARE(inputChanged.size(), 2);

        // A width of 0 is ignored; a real one lays the scale out again at that width.
        laidOut.clear();
        bar.setWidth(0);
        QCOMPARE(laidOut.size(), 0);
        bar.setWidth(200);
        QCOMPARE(bar.barWidth(), 200.0);
        QTRY_COMPARE_WITH_TIMEOUT(laidOut.size(), 1, QM_TEST_WAIT_MS);
        // The same value again neither announces nor lays out.
        bar.setInput(input);
        QTest::qWait(10); // a quiet interval: a layout would come in it
        QCOMPARE(laidOut.size(), 1);
        QCOMPARE(inputChanged.size(), 2);
    }

    void livePillFollowsTheStoreAndItsClock() {
        StoreRig rig;
        LivePillModel model;
        model.setStore(rig.store.get());
        QCOMPARE(model.text(), QStringLiteral("Связь…"));
        QCOMPARE(model.tone(), int(Tone::neg));

        rig.store->startLoops();
        QVERIFY(rig.answer(data, StoreRig::dayData()));
        model.flush();
        QCOMPARE(model.tone(), int(Tone::pos));
        QCOMPARE(model.text(), QStringLiteral("0 с"));
        QCOMPARE(model.accessibilityLabel(), QStringLiteral("Данные обновлены"));

        // Nothing but the clock moves: the age still advances, and only the age is announced
        // until the tone changes with it.
        QSignalSpy textChanged(&model, &LivePillModel::textChanged);
        QSignalSpy toneChanged(&model, &LivePillModel::toneChanged);
        QSignalSpy labelChanged(&model, &LivePillModel::accessibilityLabelChanged);
        rig.advance(5);
        model.flush();
        QCOMPARE(model.text(), QStringLiteral("5 с"));
        QVERIFY(!textChanged.isEmpty());
        QCOMPARE(toneChanged.count(), 0);
        rig.advance(12);
        model.flush();
        QCOMPARE(model.text(), QStringLiteral("17 с"));
        QCOMPARE(model.tone(), int(Tone::warn));
        QCOMPARE(toneChanged.count(), 1);
        QCOMPARE(labelChanged.count(), 0);

        QVERIFY(rig.failNetwork(data));
        model.flush();
        QCOMPARE(model.text(), QStringLiteral("Нет связи"));
    }

    void instrumentViewsFollowAndSwitchTheStore() {
        StoreRig rig;
        InstrumentViewModel model;
        model.setStore(rig.store.get());
        const auto selectedRaw = [&] {
            QString raw;
            for (const QVariant& v : model.segments()) {
                const auto segment = v.value<InstrumentSegment::Segment>();
                if (segment.selected)
                    raw = segment.rawChoice();
            }
            return raw;
        };
        QCOMPARE(model.segments().size(), 3);
        QCOMPARE(selectedRaw(), QStringLiteral("GC"));
        QCOMPARE(model.pickChoices(), (QStringList{QStringLiteral("GC"), QStringLiteral("MGC")}));
        QCOMPARE(model.title(QStringLiteral("ALL")), QStringLiteral("Все"));
        // Outside the combined view there is no breakdown.
        QVERIFY(model.breakdownRows().isEmpty());

        QSignalSpy segmentsChanged(&model, &InstrumentViewModel::segmentsChanged);
        model.choose(QStringLiteral("MGC"));
        QCOMPARE(rig.store->instrument(), InstrumentChoice::mgc);
        model.flush();
        QCOMPARE(selectedRaw(), QStringLiteral("MGC"));
        QCOMPARE(segmentsChanged.size(), 1);

        // An unknown value changes nothing.
        model.choose(QStringLiteral("SI"));
        QCOMPARE(rig.store->instrument(), InstrumentChoice::mgc);

        // The combined view with day data: one row for GC.
        model.choose(QStringLiteral("ALL"));
        rig.answerAll();
        model.flush();
        const QVariantList rows = model.breakdownRows();
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first().value<InstrumentBreakdownCard::Row>().inst, QStringLiteral("GC"));
    }
};

QTEST_MAIN(TestKitQmlModels)
#include "tst_kitqmlmodels.moc"

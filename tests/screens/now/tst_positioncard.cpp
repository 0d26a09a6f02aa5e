/*
 * Checks the texts, tones and bar values that PositionCard derives from a Calc::Position, and the
 * summary it builds from a GC and an MGC position. The tests start from a default position, set
 * the fields they need and compare the returned view, so no store or window takes part. A slot
 * ending in _data fills the table whose rows run through the slot of the same name.
 */
#include "nowfixtures.h"
#include "screens/now/positioncard.h"

#include <QtTest>

using namespace NowFixtures;

class TestPositionCard : public QObject {
    Q_OBJECT

private slots:
    // One position is altered in stages, so later checks rest on fields set earlier: the method
    // set at the start still shows in the last full view.
    void positionTexts() {
        Calc::Position p;
        p.isLong = true;
        p.qty = 2;
        p.unreal = 150;
        p.price = 2345.6;
        p.pnlSource = QStringLiteral("ATAS");
        p.pnlAge = 4;
        // A negative age is shown as zero seconds, hence "цена 0 с" in the source line below.
        p.priceAge = -1; // recorded after the last tick
        p.beText = QStringLiteral("Выключен");
        p.method = QStringLiteral("Уровень");
        auto v = PositionCard::view(p);
        QCOMPARE(v.pillText, QStringLiteral("▲ LONG · 2 контр."));
        QCOMPARE(v.amountText, "+150.00" + nbsp + "$");
        QCOMPARE(v.amountTone, int(Tone::pos));
        QCOMPARE(v.sourceText, QStringLiteral("P&L · ATAS 4 с · цена 0 с"));
        QCOMPARE(v.sourceTone, int(Tone::muted));
        QVERIFY(!v.stateLine.isValid());
        QCOMPARE(v.methodText, QStringLiteral("Метод: Уровень"));
        // An unfilled order keeps the same card but gains the waiting caption, which also leads
        // the accessibility text. Clearing the quantity drops the contracts part of the pill
        // instead of showing a zero.
        p.filled = false;
        p.isLong = false;
        p.qty.reset();
        p.pnlAge = 30;
        p.priceAge = 70;
        p.openTk = QStringLiteral("05-01 14:05:09");
        p.trailText = QStringLiteral("Трейлинг активен");
        // Zero counts as neither gain nor loss, so the amount takes the primary tone.
        p.unreal = 0;
        v = PositionCard::view(p);
        QCOMPARE(v.pillText, QStringLiteral("▼ SHORT"));
        QCOMPARE(v.amountTone, int(Tone::primary));
        QCOMPARE(v.sourceTone, int(Tone::warn));
        QVERIFY(
            v.priceRowAccessibility.startsWith(QStringLiteral("Заявка ждёт исполнения. Позиция")));
        QCOMPARE(v.caption, QStringLiteral("Заявка ждёт исполнения"));
        QCOMPARE(v.methodText, QStringLiteral("Метод: Уровень · открыта 14:05 Ташкент"));
        QCOMPARE(v.stateLine.toString(), QStringLiteral("Трейлинг активен"));
        // A P&L age of 60 with no price age stays muted, so the warning above, with ages 30 and
        // 70, came from the price.
        p.pnlAge = 60;
        p.priceAge.reset();
        QCOMPARE(PositionCard::view(p).sourceTone, int(Tone::muted));
    }

    // The opening time follows the method only when it is known.
    void methodLine_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("openTk");
        QTest::addColumn<QString>("expected");
        // An invalid QVariant stands for a position whose opening time is unknown; the test then
        // leaves openTk unset.
        const QVariant none;
        const QVariant opened(QStringLiteral("05-01 14:20:09"));
        QTest::newRow("both") << "Уровень" << opened
                              << QStringLiteral("Метод: Уровень · открыта 14:20 Ташкент");
        QTest::newRow("method only") << "Уровень" << none << QStringLiteral("Метод: Уровень");
    }

    void methodLine() {
        QFETCH(QString, method);
        QFETCH(QVariant, openTk);
        QFETCH(QString, expected);
        Calc::Position p;
        p.method = method;
        if (openTk.isValid())
            p.openTk = openTk.toString();
        QCOMPARE(PositionCard::view(p).methodText, expected);
    }

    // Trailing takes precedence in the bar: with trailOn set, the level 2990 and its trigger are
    // held back and the stop is reported as locked. Switching trailOn off brings both back from
    // the same position.
    void barWhileTrailing() {
        Calc::Position p;
        p.beLevel = 2990;
        p.beTriggered = true;
        p.trailOn = true;
        auto bar = PositionCard::bar(p);
        QVERIFY(!bar.be);
        QVERIFY(!bar.beTriggered);
        QVERIFY(bar.stopLocked);
        p.trailOn = false;
        bar = PositionCard::bar(p);
        QCOMPARE(bar.be, std::optional<double>(2990.0));
        QVERIFY(bar.beTriggered);
    }

    void combinedTotal_data() {
        QTest::addColumn<QVariant>("gc");
        QTest::addColumn<QVariant>("mgc");
        QTest::addColumn<QVariant>("total");
        // A sum is rounded to cents, 0.125 + 0.25 = 0.375 giving 0.38, while a lone value passes
        // through as it is, so 1.005 stays 1.005.
        QTest::newRow("both") << QVariant(0.125) << QVariant(0.25) << QVariant(0.38);
        QTest::newRow("one unrounded") << QVariant(1.005) << QVariant() << QVariant(1.005);
        QTest::newRow("other one") << QVariant() << QVariant(-2.5) << QVariant(-2.5);
        QTest::newRow("none") << QVariant() << QVariant() << QVariant();
    }

    void combinedTotal() {
        QFETCH(QVariant, gc);
        QFETCH(QVariant, mgc);
        QFETCH(QVariant, total);
        const auto opt = [](const QVariant& v) {
            return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
        };
        const auto got = PositionCard::combinedTotal(opt(gc), opt(mgc));
        // Presence is compared first, so a missing total cannot pass for zero and the value is
        // read only when there is one.
        QCOMPARE(got.has_value(), total.isValid());
        if (got)
            QCOMPARE(*got, total.toDouble());
    }

    void combinedCards() {
        Calc::Position p;
        p.isLong = true;
        p.unreal = -12.5;
        // With one side missing there is no total, and the single card moves up to index 0.
        auto v = PositionCard::combined(std::nullopt, p);
        QVERIFY(!v.hasTotal);
        QCOMPARE(v.cards.size(), 1);
        const auto mgcCard = v.cards[0].value<PositionCard::CompactView>();
        QCOMPARE(mgcCard.inst, QStringLiteral("MGC"));
        QCOMPARE(mgcCard.dirTone, int(Tone::pos));
        QCOMPARE(mgcCard.pnlTone, int(Tone::neg));
        // Two positions always give a total line; without P&L on either side it shows dashes in
        // the primary tone rather than a zero.
        p.unreal.reset();
        v = PositionCard::combined(p, p);
        QVERIFY(v.hasTotal);
        QCOMPARE(v.totalText, QStringLiteral("—"));
        QCOMPARE(v.totalTone, int(Tone::primary));
        QCOMPARE(v.totalDetail, QStringLiteral("GC — · MGC —"));
        QCOMPARE(v.cards[0].value<PositionCard::CompactView>().inst, QStringLiteral("GC"));
        const auto gcCard = v.cards[0].value<PositionCard::CompactView>();
        QCOMPARE(gcCard.agoText, QStringLiteral("в сделке —"));
        QCOMPARE(gcCard.openText, QStringLiteral("открыть GC →"));
        QCOMPARE(gcCard.hint, QStringLiteral("Открыть вкладку GC"));
    }

    // All-time block.
};

// The views are plain values, so the test runs on a core application without a GUI.
QTEST_GUILESS_MAIN(TestPositionCard)
#include "tst_positioncard.moc"

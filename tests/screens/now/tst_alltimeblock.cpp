/*
 * Checks the values, tones and spoken sentences of the all-time block, each made by a separate
 * function from totals, risk or today's counts. Tables cover the usage tone and the curve card's
 * speech; the other tests fill a few fields and leave the rest unset. Much of what is pinned here
 * is the difference between a zero, which is a known amount, and a missing value, which reads as a
 * dash or as no data.
 */
#include "nowfixtures.h"
#include "screens/now/alltimeblock.h"

#include <QtTest>

using namespace NowFixtures;

class TestAllTimeBlock : public QObject {
    Q_OBJECT

private slots:
    // The bounds belong to the higher band: 60 is already warn and 85 already neg. Comparisons
    // with NaN are false, so it reaches neither band and stays pos, while a missing value is
    // muted.
    void usageTone_data() {
        QTest::addColumn<QVariant>("pct");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("missing") << QVariant() << Tone::muted;
        QTest::newRow("59.9") << QVariant(59.9) << Tone::pos;
        QTest::newRow("60") << QVariant(60.0) << Tone::warn;
        QTest::newRow("84.9") << QVariant(84.9) << Tone::warn;
        QTest::newRow("85") << QVariant(85.0) << Tone::neg;
        QTest::newRow("NaN") << QVariant(std::nan("")) << Tone::pos;
    }

    void usageTone() {
        QFETCH(QVariant, pct);
        QFETCH(Tone, tone);
        QCOMPARE(AllTimeBlock::usageTone(pct.isValid() ? std::optional<double>(pct.toDouble())
                                                       : std::nullopt),
                 tone);
    }

    // What was given back from the peak is read as an amount, never as a gain or a loss.
    void curveSpoken_data() {
        // An invalid QVariant stands for an unset drawdown. Zero is spoken as a word, but an unset
        // one adds nothing to the sentence. The first amount is the peak less the net: 5098.64 -
        // 4333.68 = 764.96.
        QTest::addColumn<QVariant>("drawdown");
        QTest::addColumn<QString>("heard");
        QTest::newRow("given back")
            << QVariant(764.96) << QStringLiteral(". Отдано 764,96 доллара");
        QTest::newRow("nothing") << QVariant(0.0) << QStringLiteral(". Отдано ноль");
        QTest::newRow("unknown") << QVariant() << QString();
    }

    void curveSpoken() {
        QFETCH(QVariant, drawdown);
        QFETCH(QString, heard);
        AllTime::Totals totals;
        totals.net = 4333.68;
        totals.peak = 5098.64;
        if (drawdown.isValid())
            totals.drawdown = drawdown.toDouble();
        QCOMPARE(AllTimeBlock::curveCard(totals, {}).spoken,
                 QStringLiteral("Кривая P&L всего. Итог прибыль 4333,68 доллара. Пик прибыль "
                                "5098,64 доллара") +
                     heard);
    }

    void dailyLimit() {
        Insights::Risk risk;
        risk.dailyUsed = 0;
        risk.dailyLimit = 500;
        // Sits just below the warn bound: the text rounds it to 60%, yet the tone stays pos
        // because it is chosen from the unrounded value.
        risk.dailyPct = 59.6;
        auto d = AllTimeBlock::dailyLimit(risk);
        QCOMPARE(d.usedText, "0" + nbsp + "$");
        QCOMPARE(d.detail, "из 500" + nbsp + "$ · 60%");
        QCOMPARE(d.tone, int(Tone::pos));
        // With nothing filled in, the used amount is read as 0 while the limit and the percentage
        // become dashes.
        d = AllTimeBlock::dailyLimit(Insights::Risk{});
        QVERIFY(!d.hasLimit);
        QCOMPARE(d.accessibility, "Дневной лимит: 0" + nbsp + "$ из —, —");
    }

    void tiles() {
        AllTime::Totals t;
        t.balance = 25340.6;
        t.winRate = 50;
        t.wins = 12;
        // 25340.6 is rounded to whole dollars, with a narrow no-break space between the thousands
        // and a no-break space before the sign.
        QCOMPARE(AllTimeBlock::balanceTile(t).value,
                 "25" + QString(QChar(0x202F)) + "341" + nbsp + "$");
        QCOMPARE(AllTimeBlock::winRateTile(t).valueTone, int(Tone::pos));
        t.winRate = 49.9;
        QCOMPARE(AllTimeBlock::winRateTile(t).valueTone, int(Tone::neg));
        t.winRate.reset();
        QCOMPARE(AllTimeBlock::winRateTile(t).valueTone, int(Tone::primary));
        // Wins are still 12 here, but with no other trade figures set they are not shown, and the
        // speech says there is no data.
        const auto trades = AllTimeBlock::tradesTile(t);
        QVERIFY(!trades.hasWins);
        QCOMPARE(trades.value, QStringLiteral("—"));
        QCOMPARE(trades.spoken, QStringLiteral("Сделки —. прибыльных нет данных. —"));
        const auto total = AllTimeBlock::totalTile(AllTime::Totals{});
        QCOMPARE(total.valueTone, int(Tone::primary));
        QCOMPARE(total.value, QStringLiteral("—"));
        QVERIFY(total.spoken.startsWith(QStringLiteral("P&L всего после комиссий: нет данных. ")));
        AllTime::TodayCounts today;
        // A known zero is neither gain nor loss, so it keeps the primary tone and is spoken as a
        // word.
        today.net = 0;
        const auto todayTile = AllTimeBlock::todayTile(today);
        QCOMPARE(todayTile.valueTone, int(Tone::primary));
        QVERIFY(todayTile.spoken.startsWith(QStringLiteral("Сегодня ноль. ")));
    }

    // The curve's geometry.
};

QTEST_GUILESS_MAIN(TestAllTimeBlock)
#include "tst_alltimeblock.moc"

#include "nowfixtures.h"
#include "screens/now/alltimeblock.h"
#include "ui/palette.h"

#include <QtTest>

using namespace NowFixtures;

class TestAllTimeBlock : public QObject {
    Q_OBJECT

private slots:
    void usageColor_data() {
        QTest::addColumn<QVariant>("pct");
        QTest::addColumn<QColor>("color");
        QTest::newRow("missing") << QVariant() << Palette::muted(gold);
        QTest::newRow("59.9") << QVariant(59.9) << Palette::positive(gold);
        QTest::newRow("60") << QVariant(60.0) << Palette::warning(gold);
        QTest::newRow("84.9") << QVariant(84.9) << Palette::warning(gold);
        QTest::newRow("85") << QVariant(85.0) << Palette::negative(gold);
        QTest::newRow("NaN") << QVariant(std::nan("")) << Palette::positive(gold);
    }

    void usageColor() {
        QFETCH(QVariant, pct);
        QFETCH(QColor, color);
        QCOMPARE(AllTimeBlock::usageColor(
                     pct.isValid() ? std::optional<double>(pct.toDouble()) : std::nullopt, gold),
                 color);
    }

    void dailyLimit() {
        Insights::Risk risk;
        risk.dailyUsed = 0;
        risk.dailyLimit = 500;
        risk.dailyPct = 59.6;
        auto d = AllTimeBlock::dailyLimit(risk, gold);
        QCOMPARE(d.usedText, "0" + nbsp + "$");
        QCOMPARE(d.detail, "из 500" + nbsp + "$ · 60%");
        QCOMPARE(d.color, Palette::positive(gold));
        d = AllTimeBlock::dailyLimit(Insights::Risk{}, gold);
        QVERIFY(!d.hasLimit);
        QCOMPARE(d.accessibility, "Дневной лимит: 0" + nbsp + "$ из —, —");
    }

    void tiles() {
        AllTime::Totals t;
        t.balance = 25340.6;
        t.winRate = 50;
        t.wins = 12;
        QCOMPARE(AllTimeBlock::balanceTile(t, gold).value,
                 "25" + QString(QChar(0x202F)) + "341" + nbsp + "$");
        QCOMPARE(AllTimeBlock::winRateTile(t, gold).valueColor, Palette::positive(gold));
        t.winRate = 49.9;
        QCOMPARE(AllTimeBlock::winRateTile(t, gold).valueColor, Palette::negative(gold));
        const auto trades = AllTimeBlock::tradesTile(t);
        QVERIFY(!trades.hasWins);
        QCOMPARE(trades.value, QStringLiteral("—"));
        QCOMPARE(trades.spoken, QStringLiteral("Сделки —. прибыльных нет данных. —"));
        const auto total = AllTimeBlock::totalTile(AllTime::Totals{}, gold);
        QCOMPARE(total.value, QStringLiteral("—"));
        QVERIFY(total.spoken.startsWith(QStringLiteral("P&L всего после комиссий: нет данных. ")));
        AllTime::TodayCounts today;
        today.net = 0;
        const auto todayTile = AllTimeBlock::todayTile(today, gold);
        QCOMPARE(todayTile.valueColor, Palette::textPrimary(gold));
        QVERIFY(todayTile.spoken.startsWith(QStringLiteral("Сегодня ноль. ")));
    }

    // The curve's geometry.
};

QTEST_GUILESS_MAIN(TestAllTimeBlock)
#include "tst_alltimeblock.moc"

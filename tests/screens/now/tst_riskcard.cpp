#include "nowfixtures.h"
#include "screens/now/riskcard.h"
#include "ui/palette.h"

#include <QtTest>

using namespace NowFixtures;

class TestRiskCard : public QObject {
    Q_OBJECT

private slots:
    void limitColor_data() {
        QTest::addColumn<QVariant>("pct");
        QTest::addColumn<QColor>("color");
        QTest::newRow("missing") << QVariant() << Palette::accent(gold);
        QTest::newRow("49.99") << QVariant(49.99) << Palette::accent(gold);
        QTest::newRow("50") << QVariant(50.0) << Palette::warning(gold);
        QTest::newRow("79.99") << QVariant(79.99) << Palette::warning(gold);
        QTest::newRow("80") << QVariant(80.0) << Palette::negative(gold);
    }

    void limitColor() {
        QFETCH(QVariant, pct);
        QFETCH(QColor, color);
        QCOMPARE(RiskCard::limitColor(pct.isValid() ? std::optional<double>(pct.toDouble())
                                                    : std::nullopt,
                                      Palette::accent(gold), gold),
                 color);
    }

    void riskTexts() {
        auto v = RiskCard::view(day("{}"), gold);
        QCOMPARE(v.daily.usedText + v.daily.limitText, "0.00" + nbsp + "$ / —");
        QCOMPARE(v.daily.subtitle, QStringLiteral("лимит не задан · день в плюсе"));
        QCOMPARE(v.drawdown.subtitle, QStringLiteral("—"));
        QCOMPARE(v.maxText, QStringLiteral(" / 5"));
        QCOMPARE(v.pillText, QStringLiteral("Блокировки нет"));
        v = RiskCard::view(
            day(R"({"stats": {"net": -300, "locked": true, "consecutiveLosses": 7}, "limits": {"dailyLoss": 500, "dailyLossPct": 3, "peakDrawdownPct": 4}})"),
            gold);
        QCOMPARE(v.daily.usedText + v.daily.limitText, "300.00" + nbsp + "$ / 500.00" + nbsp + "$");
        QCOMPARE(v.daily.meterColor, Palette::warning(gold));
        QCOMPARE(v.daily.subtitle, QStringLiteral("3% баланса старта дня"));
        QCOMPARE(v.drawdown.subtitle, QStringLiteral("— · лимит 4.0% баланса"));
        QCOMPARE(v.pillText, QStringLiteral("Блокировка"));
        QVERIFY(!v.lockReason.isValid());
        QCOMPARE(v.streakText + v.maxText, QStringLiteral("7 / 5"));
        QVERIFY(!RiskCard::dayInPlus(day(R"({"stats": {"net": -0.01}})")));
    }

    // Next sessions.
};

QTEST_GUILESS_MAIN(TestRiskCard)
#include "tst_riskcard.moc"

/*
 * Checks how RiskCard turns a day's statistics and limits into meter tones, subtitles, the lock
 * pill and the loss streak. The tone thresholds are tested alone through a table, then whole cards
 * are built from small JSON days, first an empty one and then one with losses and a lock.
 */
#include "nowfixtures.h"
#include "screens/now/riskcard.h"

#include <QtTest>

using namespace NowFixtures;

class TestRiskCard : public QObject {
    Q_OBJECT

private slots:
    // Both thresholds are inclusive: 50 already warns and 80 is already negative, while 49.99 and
    // 79.99 keep the tone below.
    void limitTone_data() {
        QTest::addColumn<QVariant>("pct");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("missing") << QVariant() << Tone::accent;
        QTest::newRow("49.99") << QVariant(49.99) << Tone::accent;
        QTest::newRow("50") << QVariant(50.0) << Tone::warn;
        QTest::newRow("79.99") << QVariant(79.99) << Tone::warn;
        QTest::newRow("80") << QVariant(80.0) << Tone::neg;
        // Comparisons with NaN are false, so it must end at the base tone like a missing value.
        QTest::newRow("NaN") << QVariant(std::nan("")) << Tone::accent;
    }

    void limitTone() {
        QFETCH(QVariant, pct);
        QFETCH(Tone, tone);
        // The second argument is the tone to use below 50.
        QCOMPARE(RiskCard::limitTone(pct.isValid() ? std::optional<double>(pct.toDouble())
                                                   : std::nullopt,
                                     Tone::accent),
                 tone);
    }

    void riskTexts() {
        // An empty day counts as in plus with a net of zero, so the daily meter is positive while
        // the drawdown meter keeps its accent tone.
        auto v = RiskCard::view(day("{}"));
        QCOMPARE(v.daily.usedText + v.daily.limitText, "0.00" + nbsp + "$ / —");
        QCOMPARE(v.daily.meterTone, int(Tone::pos));
        QCOMPARE(v.drawdown.meterTone, int(Tone::accent));
        QCOMPARE(v.daily.subtitle, QStringLiteral("лимит не задан · день в плюсе"));
        QCOMPARE(v.drawdown.subtitle, QStringLiteral("—"));
        QCOMPARE(v.maxText, QStringLiteral(" / 5"));
        QCOMPARE(v.pillText, QStringLiteral("Блокировки нет"));
        // A loss of 300 against a limit of 500 is 60%, which falls in the warning band.
        v = RiskCard::view(day(
            R"({"stats": {"net": -300, "locked": true, "consecutiveLosses": 7}, "limits": {"dailyLoss": 500, "dailyLossPct": 3, "peakDrawdownPct": 4}})"));
        QCOMPARE(v.daily.usedText + v.daily.limitText, "300.00" + nbsp + "$ / 500.00" + nbsp + "$");
        QCOMPARE(v.daily.meterTone, int(Tone::warn));
        QCOMPARE(v.daily.subtitle, QStringLiteral("3% баланса старта дня"));
        QCOMPARE(v.drawdown.subtitle, QStringLiteral("— · лимит 4.0% баланса"));
        QCOMPARE(v.pillText, QStringLiteral("Блокировка"));
        // A lock without a stated reason still shows the pill but leaves the reason line out. The
        // streak is not capped at the maximum, so 7 / 5 is a valid text.
        QVERIFY(!v.lockReason.isValid());
        QCOMPARE(v.streakText + v.maxText, QStringLiteral("7 / 5"));
        QVERIFY(!RiskCard::dayInPlus(day(R"({"stats": {"net": -0.01}})")));
    }

    // Next sessions.
};

QTEST_GUILESS_MAIN(TestRiskCard)
#include "tst_riskcard.moc"

/*
 * Checks the status card's tone, icon and texts, and the chips for the bot, the reconciliation and
 * the market phase. A table pairs the bot's health with a flat-market state, and the other tests
 * parse small JSON days to see how false, missing and present fields are shown. All results are
 * compared as plain values.
 */
#include "nowfixtures.h"
#include "screens/now/statuscards.h"
#include "ui/palette.h"

#include <QtTest>

using namespace NowFixtures;

class TestStatusCards : public QObject {
    Q_OBJECT

private slots:
    void statusToneAndIcon_data() {
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("phase"); // 0 weekend, 1 closed, 2 outside, 3 waiting
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("icon");
        using H = Insights::Health;
        // For a running bot the phase picks both tone and icon, so waiting and being outside the
        // trading window look different.
        QTest::newRow("running waiting")
            << int(H::running) << 3 << int(Tone::pos) << "waveform.path.ecg";
        QTest::newRow("running outside") << int(H::running) << 2 << int(Tone::info) << "clock.fill";
        QTest::newRow("stale") << int(H::stale) << 3 << int(Tone::warn)
                               << "exclamationmark.triangle.fill";
        // Trouble with the bot outranks the market's state: even on a weekend a stopped bot shows
        // the warning triangle, not the moon.
        QTest::newRow("stopped") << int(H::stopped) << 0 << int(Tone::neg)
                                 << "exclamationmark.triangle.fill";
        QTest::newRow("no data") << int(H::noData) << 2 << int(Tone::neg)
                                 << "exclamationmark.triangle.fill";
        // Once health is marketClosed the phase decides again: weekend, break and outside each
        // have their own tone and icon.
        QTest::newRow("weekend") << int(H::marketClosed) << 0 << int(Tone::be) << "moon.zzz.fill";
        QTest::newRow("CME break")
            << int(H::marketClosed) << 1 << int(Tone::gold) << "cup.and.saucer.fill";
        QTest::newRow("closed, outside")
            << int(H::marketClosed) << 2 << int(Tone::mute) << "clock.fill";
    }

    void statusToneAndIcon() {
        QFETCH(int, health);
        QFETCH(int, phase);
        QFETCH(int, tone);
        QFETCH(QString, icon);
        // The table's number becomes the matching FlatState here. The first field of Closed tells
        // a weekend (true) from a break (false), and any number other than 0, 1 or 2 means
        // waiting.
        const FlatState flat = phase == 0   ? FlatState{FlatState::Closed{true, {}, {}}}
                               : phase == 1 ? FlatState{FlatState::Closed{false, {}, {}}}
                               : phase == 2 ? FlatState{FlatState::Outside{}}
                                            : FlatState{FlatState::Waiting{}};
        QCOMPARE(int(StatusCards::statusTone(Insights::Health(health), flat)), tone);
        QCOMPARE(StatusCards::statusIcon(Insights::Health(health), flat), icon);
    }

    void marketChips() {
        // A failed reconciliation only warns, while a stopped ATAS is negative.
        const DashboardData d = day(R"({"atasRunning": false, "recon": {"ok": false}})");
        const auto chips = StatusCards::marketChips(d, QStringLiteral("Лондон · не торгует"));
        QCOMPARE(chips.size(), std::size_t(3));
        QCOMPARE(chips[0].text, QStringLiteral("ATAS ✗"));
        QCOMPARE(chips[0].tone, int(Tone::neg));
        QCOMPARE(chips[1].text, QStringLiteral("Сверка ✗"));
        QCOMPARE(chips[1].tone, int(Tone::warn));
        // The short text keeps what follows the " · " separator, dropping the session's name.
        QCOMPARE(chips[2].shortText, QStringLiteral("не торгует"));
        QCOMPARE(chips[2].icon, QStringLiteral("clock.fill"));
        // Missing fields are not read as false: an empty day without a phase gives no chips,
        // rather than two crossed ones.
        QVERIFY(StatusCards::marketChips(day("{}"), std::nullopt).empty());
        QCOMPARE(StatusCards::phaseIcon("Рынок закрыт"), QStringLiteral("moon.zzz.fill"));
        QCOMPARE(StatusCards::phaseIcon("Перерыв"), QStringLiteral("cup.and.saucer.fill"));
        // A phase that is neither closed nor a break gets the globe.
        QCOMPARE(StatusCards::phaseIcon("Азия"), QStringLiteral("globe"));
    }

    void offlineStatusCard() {
        const DashboardData d =
            day(R"({"lastHbTk": "2025-01-03 14:05:09", "guard": {"state": "ok"}})");
        // Offline, the title moves to the past tense and the tone is mute, whatever the guard
        // says. The last pulse is printed as its clock time, without the date or an age.
        const auto v = StatusCards::statusCard(d, true, std::nullopt, utc("2024-05-01T10:00:00"));
        QCOMPARE(v.title, QStringLiteral("Бот работал"));
        QCOMPARE(v.subtitle, QStringLiteral("Торговля разрешена · последний пульс 14:05:09"));
        QCOMPARE(v.icon, QStringLiteral("wifi.slash"));
        QCOMPARE(v.tone, int(Tone::mute));
        // Guard state and pulse are missing separately, so each leaves its own dash and the
        // sentence keeps its shape.
        const auto noBeat =
            StatusCards::statusCard(day("{}"), true, std::nullopt, utc("2024-05-01T10:00:00"));
        QCOMPARE(noBeat.subtitle, QStringLiteral("Торговля — · последний пульс —"));
    }

    // Position cards.
};

QTEST_GUILESS_MAIN(TestStatusCards)
#include "tst_statuscards.moc"

/*
 * Checks the texts, tones and geometry worked out for a waiting price and for the last trade,
 * without drawing anything. Most cases start from a state built by one helper: which prices it
 * holds decides the form, and the form decides which of two builders returns a value. Tones are
 * turned into colours of a single theme before comparing. The mini track is tested apart, as
 * positions scaled by a measured width.
 */
#include "ui/lasttradeline.h"
#include "ui/palette.h"
#include "ui/tone.h"
#include "ui/waitpriceline.h"

#include <QtTest>

#include <clocale>
#include <limits>

namespace {

constexpr ThemeID kTheme = ThemeID::day;
// The narrow no-break space that separates thousands. These characters are given by code point
// because in the source they would look like an ordinary space or hyphen.
const QString kThin = QString(QChar(0x202F));
// The true minus sign, not the ASCII hyphen: negative prices and losses are expected to use it.
const QString kMinus = QString(QChar(0x2212));
// Stands between an amount and its currency sign, so the two cannot be split across lines.
const QString kNbsp = QString(QChar(0x00A0));

// Builds a state from the parts the tests vary; {} for a price means there is none. The distance
// is passed in and not worked out from the prices, so a test can pair any distance with any
// prices.
WaitLevel::State state(std::optional<double> wait, std::optional<double> now, bool stale,
                       std::optional<double> delta = std::nullopt, bool line = true) {
    WaitLevel::State s;
    s.title = QStringLiteral("Заявка ждёт исполнения");
    s.wait = wait;
    s.now = now;
    s.stale = stale;
    s.delta = delta;
    // Without this the line keeps its initial value, which is the case form() has to hide.
    if (line)
        s.line = QStringLiteral("Ждём 2345.0");
    return s;
}

} // namespace

class TestWaitPriceLine : public QObject {
    Q_OBJECT

private slots:
    void form_data() {
        using Form = WaitPriceLine::Form;
        QTest::addColumn<WaitLevel::State>("state");
        QTest::addColumn<Form>("form");
        // The line text is required: without it even two prices and a distance stay hidden. The
        // next row is the opposite case, a line with no price to show.
        QTest::newRow("no line, both prices")
            << state(2345.0, 2340.0, false, 5.0, false) << Form::hidden;
        QTest::newRow("line, no prices") << state({}, {}, true) << Form::hidden;
        QTest::newRow("only now") << state({}, 2345.6, true) << Form::nowOnly;
        QTest::newRow("only wait") << state(2345.0, {}, true) << Form::waitOnly;
        QTest::newRow("both") << state(2345.0, 2340.0, false, 5.0) << Form::full;
    }

    void form() {
        QFETCH(WaitLevel::State, state);
        QFETCH(WaitPriceLine::Form, form);
        QCOMPARE(WaitPriceLine::form(state), form);
        // Ties the builders to the form: singleRow answers for exactly one price, full for both,
        // and a hidden state gets nothing from either.
        QCOMPARE(WaitPriceLine::singleRow(state).has_value(),
                 form == WaitPriceLine::Form::nowOnly || form == WaitPriceLine::Form::waitOnly);
        QCOMPARE(WaitPriceLine::full(state).has_value(), form == WaitPriceLine::Form::full);
    }

    void singleRow_data() {
        QTest::addColumn<WaitLevel::State>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("note");
        // Staleness concerns the current price only: it mutes the row and adds the note. A waiting
        // price on its own keeps the secondary colour and no note even when the state is stale, as
        // the last row shows.
        QTest::newRow("stale now") << state({}, 2345.6, true)
                                   << QStringLiteral("Сейчас 2") + kThin + QStringLiteral("345.6")
                                   << Palette::muted(kTheme) << true;
        QTest::newRow("fresh now") << state({}, 2345.6, false)
                                   << QStringLiteral("Сейчас 2") + kThin + QStringLiteral("345.6")
                                   << Palette::textSecondary(kTheme) << false;
        // 2301.25 has an exact binary value, so it is a true tie at one decimal. It goes to the
        // even digit and gives 301.2, not 301.3.
        QTest::newRow("wait, never the note")
            << state(2301.25, {}, true)
            << QStringLiteral("Ждём 2") + kThin + QStringLiteral("301.2")
            << Palette::textSecondary(kTheme) << false;
    }

    void singleRow() {
        QFETCH(WaitLevel::State, state);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(bool, note);
        const auto row = WaitPriceLine::singleRow(state);
        // Leaves the slot if there is no row, which has to happen before row is dereferenced
        // below.
        QVERIFY(row);
        QCOMPARE(row->text, text);
        QCOMPARE(toneColor(row->tone, kTheme), color);
        QCOMPARE(row->staleNote, note);
    }

    void priceText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 12345.67
                                 << QStringLiteral("12") + kThin + QStringLiteral("345.7");
        QTest::newRow("negative") << -1234.56
                                  << kMinus + QStringLiteral("1") + kThin + QStringLiteral("234.6");
        // Rounds to zero but still prints a number; the dash is kept for values that are not
        // finite.
        QTest::newRow("small") << 0.04 << QStringLiteral("0.0");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QStringLiteral("—");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("—");
    }

    void priceText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(WaitPriceLine::priceText(value), text);
        const char* before = std::setlocale(LC_ALL, nullptr);
        // Copied at once, because the text setlocale returns may be overwritten by the next call
        // to it.
        const QByteArray saved = before ? QByteArray(before) : QByteArray("C");
        // Null means the Russian locale is not installed, and the second comparison is skipped.
        // Where it is, its decimal comma must not reach the text.
        if (std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
            QCOMPARE(WaitPriceLine::priceText(value), text);
            std::setlocale(LC_ALL, saved.constData());
        }
    }

    // The size of the distance picks the tone, whatever its sign: 3 and -3 are both near, 10 is
    // still gold, 10.1 already muted. With no distance the tone is empty and the chip falls back
    // to muted.
    void fullForm_data() {
        using Tone = WaitLevel::DeltaTone;
        QTest::addColumn<std::optional<double>>("delta");
        QTest::addColumn<std::optional<Tone>>("tone");
        QTest::addColumn<QColor>("chipColor");
        QTest::newRow("3 is near") << std::optional<double>(3.0) << std::optional<Tone>(Tone::near)
                                   << Palette::positive(kTheme);
        QTest::newRow("-3 is near") << std::optional<double>(-3.0)
                                    << std::optional<Tone>(Tone::near) << Palette::positive(kTheme);
        QTest::newRow("10 is gold") << std::optional<double>(10.0)
                                    << std::optional<Tone>(Tone::gold) << Palette::accent(kTheme);
        QTest::newRow("10.1 is muted")
            << std::optional<double>(10.1) << std::optional<Tone>(Tone::muted)
            << Palette::muted(kTheme);
        QTest::newRow("no distance")
            << std::optional<double>() << std::optional<Tone>() << Palette::muted(kTheme);
    }

    void fullForm() {
        QFETCH(std::optional<double>, delta);
        QFETCH(std::optional<WaitLevel::DeltaTone>, tone);
        QFETCH(QColor, chipColor);
        // The prices lie 4.5 apart in every row while the tone follows the delta given, so full()
        // must use the state's distance and not subtract for itself.
        const auto f = WaitPriceLine::full(state(2345.0, 2340.5, false, delta));
        QVERIFY(f);
        QCOMPARE(f->tone, tone);
        QCOMPARE(toneColor(f->chipTone, kTheme), chipColor);
        QCOMPARE(f->chip.has_value(), delta.has_value());
        if (delta)
            QCOMPARE(*f->chip, WaitLevel::deltaChip(*delta));
        // The values stay whether or not there is a distance.
        QCOMPARE(f->waitText, QStringLiteral("2") + kThin + QStringLiteral("345.0"));
        QCOMPARE(f->nowText, QStringLiteral("2") + kThin + QStringLiteral("340.5"));
        QCOMPARE(toneColor(f->nowTone, kTheme), Palette::textPrimary(kTheme));
        QVERIFY(!f->staleNote);
    }

    void staleFullForm() {
        // No distance is passed here, which shows that the note and the muted current price depend
        // on the stale flag alone.
        const auto f = WaitPriceLine::full(state(2345.0, 2340.5, true));
        QVERIFY(f);
        QCOMPARE(toneColor(f->nowTone, kTheme), Palette::muted(kTheme));
        QVERIFY(f->staleNote);
    }

    void miniTrack() {
        WaitMiniTrack track;
        // The width assumed before any measurement. A width of 0 is refused, while 200 is accepted
        // and becomes the scale for the geometry below.
        QCOMPARE(track.barWidth(), 300.0);
        QVERIFY(!track.measure(0));
        QVERIFY(track.measure(200));

        const WaitLevel::Track t = WaitLevel::track(2345.0, 2340.0);
        const auto fresh =
            track.geometry(2345.0, 2340.0, WaitLevel::DeltaTone::gold, false, kTheme);
        // Positions are fractions of the track. The span starts at the smaller one, so it does not
        // matter whether the price is above or below the level.
        QCOMPARE(fresh.spanX, std::min(t.waitPosition, t.nowPosition) * 200);
        QCOMPARE(fresh.spanWidth, std::abs(t.waitPosition - t.nowPosition) * 200);
        // Left edges, set back from the scaled position by 1 for the tick and 4 for the dot.
        QCOMPARE(fresh.tickX, t.waitPosition * 200 - 1);
        QCOMPARE(fresh.dotX, t.nowPosition * 200 - 4);
        QCOMPARE(fresh.dotColor, Palette::textPrimary(kTheme));
        QColor gold = Palette::accent(kTheme);
        // rgb() leaves alpha out, so the span's transparency is checked separately, with some room
        // for rounding.
        QCOMPARE(fresh.spanColor.rgb(), gold.rgb());
        QVERIFY(qAbs(fresh.spanColor.alphaF() - 0.38) < 0.01);

        // Stale: the span dims and the dot turns muted; the level tick stays where it was.
        const auto stale = track.geometry(2345.0, 2340.0, std::nullopt, true, kTheme);
        QVERIFY(qAbs(stale.spanColor.alphaF() - 0.22) < 0.01);
        QCOMPARE(stale.spanColor.rgb(), Palette::muted(kTheme).rgb());
        QCOMPARE(stale.dotColor, Palette::muted(kTheme));
        QCOMPARE(stale.tickX, fresh.tickX);

        // Level and price together: the span keeps 2 points.
        const auto same = track.geometry(2345.0, 2345.0, WaitLevel::DeltaTone::near, false, kTheme);
        // Equal prices would give a width of 0 and the span would vanish, so the width has a lower
        // limit.
        QCOMPARE(same.spanWidth, 2.0);
    }

    // Money has two decimals where prices have one. A gain carries a plus and the pos tone, a loss
    // the true minus and neg. Zero has no sign and stays primary, as do missing and infinite
    // amounts, which show a dash.
    void lastTradeMoney_data() {
        QTest::addColumn<std::optional<double>>("net");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("no net") << std::optional<double>() << QStringLiteral("—") << Tone::primary;
        QTest::newRow("infinite") << std::optional<double>(std::numeric_limits<double>::infinity())
                                  << QStringLiteral("—") << Tone::primary;
        QTest::newRow("whole profit")
            << std::optional<double>(12.0) << QStringLiteral("+12.00") + kNbsp + QStringLiteral("$")
            << Tone::pos;
        QTest::newRow("loss") << std::optional<double>(-35.5)
                              << kMinus + QStringLiteral("35.50") + kNbsp + QStringLiteral("$")
                              << Tone::neg;
        QTest::newRow("zero") << std::optional<double>(0.0)
                              << QStringLiteral("0.00") + kNbsp + QStringLiteral("$")
                              << Tone::primary;
        QTest::newRow("grouped") << std::optional<double>(1234.5)
                                 << QStringLiteral("+1") + kThin + QStringLiteral("234.50") +
                                        kNbsp + QStringLiteral("$")
                                 << Tone::pos;
    }

    void lastTradeMoney() {
        QFETCH(std::optional<double>, net);
        QFETCH(QString, text);
        QFETCH(Tone, tone);
        Insights::DayTrade trade;
        // Text and tone are both taken from net; the rest of the trade stays as constructed.
        trade.trade.net = net;
        QCOMPARE(LastTradeLine::moneyText(trade), text);
        QCOMPARE(LastTradeLine::moneyTone(trade), tone);
    }

    void lastTradeDescription() {
        Insights::DayTrade trade;
        trade.trade.dir = QStringLiteral("LONG");
        // Only hours and minutes reach the sentence: 14:05:31 becomes 14:05, and the date is left
        // out. The closing words come from the kind, here tp.
        trade.trade.closeTk = QStringLiteral("2026-12-14 14:05:31");
        trade.kind = CloseKind::tp;
        QCOMPARE(LastTradeLine::description(trade),
                 QStringLiteral("Последняя: LONG, закрыта 14:05 по цели"));
    }
};

QTEST_GUILESS_MAIN(TestWaitPriceLine)
#include "tst_waitpriceline.moc"

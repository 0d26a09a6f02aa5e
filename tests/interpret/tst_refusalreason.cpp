/*
 * Checks how English refusal texts of trading signals become short Russian reasons, and how a
 * price is recovered for a signal from its own fields, its texts or a feed line with the same
 * index. Two tables cover single texts row by row. The tests of whole signals instead change one
 * Signal step by step, so each comparison depends on what the lines before it left in place, and
 * their order matters.
 */
#include "interpret/refusalreason.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Fills just the index and the message, the two fields these tests rely on; msg must be UTF-8.
FeedItem line(qint64 idx, const char* msg) {
    FeedItem item;
    item.idx = idx;
    item.msg = QString::fromUtf8(msg);
    return item;
}

} // namespace

class TestRefusalReason : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void translateText_data();
    void translateText();
    void reasonCandidates();
    void priceFromReason_data();
    void priceFromReason();
    void signalPrice();
};

// QtTest calls this once before the other slots. The Russian locale uses a decimal comma, so code
// that read "2345.6" through the default locale would fail here instead of only on a user's
// machine.
void TestRefusalReason::initTestCase() {
    // Prices inside the texts must not be read through the user's locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// Cooldowns turn into minutes only when they are a nonzero multiple of 60: 120 gives 2 мин and 60
// gives 1 мин, while 90 and 0 stay in seconds. A number too large for 64 bits is expected to come
// out as 0.
void TestRefusalReason::translateText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("russian");

    // The "skip:" marker is dropped in any case, even before unknown text, which is otherwise only
    // trimmed. "NOT sent:" goes only when the rest is recognised, so "NOT sent: real account"
    // stays whole. Text that already holds Cyrillic is not translated, though the marker and the
    // trend-filter remark are still removed.
    const struct {
        const char* name;
        // Several inputs contain another pattern's text, so the order of matching counts:
        // "trend-away SHORT zone: no trend signal (flat)" must be caught as a zone refusal before
        // the plain "no trend signal" rule sees it.
        const char* text;
        // Expected texts use the typographic signs ≤, ≥ and − (a true minus, not a hyphen), so "<=
        // -500" becomes "≤ −500". Editing them with ASCII look-alikes breaks the comparison.
        const char* russian;
    } rows[] = {
        {"cooldown minutes", "skip: cooldown 120 s after exit", "пауза 2 мин после выхода"},
        {"cooldown seconds", "skip: cooldown 90 s after exit", "пауза 90 с после выхода"},
        {"cooldown one minute", "cooldown 60 s after exit", "пауза 1 мин после выхода"},
        {"cooldown zero", "cooldown 0 s after exit", "пауза 0 с после выхода"},
        {"cooldown beyond 64 bits", "cooldown 99999999999999999999 s after exit",
         "пауза 0 с после выхода"},
        {"marker and pattern ignore case", "SKIP: News Pause ±15/30 MIN",
         "пауза новостей ±15/30 мин"},
        {"session name translated", "session London closed", "сессия Лондон закрыта"},
        {"session name compared with case", "session london closed", "сессия london закрыта"},
        {"session NY", "session NY closed", "сессия Нью-Йорк закрыта"},
        {"day locked by loss", "day locked: daily loss 512.5 <= -500",
         "день заблокирован: дневной убыток 512.5 ≤ −500"},
        {"day locked by drawdown", "day locked: drawdown from day peak 700 >= 600",
         "день заблокирован: просадка от пика дня 700 ≥ 600"},
        {"day locked other", "day locked: manual", "день заблокирован: manual"},
        {"losing streak", "3 consecutive losing trades >= 3", "3 убыточных сделок подряд ≥ 3"},
        {"losses today", "4 losing trades today >= 4", "4 убытков за день ≥ 4"},
        {"structure stop", "structure stop 45 ticks > max 40",
         "структурный стоп 45 тиков больше максимума 40"},
        {"target ticks", "target 12.5 ticks < 1.5R", "цель 12.5 тиков меньше минимума 1.5R"},
        {"contract risk", "1 contract x 50 ticks risk > 400.5 $",
         "риск 1 контракта на 50 тиков больше лимита 400.5 $"},
        {"trend target", "trend target 1.2R < min 1.5R", "цель тренда 1.2R меньше минимума 1.5R"},
        {"atr stop", "ATR stop 4.5 pts (45t) x 1 contract = 450 $ > max risk 400 $",
         "стоп ATR 4.5 пт (45т) на 1 контракт = 450 $ больше лимита риска 400 $"},
        {"expired plain", "Signal EXPIRED", "истекло время ожидания подтверждения"},
        {"expired with seconds and filter", "expired: no confirmation in 30s (trend-filter)",
         "истекло время ожидания подтверждения (30 с), тренд-фильтр не подтвердил вход"},
        {"no confirmation without expired stays", "no confirmation in 30 s",
         "no confirmation in 30 s"},
        {"moved away", "price moved > 8 ticks", "цена ушла от триггера более чем на 8 тиков"},
        {"guard trading disabled", "NOT sent: TradingEnabled=false",
         "торговля выключена (только журнал)"},
        {"guard max position after marker", "NOT sent: max position 1", "превышен лимит позиции"},
        {"guard max position", "max position 1", "превышен лимит позиции"},
        {"guard real account", "NOT sent: account REAL-123", "реальный счёт — отказ защиты"},
        {"guard real only in capitals", "NOT sent: real account", "NOT sent: real account"},
        {"guard not demo", "NOT sent: account not positively marked demo",
         "счёт не отмечен как демо"},
        {"guard no account", "no account selected", "счёт не выбран"},
        {"guard instrument", "NOT sent: not GC/MGC", "инструмент не GC/MGC"},
        {"order rejected", "Order Rejected by broker", "заявка отклонена ATAS/брокером"},
        {"order rejected must begin", "broker: order rejected", "broker: order rejected"},
        {"trend-away day cap", "trend-away LONG zone: day cap 2 trend-away trades reached",
         "зона тренд-авэй LONG: дневной лимит 2 сделок"},
        {"trend-away ema long", "trend-away LONG zone: EMA9 < EMA21",
         "зона тренд-авэй LONG: EMA9 < EMA21 (для LONG нужен восходящий тренд)"},
        {"trend-away ema short", "trend-away SHORT zone: EMA9 > EMA21",
         "зона тренд-авэй SHORT: EMA9 > EMA21 (для SHORT нужен нисходящий тренд)"},
        {"trend-away no signal before plain", "trend-away SHORT zone: no trend signal (flat)",
         "зона тренд-авэй SHORT: нет трендового сигнала (flat)"},
        {"trend-away held", "trend-away LONG held 3/5 checks",
         "тренд-авэй LONG удержан 3/5 проверок"},
        {"trend held", "trend SHORT held 2/4 checks", "тренд SHORT удержан 2/4 проверок"},
        {"no trend signal", "no trend signal (flat)", "нет трендового сигнала (flat)"},
        {"russian remark removed", "вход отменён (тренд-фильтр не подтвердил вход)",
         "вход отменён"},
        {"russian bare remark removed", "тренд-фильтр не подтвердил вход\t", ""},
        {"russian unchanged", "skip:  вход по уровню 2650", "вход по уровню 2650"},
        {"russian never translated", "cooldown 120 s after exit (пауза)",
         "cooldown 120 s after exit (пауза)"},
        {"unknown keeps words", "  skip: something odd happened \n", "something odd happened"},
        {"marker alone", "skip:", ""},
    };
    // The literals hold ±, ≥ and Cyrillic, so they are decoded as UTF-8.
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.text) << QString::fromUtf8(r.russian);
}

void TestRefusalReason::translateText() {
    QFETCH(QString, text);
    QFETCH(QString, russian);
    QCOMPARE(translateReasonText(text), russian);
}

void TestRefusalReason::reasonCandidates() {
    // Index 8 occurs twice to show that the first matching line wins. The line with index 7 would
    // expose a lookup that ignores the index.
    const std::vector<FeedItem> feed = {
        line(7, "cooldown 90 s after exit"),
        line(8, "session Asia closed"),
        line(8, "ignored: a later line of the same index"),
    };
    Signal s;
    s.idx = 8;
    // Whitespace alone counts as no text, so it does not block the next candidate.
    s.raw = QStringLiteral("  \n");
    s.reason = QStringLiteral("max position 1");
    // A blank raw text gives way to the feed line of the same index, then to the reason.
    QCOMPARE(translateReason(s, feed),
             std::optional<QString>(QStringLiteral("сессия Азия закрыта")));
    // No feed line has index 9, so the search falls through to the reason, just as it does below
    // with no feed at all.
    s.idx = 9;
    QCOMPARE(translateReason(s, feed),
             std::optional<QString>(QStringLiteral("превышен лимит позиции")));
    QCOMPARE(translateReason(s, std::nullopt),
             std::optional<QString>(QStringLiteral("превышен лимит позиции")));
    // A filled raw text comes first, although the reason is still set.
    s.raw = QStringLiteral("skip: cooldown 120 s after exit");
    QCOMPARE(translateReason(s, feed),
             std::optional<QString>(QStringLiteral("пауза 2 мин после выхода")));
    // With raw and reason blank and no line for index 9, the result is an empty optional, not an
    // empty string.
    s.raw = QStringLiteral(" ");
    s.reason = QStringLiteral("\t");
    QCOMPARE(translateReason(s, feed), std::optional<QString>());
}

void TestRefusalReason::priceFromReason_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<double>>("price");

    // Rows must be streamed with exactly the column's type, so the literal is wrapped in an
    // optional here.
    const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    QTest::newRow("absent") << std::optional<QString>() << std::optional<double>();
    QTest::newRow("empty") << text("") << std::optional<double>();
    QTest::newRow("level") << text("near @VAH 2345.6") << std::optional<double>(2345.6);
    // Any word after @ is accepted, lower case and underscore included, and a trailing dot still
    // reads as 2301.
    QTest::newRow("any level word") << text("long @vwap_up 2301.") << std::optional<double>(2301);
    // "1.2.3" is taken as the level's number and fails to parse. The search stops there and does
    // not fall back to the valid 2300 of the entry pattern.
    QTest::newRow("first pattern decides")
        << text("@VAH 1.2.3 entry LONG 1 @ 2300") << std::optional<double>();
    QTest::newRow("entry") << text("entry LONG 1 @ 2301.25") << std::optional<double>(2301.25);
    QTest::newRow("entry negative") << text("entry SHORT 2 @ -5") << std::optional<double>();
    // The minus belongs to the captured number, which then fails to parse; it must not be cut down
    // to 23.
    QTest::newRow("entry sign inside") << text("entry SHORT 2 @ 23-5") << std::optional<double>();
    // A price must be above zero, so a cleanly parsed 0.0 still gives nothing.
    QTest::newRow("zero") << text("@POC 0.0") << std::optional<double>();
    QTest::newRow("nothing") << text("cooldown 90 s after exit") << std::optional<double>();
}

void TestRefusalReason::priceFromReason() {
    QFETCH(std::optional<QString>, text);
    QFETCH(std::optional<double>, price);
    // The :: is needed because the slot of the same name hides the free function. Optionals are
    // compared with ==, so the match is exact and not the fuzzy one QCOMPARE applies to plain
    // doubles.
    QCOMPARE(::priceFromReason(text), price);
}

void TestRefusalReason::signalPrice() {
    const std::vector<FeedItem> feed = {
        line(3, "trigger @VAL 2290.5"),
    };
    Signal s;
    s.idx = 3;
    // Level and entry differ so that the result shows which was used; the level is preferred.
    s.levelPx = 2660;
    s.entry = 2650;
    QCOMPARE(::signalPrice(s, feed), std::optional<double>(2660));
    // A test for "greater than zero" alone would let infinity through, and one that rejects only
    // "zero or less" would let NaN through. Each bad level must give way to the entry.
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        s.levelPx = bad;
        QCOMPARE(::signalPrice(s, feed), std::optional<double>(2650));
    }
    // levelPx still holds infinity from the last pass of the loop, so without an entry only the
    // texts are left.
    s.entry.reset();
    s.raw = QStringLiteral("no price here");
    // A raw text without a price does not end the search. The reason is used before the feed's
    // 2290.5, whereas translateReason asks the feed before the reason.
    s.reason = QStringLiteral("entry LONG 1 @ 2301.25");
    QCOMPARE(::signalPrice(s, feed), std::optional<double>(2301.25));
    // Only now is the feed line with index 3 reached.
    s.reason.reset();
    QCOMPARE(::signalPrice(s, feed), std::optional<double>(2290.5));
    // With the feed gone as well, no source is left and the result is empty.
    QCOMPARE(::signalPrice(s, std::nullopt), std::optional<double>());
}

QTEST_APPLESS_MAIN(TestRefusalReason)
#include "tst_refusalreason.moc"

/*
 * Turns the bot's English text about a refused signal into one Russian phrase and finds a price
 * for that signal. translateReason() picks the text, translateReasonText() removes the marker and
 * handles texts already in Russian, and translateEnglish() tries groups of patterns in a fixed
 * order. A group that does not recognise the text answers none, which hands it to the next; a text
 * that no group takes is shown in English. signalPrice() works apart from this, going from the
 * numeric fields to prices found in text.
 */
#include "interpret/refusalreason.h"

#include "interpret/botpattern.h"
#include "interpret/decimaltext.h"
#include "model/trimmedtext.h"

#include <cmath>
#include <vector>

namespace {

using BotPattern::first;
constexpr auto icu = &BotPattern::make;

// The template with {1} to {4} replaced by the captured groups (a group that took no part
// counts as empty); captured text is never scanned for placeholders again.
QString fill(const char* pattern, const QRegularExpressionMatch& m) {
    const QString t = QString::fromUtf8(pattern);
    QString out;
    // A brace that does not form {1} to {4} is copied as it stands; the length test keeps t[i + 2]
    // inside the string.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('{') && i + 2 < t.size() && t[i + 2] == QLatin1Char('}') &&
            t[i + 1] >= QLatin1Char('1') && t[i + 1] <= QLatin1Char('4')) {
            out += m.captured(t[i + 1].unicode() - u'0');
            i += 2;
        } else {
            out += t[i];
        }
    }
    return out;
}

// The template is UTF-8 and only pointed to, so it must outlive the phrase, as string literals do.
struct Phrase {
    QRegularExpression re;
    const char* russian;
};

// List order decides: the first pattern that matches supplies the whole answer, so of two
// overlapping patterns the narrower one has to stand earlier.
std::optional<QString> firstPhrase(const std::vector<Phrase>& phrases, const QString& text) {
    for (const Phrase& p : phrases) {
        const QRegularExpressionMatch m = first(p.re, text);
        if (m.hasMatch())
            return fill(p.russian, m);
    }
    return std::nullopt;
}

// One letter from U+0400 to U+04FF is enough, so a mixed text counts as Russian.
bool hasCyrillic(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

// Takes off a single marker in any letter case: "SKIP: cooldown" gives "cooldown".
QString stripSkipPrefix(const QString& text) {
    QString t = text.trimmed();
    if (t.toLower().startsWith(QLatin1String("skip:")))
        t = t.mid(5).trimmed();
    return t;
}

// Unlike QString::trimmed(), this leaves line breaks at the ends alone.
QString trimBlanksAndTabs(const QString& text) {
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// Minutes appear only for whole ones: 120 gives "2 мин", 90 stays "90 с". Digits too long for
// qint64 count as 0.
QString cooldownText(const QString& digits) {
    bool ok = false;
    qint64 seconds = digits.toLongLong(&ok);
    if (!ok)
        seconds = 0;
    if (seconds < 60 || seconds % 60 != 0)
        return QString::number(seconds) + QStringLiteral(" с");
    return QString::number(seconds / 60) + QStringLiteral(" мин");
}

QString sessionName(const QString& word) {
    if (word == QLatin1String("NewYork") || word == QLatin1String("NY"))
        return QStringLiteral("Нью-Йорк");
    if (word == QLatin1String("London"))
        return QStringLiteral("Лондон");
    if (word == QLatin1String("Asia"))
        return QStringLiteral("Азия");
    if (word == QLatin1String("Break"))
        return QStringLiteral("Перерыв");
    // An unknown session keeps the bot's own word, so the sentence still names it.
    return word;
}

// The part after "day locked:" goes through this function again: "day locked: daily loss -512 <=
// -500" gives "день заблокирован: дневной убыток -512 ≤ −500". The recursion ends because the
// captured rest is shorter each time; a rest that fits no limit stays in English.
std::optional<QString> translateDayLimits(const QString& text) {
    static const QRegularExpression locked = icu("day locked:\\s*(.+)");
    static const std::vector<Phrase> limits = {
        {icu("daily loss (.+) <= -(.+)"), "дневной убыток {1} ≤ −{2}"},
        {icu("drawdown from day peak (.+) >= (.+)"), "просадка от пика дня {1} ≥ {2}"},
    };
    const QRegularExpressionMatch m = first(locked, text);
    if (m.hasMatch()) {
        const QString rest = m.captured(1);
        return QStringLiteral("день заблокирован: ") + translateDayLimits(rest).value_or(rest);
    }
    return firstPhrase(limits, text);
}

// When the marker "NOT sent: " is present, only the text after it is examined, which lets the
// startsWith() tests work on a longer line.
std::optional<QString> translateGuard(const QString& text) {
    const QLatin1String marker("NOT sent: ");
    const qsizetype at = text.indexOf(marker);
    const QString t = at < 0 ? text : text.mid(at + marker.size());
    if (t.startsWith(QLatin1String("TradingEnabled=false")))
        return QStringLiteral("торговля выключена (только журнал)");
    // Case matters: "REAL" must be in capitals, so a word like "really" does not count. It is
    // tested before the demo wording, so a text with both is reported as a real account.
    if (t.contains(QLatin1String("REAL")))
        return QStringLiteral("реальный счёт — отказ защиты");
    if (t.contains(QLatin1String("not positively marked demo")))
        return QStringLiteral("счёт не отмечен как демо");
    if (t.contains(QLatin1String("no account selected")))
        return QStringLiteral("счёт не выбран");
    if (t.contains(QLatin1String("not GC/MGC")))
        return QStringLiteral("инструмент не GC/MGC");
    if (t.startsWith(QLatin1String("max position")))
        return QStringLiteral("превышен лимит позиции");
    return std::nullopt;
}

std::optional<QString> translateExpired(const QString& text) {
    static const QRegularExpression noConfirmation = icu("no confirmation in (\\d+)\\s*s");
    // Key words are searched in lower case, while the seconds pattern runs on the original text.
    // "Expired: no confirmation in 30 s" gives the base phrase plus " (30 с)".
    const QString lower = text.toLower();
    if (!lower.contains(QLatin1String("expired")))
        return std::nullopt;
    QString out = QStringLiteral("истекло время ожидания подтверждения");
    const QRegularExpressionMatch m = first(noConfirmation, text);
    if (m.hasMatch())
        out += QStringLiteral(" (") + m.captured(1) + QStringLiteral(" с)");
    if (lower.contains(QLatin1String("trend filter")) ||
        lower.contains(QLatin1String("trend-filter")))
        out += QStringLiteral(", тренд-фильтр не подтвердил вход");
    return out;
}

std::optional<QString> translateTrendAway(const QString& text) {
    static const QRegularExpression dayCap =
        icu("trend-away (LONG|SHORT) zone: day cap (\\d+) trend-away trades reached");
    static const std::vector<Phrase> later = {
        {icu("trend-away (LONG|SHORT) zone: no trend signal \\((.+)\\)"),
         "зона тренд-авэй {1}: нет трендового сигнала ({2})"},
        {icu("trend-away (LONG|SHORT) held (\\d+)/(\\d+) checks"),
         "тренд-авэй {1} удержан {2}/{3} проверок"},
    };
    // Group 2 is the cap: "trend-away LONG zone: day cap 3 trend-away trades reached" gives "зона
    // тренд-авэй LONG: дневной лимит 3 сделок".
    const QRegularExpressionMatch m = first(dayCap, text);
    if (m.hasMatch())
        return fill("зона тренд-авэй {1}: дневной лимит {2} сделок", m);
    if (text.contains(QLatin1String("trend-away LONG zone: EMA9 < EMA21")))
        return QStringLiteral(
            "зона тренд-авэй LONG: EMA9 < EMA21 (для LONG нужен восходящий тренд)");
    if (text.contains(QLatin1String("trend-away SHORT zone: EMA9 > EMA21")))
        return QStringLiteral(
            "зона тренд-авэй SHORT: EMA9 > EMA21 (для SHORT нужен нисходящий тренд)");
    return firstPhrase(later, text);
}

std::optional<QString> translateEnglish(const QString& text) {
    static const QRegularExpression cooldown = icu("cooldown (\\d+) s after exit");
    static const QRegularExpression session = icu("session (\\w+) closed");
    static const std::vector<Phrase> newsPause = {
        {icu("news pause ±(\\d+)/(\\d+) min"), "пауза новостей ±{1}/{2} мин"},
    };
    static const std::vector<Phrase> risk = {
        {icu("(\\d+) consecutive losing trades >= (\\d+)"), "{1} убыточных сделок подряд ≥ {2}"},
        {icu("(\\d+) losing trades today >= (\\d+)"), "{1} убытков за день ≥ {2}"},
        {icu("structure stop (\\d+) ticks > max (\\d+)"),
         "структурный стоп {1} тиков больше максимума {2}"},
        {icu("target ([\\d.]+) ticks < ([\\d.]+)R"), "цель {1} тиков меньше минимума {2}R"},
        {icu("1 contract x (\\d+) ticks risk > ([\\d.]+) \\$"),
         "риск 1 контракта на {1} тиков больше лимита {2} $"},
        {icu("trend target ([\\d.]+)R < min ([\\d.]+)R"), "цель тренда {1}R меньше минимума {2}R"},
        {icu("ATR stop ([\\d.]+) pts \\((\\d+)t\\) x 1 contract = ([\\d.]+) \\$ > max risk "
             "([\\d.]+) \\$"),
         "стоп ATR {1} пт ({2}т) на 1 контракт = {3} $ больше лимита риска {4} $"},
    };
    static const std::vector<Phrase> movedAway = {
        {icu("moved > (\\d+) ticks"), "цена ушла от триггера более чем на {1} тиков"},
    };
    static const std::vector<Phrase> trend = {
        {icu("trend (LONG|SHORT) held (\\d+)/(\\d+) checks"), "тренд {1} удержан {2}/{3} проверок"},
        {icu("no trend signal \\((.+)\\)"), "нет трендового сигнала ({1})"},
    };

    if (const QRegularExpressionMatch m = first(cooldown, text); m.hasMatch())
        return QStringLiteral("пауза ") + cooldownText(m.captured(1)) +
               QStringLiteral(" после выхода");
    if (auto t = firstPhrase(newsPause, text))
        return t;
    if (const QRegularExpressionMatch m = first(session, text); m.hasMatch())
        return QStringLiteral("сессия ") + sessionName(m.captured(1)) + QStringLiteral(" закрыта");
    if (auto t = translateDayLimits(text))
        return t;
    if (auto t = firstPhrase(risk, text))
        return t;
    // Expiry comes before the groups below, so an expired text that also mentions the trend filter
    // or a moved price is reported as expired.
    if (auto t = translateExpired(text))
        return t;
    if (auto t = firstPhrase(movedAway, text))
        return t;
    if (auto t = translateGuard(text))
        return t;
    if (text.toLower().startsWith(QLatin1String("order rejected")))
        return QStringLiteral("заявка отклонена ATAS/брокером");
    // Must precede the trend list: "trend-away LONG zone: no trend signal (x)" also contains "no
    // trend signal (x)", and the general phrase would lose the zone and its direction.
    if (auto t = translateTrendAway(text))
        return t;
    return firstPhrase(trend, text);
}

// The message of the feed's first line with the signal's index.
std::optional<QString> feedMessage(const Signal& signal,
                                   const std::optional<std::vector<FeedItem>>& feed) {
    if (!signal.idx || !feed)
        return std::nullopt;
    // The first line with this index ends the search even if its message is blank; later lines of
    // the same index are not consulted.
    for (const FeedItem& item : *feed) {
        if (item.idx && *item.idx == *signal.idx)
            return item.msg;
    }
    return std::nullopt;
}

std::optional<double> usablePrice(std::optional<double> value) {
    if (value && std::isfinite(*value) && *value > 0)
        return value;
    return std::nullopt;
}

} // namespace

std::optional<QString> translateReason(const Signal& signal,
                                       const std::optional<std::vector<FeedItem>>& feed) {
    // Blank sources are passed over one by one. The chosen text is final: when it fits no pattern,
    // the remaining sources are not tried.
    std::optional<QString> text = trimmedNonEmpty(signal.raw);
    if (!text)
        text = trimmedNonEmpty(feedMessage(signal, feed));
    if (!text)
        text = trimmedNonEmpty(signal.reason);
    if (!text)
        return std::nullopt;
    return translateReasonText(*text);
}

QString translateReasonText(const QString& text) {
    const QString t = stripSkipPrefix(text);
    // A text made of the marker alone ends up empty here, so translateReason() can return an empty
    // string as well as none.
    if (t.isEmpty())
        return t;
    if (hasCyrillic(t)) {
        const QString remark = QStringLiteral("тренд-фильтр не подтвердил вход");
        if (!t.contains(remark))
            return t;
        QString out = t;
        // The bracketed form goes first; removing the bare remark first would leave " ()" behind.
        out.remove(QStringLiteral(" (") + remark + QLatin1Char(')'));
        out.remove(remark);
        return trimBlanksAndTabs(out);
    }
    return translateEnglish(t).value_or(t);
}

// Unlike in translateReason(), the short reason is read before the feed line. An unusable number,
// such as 0, gives the next source its turn.
std::optional<double> signalPrice(const Signal& signal,
                                  const std::optional<std::vector<FeedItem>>& feed) {
    if (auto p = usablePrice(signal.levelPx))
        return p;
    if (auto p = usablePrice(signal.entry))
        return p;
    if (auto p = priceFromReason(signal.raw))
        return p;
    if (auto p = priceFromReason(signal.reason))
        return p;
    return priceFromReason(feedMessage(signal, feed));
}

std::optional<double> priceFromReason(const std::optional<QString>& text) {
    // atLevel needs a word directly after "@", as in "@VAL 2650.5". In "entry LONG 1 @ 2650.5" a
    // blank follows the sign, so that form is left to the second pattern.
    static const QRegularExpression atLevel = icu("@(?:VAH|VAL|POC|VWAP|\\w+)\\s+([\\d.]+)");
    static const QRegularExpression entry = icu("entry (?:LONG|SHORT) \\d+ @ ([\\d.\\-]+)");
    if (!text || text->isEmpty())
        return std::nullopt;
    QRegularExpressionMatch m = first(atLevel, *text);
    if (!m.hasMatch())
        m = first(entry, *text);
    if (!m.hasMatch())
        return std::nullopt;
    // The entry pattern lets a minus sign through, but a negative price ends as none. Once atLevel
    // has matched, an unusable number does not lead back to the entry pattern.
    return usablePrice(DecimalText::read(m.capturedView(1)));
}

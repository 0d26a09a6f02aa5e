/*
 * Turns the code of a trade's exit into a label, a compact form, a tone and a spoken phrase.
 * signalInfo passes a traded signal to infoWithBE, which picks the code, lets classifyClose judge
 * the trade and falls back to info, where the code's wording decides. Recognised exits are built
 * by chip. Codes are compared in the form normalize gives, while the bot's own spelling is kept
 * for display.
 */
#include "interpret/exittag.h"

#include "interpret/tradeoutcome.h"

#include <initializer_list>

namespace {

using ExitTag::Info;
using ExitTag::Tone;

// Some words are Cyrillic, hence the UTF-8 decoding. The comparison is exact, so the text must be
// normalized first.
bool isOneOf(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (text == QString::fromUtf8(w))
            return true;
    }
    return false;
}

// The code keeps its own spelling; only the test ignores surrounding blanks and tabs.
bool holdsCode(const std::optional<QString>& text) {
    if (!text)
        return false;
    for (const QChar c : *text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return true;
    }
    return false;
}

// The bot's code goes along unless the label is merely that code in another spelling.
void attachOriginal(Info& info, const QString& code) {
    // "стоп" under the label "Стоп" adds nothing and is left out, while "SL" under the same label
    // is kept.
    if (ExitTag::normalize(code) == ExitTag::normalize(info.label))
        return;
    info.original = code;
    info.a11yHint = QStringLiteral("В журнале бота: ") + code;
}

Info chip(const char* label, const char* compact, Tone tone, bool caps, const QString& code) {
    Info info;
    info.label = QString::fromUtf8(label);
    info.compact = QString::fromUtf8(compact);
    info.tone = tone;
    info.caps = caps;
    // The phrase is derived from the label and compact form, and attachOriginal compares against
    // the label, so both must be filled in before these two calls.
    info.a11y = ExitTag::closedPhrase(info.label, info.compact);
    attachOriginal(info, code);
    return info;
}

} // namespace

namespace ExitTag {

QString raw(Tone tone) {
    switch (tone) {
    case Tone::pos:
        return QStringLiteral("pos");
    case Tone::neg:
        return QStringLiteral("neg");
    case Tone::be:
        return QStringLiteral("be");
    case Tone::mute:
        return QStringLiteral("mute");
    case Tone::warn:
        return QStringLiteral("warn");
    case Tone::info:
        return QStringLiteral("info");
    }
    return QString();
}

// Searches the output of raw, so both directions share one spelling; the match is case-sensitive.
std::optional<Tone> toneFromRaw(QStringView text) {
    for (const Tone t : {Tone::pos, Tone::neg, Tone::be, Tone::mute, Tone::warn, Tone::info}) {
        if (text == raw(t))
            return t;
    }
    return std::nullopt;
}

// " stop-loss " becomes "STOPLOSS" and "Б/У" becomes "БУ". The plus sign stays, which keeps "Б/У+"
// distinct from "Б/У".
QString normalize(const QString& code) {
    QString n = code.trimmed().toUpper();
    n.removeIf([](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('_') || c == QLatin1Char('-') ||
               c == QLatin1Char(' ') || c == QLatin1Char('\\');
    });
    return n;
}

QString closedPhrase(const QString& label, const QString& shortLabel) {
    const QString s = normalize(shortLabel);
    const QString f = normalize(label);
    const auto either = [&](const char* word) {
        const QString w = QString::fromUtf8(word);
        return s == w || f == w;
    };
    // Whole-word equality, so "Стоп в плюсе" does not match here; it matches no later test either
    // and is returned as its own label.
    if (either("СТОП"))
        return QStringLiteral("закрыта по стопу");
    if (either("ЦЕЛЬ"))
        return QStringLiteral("закрыта по цели");
    // The substring test also catches "Стоп в Б/У", which normalizes to "СТОПВБУ".
    if (either("БУ") || either("БУ+") || f.contains(QStringLiteral("БУ")))
        return QStringLiteral("закрыта в безубыток (Б/У)");
    // "Выход по сигналу бота" gets this far because its normalized text holds "УБ" but not "БУ".
    if (s == QStringLiteral("ПОСИГНАЛУ") || f.contains(QStringLiteral("СИГНАЛУ")))
        return QStringLiteral("закрыта по сигналу");
    if (s == QStringLiteral("СЕССИЯ") || f.contains(QStringLiteral("СЕССИ")))
        return QStringLiteral("закрыта по сессии");
    if (either("СВЕДЕНИЕ"))
        return QStringLiteral("закрыта сведением");
    if (s == QStringLiteral("ОТКРЫТА"))
        return QStringLiteral("сделка открыта");
    if (either("ВРУЧНУЮ"))
        return QStringLiteral("закрыта вручную");
    if (either("ОЦЕНКА"))
        return QStringLiteral("закрыта, оценка");
    return label;
}

Info info(const QString& code) {
    const QString n = normalize(code);
    if (isOneOf(n, {"SL", "STOP", "STOPLOSS"}))
        return chip("Стоп", "Стоп", Tone::neg, true, code);
    if (isOneOf(n, {"TP", "TARGET", "TAKEPROFIT"}))
        return chip("Цель", "Цель", Tone::pos, true, code);
    if (isOneOf(n, {"SIGNALEXIT", "REVERSAL"}) || n.startsWith(QLatin1String("MANUALEXIT"))) {
        Info i = chip("Выход по сигналу бота", "По сигналу", Tone::mute, false, code);
        // Replaces the hint chip may have set; the bot's code still remains in `original`.
        i.a11yHint = QStringLiteral("Бот закрыл сделку сам, обычно из-за смены сигнала.");
        return i;
    }
    if (isOneOf(n, {"MANUAL", "HAND"}) || n.startsWith(QStringLiteral("ВРУЧНУЮ")))
        return chip("Вручную", "Вручную", Tone::mute, true, code);
    if (isOneOf(n, {"ОЦЕНКА", "EST", "ESTIMATED"}))
        return chip("Оценка", "Оценка", Tone::mute, true, code);
    if (isOneOf(n, {"FLAT", "UNPROTECTED"}) || n.startsWith(QLatin1String("FLATTEN"))) {
        Info i = chip("Сведение", "Сведение", Tone::warn, true, code);
        // As above, this explanation takes the place of the journal hint.
        i.a11yHint =
            QStringLiteral("Позиция закрыта принудительно (например, не было рабочего стопа).");
        return i;
    }
    if (isOneOf(n, {"TIME", "TIMECLOSE", "SESSION", "SESSIONCLOSE", "EOD", "RTHCLOSE",
                    "CLOSESESSION", "ENDSESSION"}))
        return chip("Закрытие сессии", "Сессия", Tone::mute, false, code);
    // An unrecognised code is its own label, so there is no separate original to attach, and tone
    // and caps keep their defaults.
    Info unknown;
    unknown.label = code;
    unknown.compact = code;
    unknown.a11y = closedPhrase(code, code);
    return unknown;
}

std::optional<Info> infoWithBE(const Trade& trade) {
    std::optional<QString> code;
    // `via` takes precedence; the exit reason counts only when `via` is missing or blank.
    if (holdsCode(trade.via))
        code = trade.via;
    else if (holdsCode(trade.exitReason))
        code = trade.exitReason;
    if (!code)
        return std::nullopt;

    const QString n = normalize(*code);
    // A code that names a break-even stop, such as "SL_BE", settles the matter before the trade is
    // classified.
    if (n == QLatin1String("SLBE") || n == QLatin1String("STOPBE"))
        return chip("Стоп в Б/У", "Б/У", Tone::be, false, *code);
    switch (classifyClose(trade)) {
    case CloseKind::sl:
        // A stop can close in profit, for instance after it was moved. Net must exceed the
        // threshold; an equal or missing net stays a plain stop.
        if (trade.net && *trade.net > TradeOutcome::threshold(trade))
            return chip("Стоп в плюсе", "Стоп +", Tone::pos, false, *code);
        return chip("Стоп", "Стоп", Tone::neg, true, *code);
    case CloseKind::tp:
        return chip("Цель", "Цель", Tone::pos, true, *code);
    case CloseKind::be:
        return chip("Б/У", "Б/У", Tone::be, true, *code);
    case CloseKind::bePlus:
        return chip("Б/У+", "Б/У+", Tone::be, true, *code);
    // The classification gave no verdict, so the code's wording decides below.
    case CloseKind::other:
        break;
    }
    return info(*code);
}

std::optional<Info> signalInfo(const std::optional<QString>& outcome,
                               const std::optional<Trade>& trade) {
    // A missing outcome becomes empty text, which matches neither case and ends in none.
    const QString o = outcome.value_or(QString()).trimmed().toLower();
    if (o == QLatin1String("open")) {
        Info open;
        open.label = QStringLiteral("Открыта");
        open.compact = open.label;
        open.tone = Tone::info;
        open.caps = true;
        open.a11y = QStringLiteral("сделка открыта");
        return open;
    }
    // The result can still be none here, when the trade carries no code.
    if (o == QLatin1String("trade") && trade)
        return infoWithBE(*trade);
    return std::nullopt;
}

} // namespace ExitTag

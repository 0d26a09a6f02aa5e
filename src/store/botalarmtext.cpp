/*
 * Renders the bot's English alarm texts in Russian. botAlarmText settles blank, Russian and "lock"
 * texts first, then tries an ordered table of patterns, each paired with a function that builds
 * the sentence from the captured groups. A text that no rule knows is shown as it came, so a new
 * bot message is never lost. The pattern tables are built on first use and shared by later calls.
 */
#include "store/botalarmtext.h"

#include "model/blanks.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace {

// `render` receives the captured groups without the whole match, so group 1 of the pattern is
// element 0 of the list.
struct Rule {
    QRegularExpression pattern;
    std::function<QString(const QStringList&)> render;
};

// Patterns stay case-sensitive, and \d also accepts digits of other scripts; captured numbers are
// put into the sentence as they were written.
QRegularExpression botPattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

// Ordered: the first rule whose pattern matches anywhere in the text renders it.
const QList<Rule>& rules() {
    // Order matters where patterns overlap: an "exit (...) NOT sent" text that also says "rejected
    // by ATAS" must meet the exit rule before the general rejection rule at the end. Put narrow
    // rules above broad ones.
    static const QList<Rule> table{
        {botPattern(QStringLiteral(
             R"(^position (-?\d+) has no confirmed working stop \(stop state (.+)\))")),
         [](const QStringList& c) {
             // "position -2 has no confirmed working stop (stop state placed)" gives "-2" and
             // "placed", and the second is shown as "выставлен".
             return QStringLiteral("Нет подтверждённого стопа: позиция ") + c.value(0) +
                    QStringLiteral(", состояние стопа — ") + stopStateText(c.value(1)) +
                    QStringLiteral(
                        ". Если стоп не подтвердится за таймаут защиты, бот закроет позицию.");
         }},
        {botPattern(QStringLiteral(R"(^UNPROTECTED (\d+)s)")),
         [](const QStringList& c) {
             return QStringLiteral("Позиция без стопа дольше ") + c.value(0) +
                    QStringLiteral(" с — рабочего стопа нет, бот закрывает позицию по рынку.");
         }},
        {botPattern(QStringLiteral("has not confirmed the order")),
         [](const QStringList&) { return QStringLiteral("Заявка не подтверждена ATAS."); }},
        {botPattern(QStringLiteral(R"(^exit \(.*NOT sent)")),
         [](const QStringList&) { return QStringLiteral("Выход не отправлен."); }},
        {botPattern(QStringLiteral("^position is flat but no exit fill was seen")),
         [](const QStringList&) {
             return QStringLiteral("Позиция закрыта, но сделки выхода в журнале нет — результат "
                                   "учтён по последней цене.");
         }},
        {botPattern(QStringLiteral("^settings changed while a position/order is active")),
         [](const QStringList&) {
             return QStringLiteral("Изменение настроек отложено — будет применено после "
                                   "закрытия текущей сделки.");
         }},
        {botPattern(QStringLiteral("^BE move (LONG|SHORT) NOT sent: (.*)$")),
         [](const QStringList& c) {
             // Only the side is rendered. The reason after the colon stays readable in the
             // original text returned as `sent`.
             const QString side = c.value(0) == QLatin1String("LONG") ? QStringLiteral("лонг")
                                                                      : QStringLiteral("шорт");
             return QStringLiteral("Перенос стопа в безубыток не выполнен (") + side +
                    QStringLiteral(").");
         }},
        {botPattern(QStringLiteral(
             R"(^restore: (\d+) closing trip\(s\) of a position carried in from before the day start were not counted \(entry price unknown\))")),
         [](const QStringList& c) {
             return QStringLiteral("Восстановление дня: не учтено закрытий позиции, перенесённой "
                                   "с прошлого дня, — ") +
                    c.value(0) + QStringLiteral(" (цена входа неизвестна).");
         }},
        {botPattern(QStringLiteral("rejected by ATAS|OpenOrder rejected|not registered in ATAS")),
         [](const QStringList&) {
             return QStringLiteral("Заявка не отправлена — отклонена ATAS.");
         }},
    };
    return table;
}

} // namespace

RenderedAlarmText botAlarmText(const std::optional<QString>& kind,
                               const std::optional<QString>& text) {
    // An absent text and one of blanks only both end up as the dash.
    const QString t = text.value_or(QString()).trimmed();
    if (t.isEmpty())
        return {QStringLiteral("—"), std::nullopt};
    // Ё and ё lie outside the ranges А-Я and а-я, so they are listed separately. This test comes
    // before the "lock" one, so a lock text already in Russian keeps its own wording.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    if (cyrillic.match(t).hasMatch())
        return {t, std::nullopt};
    if (kind == QLatin1String("lock"))
        return {dailyLimitText(t), t};
    for (const Rule& rule : rules()) {
        // An invalid pattern disables its own rule only; the later ones are still tried.
        if (!rule.pattern.isValid())
            continue;
        const QRegularExpressionMatch m = rule.pattern.match(t);
        if (!m.hasMatch())
            continue;
        QStringList captures;
        // Groups count from 1 because 0 is the whole match. Every group gets an entry, even an
        // empty one, so that the positions the renderers use do not shift.
        for (int i = 1; i <= rule.pattern.captureCount(); ++i)
            captures << m.captured(i); // a group that took no part gives the empty text
        return {rule.render(captures), t};
    }
    return {t, std::nullopt};
}

QString stopStateText(const QString& state) {
    // Trimming and lowering serve the comparison only; an unknown word is returned from `state`
    // with its own case and blanks.
    const QString s = Blanks::trimmed(state).toString().toLower();
    if (s.isEmpty() || s == QLatin1String("none") || s == QLatin1String("null"))
        return QStringLiteral("нет");
    if (s == QLatin1String("active"))
        return QStringLiteral("активен");
    if (s == QLatin1String("placed"))
        return QStringLiteral("выставлен");
    if (s == QLatin1String("cancelled") || s == QLatin1String("canceled"))
        return QStringLiteral("отменён");
    if (s == QLatin1String("rejected"))
        return QStringLiteral("отклонён");
    if (s == QLatin1String("filled"))
        return QStringLiteral("исполнен");
    return state;
}

QString dailyLimitText(const QString& text) {
    // The reason patterns are lower case and case-sensitive, so the text is lowered first.
    const QString l = text.toLower();
    // The first match wins: "daily drawdown" gives "дневной убыток", not "просадка от пика". With
    // no match the text simply names no reason.
    static const QList<std::pair<QRegularExpression, QString>> reasons{
        {botPattern(QStringLiteral("consec|in a row|streak")), QStringLiteral("убытки подряд")},
        {botPattern(QStringLiteral("daily")), QStringLiteral("дневной убыток")},
        {botPattern(QStringLiteral("drawdown|peak")), QStringLiteral("просадка от пика")},
    };
    QString out = QStringLiteral("Лимит дня — торговля заблокирована");
    for (const auto& [pattern, reason] : reasons) {
        if (pattern.match(l).hasMatch()) {
            out += QStringLiteral(" (") + reason + QLatin1Char(')');
            break;
        }
    }
    return out + QStringLiteral(". Новые входы не открываются до нового торгового дня (18:00 ET).");
}

// The match is exact, so an absent kind or "Lock" with a capital falls through to the warning
// label.
QString alarmLevelLabel(const std::optional<QString>& kind) {
    if (kind == QLatin1String("lock"))
        return QStringLiteral("Блокировка");
    if (kind == QLatin1String("error"))
        return QStringLiteral("Ошибка");
    return QStringLiteral("Предупреждение");
}

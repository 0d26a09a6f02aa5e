/*
 * Works out what the feed's window shows, says and where it rests, as functions that keep no state
 * between calls. row() turns a feed item into display fields, with its id from rowId();
 * windowHeight() fills unmeasured rows with estimatedRowHeight(). told() reduces the scroll
 * position to rows above, shown and below, and words them through the smaller text helpers, so the
 * visible and the spoken counts agree. restY() and jumpsToHead() only decide on scrolling; moving
 * the list is left to the caller.
 */
#include "screens/journal/feedwindow.h"

#include "interpret/formatters.h"
#include "interpret/journalcategory.h"
#include "interpret/trail.h"
#include "store/botalarmtext.h"
#include "ui/kittext.h"
#include "ui/scaledfontsize.h"
#include "ui/tone.h"

#include <QStringList>

#include <algorithm>

namespace FeedWindow {

// Absent fields stay as empty parts: an item with only the message "x" at position 3 becomes
// "|||x|3". Such an id changes when the row moves, while one built on the index does not.
QString rowId(const FeedItem& item, int position) {
    if (item.idx)
        return QLatin1Char('i') + QString::number(*item.idx);
    return QStringList{item.tk.value_or(QString()), item.et.value_or(QString()),
                       item.kind.value_or(QString()), item.msg.value_or(QString()),
                       QString::number(position)}
        .join(QLatin1Char('|'));
}

// With the sizes at their base values this is max(18, 13) + 28 + 48 = 94.
double estimatedRowHeight(double textRatio) {
    const auto s = [textRatio](double base) { return scaledFontSize(base, textRatio); };
    return std::max(s(10) + 8, s(13)) + 28 + 3 * 1.28 * s(12.5);
}

double windowHeight(const QHash<int, double>& measured, int count, double textRatio, double room) {
    const int shown = std::min(std::max(count, 0), windowRows);
    if (shown == 0)
        return 0;
    const double estimate = estimatedRowHeight(textRatio);
    // Half a unit for each hairline: five rows have four between them, which adds 2. The keys of
    // `measured` are row positions counted from 0.
    double height = 0.5 * (shown - 1);
    for (int i = 0; i < shown; ++i)
        height += measured.value(i, estimate);
    return room > 0 ? std::min(height, room) : height;
}

QString caption(int shown, std::optional<int> total) {
    const int all = total.value_or(shown);
    const QString ending =
        QStringLiteral(" · время Ташкент · ET. Тап по записи — показать целиком.");
    if (shown < all)
        return QStringLiteral("Последние %1 из %2 записей").arg(shown).arg(all) + ending;
    return QStringLiteral("Последние %1 записей").arg(shown) + ending;
}

static QString records(int count) {
    return Insights::plural(count, QStringLiteral("запись"), QStringLiteral("записи"),
                            QStringLiteral("записей"));
}

QString moreBelowText(int hidden) {
    return QStringLiteral("Ещё %1 %2 ниже. Прокрутите ленту.").arg(hidden).arg(records(hidden));
}

QString accessibilityText(int shown, int total) {
    if (shown < total)
        return QStringLiteral("Лента журнала, видно %1 последних из %2").arg(shown).arg(total);
    return QStringLiteral("Лента журнала, %1 %2").arg(total).arg(records(total));
}

static QString newer(int count) {
    return Insights::plural(count, QStringLiteral("новая"), QStringLiteral("новые"),
                            QStringLiteral("новых"));
}

// For 40 rows with `first` 3 and `last` 7 the top is 3 and the foot 7: five rows shown, 3 newer
// above and 32 hidden below.
Told told(int count, int first, int last) {
    Told t;
    const int n = std::max(count, 0);
    const int end = std::max(n - 1, 0);
    // Edges read before rows left stay inside the list.
    const int top = std::clamp(first, 0, end);
    // Before layout the foot is the fifth row, or the last of a shorter list. A `last` of -1 means
    // the view runs past the end, so the foot is the last row; otherwise it is kept from rising
    // above the top. An empty list gives a foot of -1 in the first two cases, and the bounds at 0
    // below keep its counts from going negative.
    const int foot = first < 0  ? std::min(n, windowRows) - 1
                     : last < 0 ? n - 1
                                : std::clamp(last, top, end);
    const int shown = std::max(foot - top + 1, 0);
    t.hidden = std::max(n - 1 - foot, 0);
    if (top > 0) {
        t.newer = top;
        t.newerHint = QStringLiteral("ещё %1 ").arg(top) + newer(top);
        t.newerText = QStringLiteral("Выше %1 %2 %3. Прокрутите ленту вверх.")
                          .arg(top)
                          .arg(newer(top), records(top));
        t.spoken =
            QStringLiteral("Лента журнала, видно %1 из %2, выше %3 ").arg(shown).arg(n).arg(top) +
            newer(top);
    } else {
        t.spoken = accessibilityText(shown, n);
    }
    t.moreHint = QStringLiteral("ещё ") + QString::number(t.hidden);
    t.moreBelow = moreBelowText(t.hidden);
    QStringList hint;
    // Rows above are told before rows below; the hint about tapping appears only when the whole
    // list is in sight.
    if (t.newer > 0)
        hint << t.newerText;
    if (t.hidden > 0)
        hint << t.moreBelow;
    t.hint = hint.isEmpty() ? QStringLiteral("Тап по записи — показать целиком.")
                            : hint.join(QLatin1Char(' '));
    return t;
}

// With `contentY` 100, a band of 30 and a row from 120 to 180, the band's edge at 130 cuts the
// row. Moving onward gives 150, which puts the row's bottom at that edge; moving back, or without
// room below, gives 90, which puts its top there. The 0.5 tolerances absorb fractions in the
// positions, and the result on the way back never goes above `head`.
double restY(double contentY, double head, double lowest, double band, double rowTop,
             double rowBottom, bool onward) {
    if (contentY <= head + 0.5 || rowTop >= contentY + band - 0.5)
        return contentY;
    const double under = rowBottom - band;
    return onward && under <= lowest + 0.5 ? under : std::max(rowTop - band, head);
}

// An empty `head` never causes a jump, even when the last one was not empty.
bool jumpsToHead(bool atTop, const QString& head, const QString& lastHead) {
    return atTop && !head.isEmpty() && head != lastHead;
}

static Tone toneOf(Insights::CategoryTone tone) {
    switch (tone) {
    case Insights::CategoryTone::gold:
        return Tone::gold;
    case Insights::CategoryTone::pos:
        return Tone::pos;
    case Insights::CategoryTone::info:
        return Tone::info;
    case Insights::CategoryTone::warn:
        return Tone::warn;
    case Insights::CategoryTone::neg:
        return Tone::neg;
    case Insights::CategoryTone::mute:
        break;
    }
    // Reached by mute and by a value outside the listed tones, so a result is returned in either
    // case.
    return Tone::mute;
}

// Kinds whose texts are alarms the bot-text rules may know.
static bool alarmKind(const std::optional<QString>& kind) {
    static const QStringList kinds{QStringLiteral("warn"), QStringLiteral("error"),
                                   QStringLiteral("risk"), QStringLiteral("blocked"),
                                   QStringLiteral("lock")};
    return kind && kinds.contains(*kind);
}

QString Row::timeMarkup(const QColor& muted) const {
    // A no-break space would be collapsed as a blank by the styled text; its entity is kept.
    QString late = et.toHtmlEscaped();
    late.replace(QChar(0x00A0), QStringLiteral("&nbsp;"));
    // The alpha is written only for a colour that is not opaque, so an opaque one keeps the plain
    // six-digit form.
    return QStringLiteral("<b>") + tk.toHtmlEscaped() + QStringLiteral("</b><font color=\"") +
           muted.name(muted.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb) +
           QStringLiteral("\">") + late + QStringLiteral("</font>");
}

Row row(const FeedItem& item, int position, bool expanded) {
    Row r;
    r.id = rowId(item, position);
    r.tag = Insights::categoryLabel(item.kind);
    r.tagTone = int(toneOf(Insights::categoryTone(item.kind)));
    r.tk = Insights::clockHHMMSS(item.tk);
    // The header breaks only after the separator, which stays with the Tashkent time: the New
    // York time wraps whole under it.
    r.et = KitText::keepParts(r.tk + QStringLiteral(" · ") + Insights::clockHHMM(item.et) +
                              QStringLiteral(" ET"))
               .mid(r.tk.size());
    // Redaction comes last, over the finished line, so it also covers what historyLine() makes of
    // the old and new values.
    r.text = Insights::redact(
        Trail::historyLine(item.kind, item.msg.value_or(QString()), item.slOld, item.slNew));
    // The bot-text rules are asked only for alarm kinds, and get the raw message, not the redacted
    // text.
    r.botText = alarmKind(item.kind) && botAlarmText(item.kind, item.msg).sent.has_value();
    r.kind = item.kind;
    r.hist = item.hist.value_or(false);
    r.expanded = expanded;
    QStringList spoken;
    // An empty tag is left out, or the spoken text would begin with a bare ". " before the time.
    if (!r.tag.isEmpty())
        spoken << r.tag;
    spoken << r.tk << r.text;
    r.spoken = spoken.join(QStringLiteral(". "));
    return r;
}

} // namespace FeedWindow

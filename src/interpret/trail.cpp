/*
 * Reads stop moves out of journal lines and merges them with the snapshot and live fields into one
 * trailing state. A line's own old and new stop prices are preferred, and its message text is
 * searched when they are unusable. Move counting runs over the feed in journal order, because a
 * closed trade resets the count. The state takes each field from the snapshot first, then the live
 * block, and falls back to the feed; the text helpers turn the results into Russian display lines.
 */
#include "interpret/trail.h"

#include "interpret/botpattern.h"
#include "interpret/decimaltext.h"
#include "interpret/formatters.h"
#include "model/servertime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Both prices must be present, finite and above zero. Half a pair counts as none, which sends the
// callers to the message text.
bool validPair(std::optional<double> slOld, std::optional<double> slNew) {
    const auto ok = [](std::optional<double> v) { return v && std::isfinite(*v) && *v > 0; };
    return ok(slOld) && ok(slNew);
}

QString lowerKind(const std::optional<QString>& kind) {
    return kind ? kind->toLower() : QString();
}

std::optional<double> positive(QStringView text) {
    const std::optional<double> v = DecimalText::read(text);
    if (v && *v > 0)
        return v;
    return std::nullopt;
}

// Applied field by field, so a snapshot that lacks one value still has it filled from the live
// block.
template <typename T>
std::optional<T> pick(const std::optional<T>& fromSnapshot, const std::optional<T>& fromLive) {
    return fromSnapshot ? fromSnapshot : fromLive;
}

} // namespace

namespace Trail {

// The pointers refer into `feed` and are used only within this call; the result holds its own
// copies.
std::vector<FeedItem> journalOrder(const std::vector<FeedItem>& feed) {
    // Sorting pointers and copying each line once is cheaper than moving whole lines around.
    std::vector<const FeedItem*> order;
    order.reserve(feed.size());
    for (const FeedItem& item : feed)
        order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const FeedItem* a, const FeedItem* b) {
        if (a->idx && b->idx && *a->idx != *b->idx)
            return *a->idx < *b->idx;
        return a->tk.value_or(QString()) < b->tk.value_or(QString());
    });
    std::vector<FeedItem> sorted;
    sorted.reserve(feed.size());
    for (const FeedItem* item : order)
        sorted.push_back(*item);
    return sorted;
}

bool isBreakEvenMove(const std::optional<QString>& kind, const QString& msg,
                     std::optional<double> slOld, std::optional<double> slNew) {
    const QString k = lowerKind(kind);
    const QString m = msg.toLower();
    // With a usable price pair this mark alone is enough. Without one the message must also show
    // an arrow, so that a line merely mentioning break-even is not taken for a move.
    const bool be = k == QLatin1String("be") || m.contains(QLatin1String("be"));
    if (validPair(slOld, slNew))
        return be;
    return be && (m.contains(QLatin1String("->")) || m.contains(QStringLiteral("→")));
}

bool isStopMove(const std::optional<QString>& kind, const QString& msg, std::optional<double> slOld,
                std::optional<double> slNew) {
    // One sign is enough, and a valid price pair counts whatever the kind says. Break-even moves
    // are included, so a caller that wants only trailing moves has to exclude them, as moveCount
    // does.
    return validPair(slOld, slNew) || lowerKind(kind) == QLatin1String("trail") ||
           msg.toLower().contains(QLatin1String("trail move")) ||
           isBreakEvenMove(kind, msg, slOld, slNew);
}

std::optional<std::pair<double, double>> parseMove(const QString& msg, std::optional<double> slOld,
                                                   std::optional<double> slNew) {
    if (validPair(slOld, slNew))
        return std::pair{*slOld, *slNew};
    // Tried from the most specific wording to the bare "number arrow number", which would
    // otherwise catch unrelated figures first. "SL 2340.5 -> 2345.0" fails the first two and gives
    // 2340.5 and 2345.0 at the third. Only the first form accepts "to", and only the old/new form
    // needs no arrow.
    static const std::vector<QRegularExpression> patterns = {
        BotPattern::make("trail move[^\\d]*([\\d.]+)\\s*(?:→|->|to)\\s*([\\d.]+)"),
        BotPattern::make("стоп\\s+([\\d.]+)\\s*(?:→|->)\\s*([\\d.]+)"),
        BotPattern::make("(?:SL|BE)\\s*([\\d.]+)\\s*(?:→|->)\\s*([\\d.]+)"),
        BotPattern::make("old\\s*=\\s*([\\d.]+).{0,24}new\\s*=\\s*([\\d.]+)"),
        BotPattern::make("([\\d.]+)\\s*(?:→|->)\\s*([\\d.]+)"),
    };
    for (const QRegularExpression& re : patterns) {
        const QRegularExpressionMatch m = BotPattern::first(re, msg);
        if (!m.hasMatch())
            continue;
        const auto from = positive(m.capturedView(1));
        const auto to = positive(m.capturedView(2));
        // A match whose captures do not both read as positive numbers does not end the search; the
        // next pattern gets its turn.
        if (from && to)
            return std::pair{*from, *to};
    }
    return std::nullopt;
}

QString historyLine(const std::optional<QString>& kind, const QString& msg,
                    std::optional<double> slOld, std::optional<double> slNew) {
    if (!isStopMove(kind, msg, slOld, slNew))
        return msg;
    const auto move = parseMove(msg, slOld, slNew);
    // A stop move without readable prices, such as a bare line of kind "trail", keeps its message.
    if (!move)
        return msg;
    // Any mention of trailing in the kind or message outweighs the break-even mark, so such a line
    // is labelled "трейл".
    const bool breakEven = isBreakEvenMove(kind, msg, slOld, slNew) &&
                           lowerKind(kind) != QLatin1String("trail") &&
                           !msg.toLower().contains(QLatin1String("trail"));
    return (breakEven ? QStringLiteral("б/у: стоп ") : QStringLiteral("трейл: стоп ")) +
           Insights::formatSigned(move->first, 1) + QStringLiteral(" → ") +
           Insights::formatSigned(move->second, 1);
}

qint64 moveCount(const std::optional<std::vector<FeedItem>>& feed) {
    if (!feed || feed->empty())
        return 0;
    qint64 count = 0;
    // The reset below is only right if lines are visited in journal order. Two trailing moves, a
    // close, one trailing move and a break-even move give 1.
    for (const FeedItem& item : journalOrder(*feed)) {
        const QString msg = item.msg.value_or(QString());
        if (lowerKind(item.kind) == QLatin1String("trade") &&
            msg.toLower().contains(QLatin1String("closed"))) {
            count = 0;
            continue;
        }
        if (isStopMove(item.kind, msg, item.slOld, item.slNew) &&
            !isBreakEvenMove(item.kind, msg, item.slOld, item.slNew))
            ++count;
    }
    return count;
}

std::optional<bool> trailingEnabled(const std::optional<std::vector<FeedItem>>& feed) {
    static const QRegularExpression on = BotPattern::make("trail(?:on|stop|atr)?\\s*=\\s*1");
    static const QRegularExpression off = BotPattern::make("trail(?:on|stop|atr)?\\s*=\\s*0");
    if (!feed)
        return std::nullopt;
    // Walks back from the end of the list as given. Only the settings line found first is read; if
    // it says nothing about trailing, the answer is none and earlier settings lines are not
    // consulted.
    const auto last = std::find_if(feed->crbegin(), feed->crend(), [](const FeedItem& item) {
        return lowerKind(item.kind) == QLatin1String("settings");
    });
    if (last == feed->crend() || !last->msg)
        return std::nullopt;
    const QString m = last->msg->toLower();
    if (BotPattern::first(on, m).hasMatch())
        return true;
    if (BotPattern::first(off, m).hasMatch())
        return false;
    if (!m.contains(QStringLiteral("трейлинг")))
        return std::nullopt;
    // Naming trailing without an explicit 0 or 1 counts as on, unless the line carries one of
    // these off marks.
    return !(m.contains(QLatin1String("=0")) || m.contains(QStringLiteral("выкл")) ||
             m.contains(QLatin1String("off")));
}

State state(const std::optional<LiveInfo>& live, const std::optional<PositionSnapshot>& snapshot,
            const std::optional<std::vector<FeedItem>>& feed, std::optional<double> entry,
            bool isLong) {
    const LiveInfo noLive;
    const PositionSnapshot noSnapshot;
    const LiveInfo& l = live ? *live : noLive;
    const PositionSnapshot& s = snapshot ? *snapshot : noSnapshot;
    const std::optional<bool> trailOn = pick(s.trailOn, l.trailOn);
    const std::optional<bool> trailActive = pick(s.trailActive, l.trailActive);
    const std::optional<qint64> trailMoves = pick(s.trailMoves, l.trailMoves);
    const std::optional<double> stated = pick(s.trailActivatePts, l.trailActivatePts);

    State st;
    // A missing, zero, negative or non-finite distance leaves the default of 10, which keeps
    // `activatePts` positive and finite.
    if (stated && std::isfinite(*stated) && *stated > 0)
        st.activatePts = *stated;
    const qint64 feedMoves = moveCount(feed);
    const std::optional<bool> setting = trailingEnabled(feed);
    // Tells what decided `on`, not whether it is on: a feed setting that switches trailing off
    // still gives "feed".
    if (trailOn)
        st.source = QStringLiteral("field");
    else if (feedMoves > 0 || setting)
        st.source = QStringLiteral("feed");
    else
        st.source = QStringLiteral("none");

    // A stated flag settles it, even against the feed. Without one, a trailing move counted in the
    // feed outweighs a setting that reads as off.
    st.on = trailOn ? *trailOn : (feedMoves > 0 || setting.value_or(false));
    // While trailing is off, `active`, `moves` and `arm` keep their defaults, though the source
    // and distance are already filled in.
    if (!st.on)
        return st;
    st.active = trailActive ? *trailActive : feedMoves > 0;
    st.moves = trailMoves ? *trailMoves : feedMoves;
    // With entry 2340 and a distance of 10, a long arms at 2350 and a short at 2330.
    if (entry)
        st.arm = isLong ? *entry + st.activatePts : *entry - st.activatePts;
    return st;
}

bool armBeyondTarget(std::optional<double> arm, std::optional<double> target, bool isLong) {
    const auto usable = [](std::optional<double> v) { return v && std::isfinite(*v) && *v > 0; };
    if (!usable(arm) || !usable(target))
        return false;
    // The tiny margin keeps rounding noise from making equal prices look beyond each other. For a
    // long, arm 2350 is beyond target 2345 but not beyond 2350.
    return isLong ? *arm > *target + 0.000000001 : *arm < *target - 0.000000001;
}

std::optional<QString> statusLine(bool on, bool active, qint64 moves, std::optional<double> stop,
                                  const std::optional<QString>& movedAt, bool beyondTarget,
                                  double activatePts) {
    if (!on)
        return std::nullopt;
    if (active) {
        QString line = QStringLiteral("Трейлинг активен · ") + QString::number(moves) +
                       QLatin1Char(' ') +
                       Insights::plural(moves, QStringLiteral("перенос"),
                                        QStringLiteral("переноса"), QStringLiteral("переносов")) +
                       QStringLiteral(" · стоп ") + Insights::formatSigned(stop, 1);
        if (const auto at = movedAtText(movedAt))
            line += QStringLiteral(" · ") + *at;
        return line;
    }
    // Before trailing becomes active only the distance matters; moves, stop and move time are left
    // out. A distance of 10 with the arm beyond the target gives "Трейлинг: ждёт +10 п. (дальше
    // цели)".
    QString line =
        QStringLiteral("Трейлинг: ждёт +") + pointsText(activatePts) + QStringLiteral(" п.");
    if (beyondTarget)
        line += QStringLiteral(" (дальше цели)");
    return line;
}

QString pointsText(double points) {
    const double whole = std::round(points);
    // Values within a millionth of a whole number print without decimals: 10.0000001 gives "10".
    if (std::fabs(points - whole) <= 0.000001)
        return DecimalText::fixed(0, whole + 0.0); // + 0.0 turns −0 into 0
    return Insights::formatNumber(1, points);
}

std::optional<QString> movedAtText(const std::optional<QString>& movedAt) {
    const std::optional<QDateTime> at = parseStamp(movedAt);
    if (!at)
        return std::nullopt;
    return QStringLiteral("перенос ") +
           cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(*at);
}

} // namespace Trail

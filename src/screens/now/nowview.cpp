/*
 * Builds the tab's frame as plain values. view() takes everything from its Inputs, the current
 * time included, and combines the small functions above it, so equal inputs give an equal View.
 * The refresh pace and the data time are worked out once and shared by the banners' texts and, for
 * the pace, the footer. Banner texts are filled in whether or not their banner is due; the
 * connectionBanner number tells which one applies.
 */
#include "screens/now/nowview.h"

#include "interpret/calc.h"
#include "model/servertime.h"
#include "store/alarmidentity.h"
#include "store/dashboardstore.h"
#include "store/syntheticalarms.h"
#include "ui/linktexts.h"

namespace NowView {

namespace {

// The fixed zone and POSIX locale keep the texts independent of the device's own zone and
// language.
QString tashkent(const QString& pattern, const QDateTime& moment) {
    return cachedFormatter(pattern, tashkentZone(), posixLocale()).format(moment);
}

// Blanks and tabs of every kind, not line breaks.
QString trimBlanks(const QString& text) {
    // The tab is named separately because Unicode files it under control characters, not space
    // separators. The category test lets a no-break space count as blank but keeps the line and
    // paragraph separators.
    const auto blank = [](QChar c) {
        return c == QLatin1Char('\t') ||
               (c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
                c.category() == QChar::Separator_Space);
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    // Stops at begin, so a text of blanks alone gives an empty string, not a negative length.
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

Content content(const std::optional<DashboardData>& data) {
    if (!data)
        return Content::placeholder;
    // An answer that lacks the flag counts as filled.
    if (data->empty.value_or(false))
        return Content::empty;
    return Content::cards;
}

QString dataTimeText(const std::optional<QDateTime>& lastOkData,
                     const std::optional<QDateTime>& dataAt, const QDateTime& now) {
    // The last successful answer's time wins; dataAt only stands in when there is none.
    const std::optional<QDateTime> at = lastOkData ? lastOkData : dataAt;
    if (!at)
        return QStringLiteral("—");
    const QString full = tashkent(QStringLiteral("dd.MM HH:mm:ss"), *at);
    const QString today = tashkent(QStringLiteral("dd.MM HH:mm:ss"), now);
    // The first five characters are day and month, already in Tashkent time, so the date turns at
    // midnight there: 19:30 UTC is 00:30 of the next day. Data from 12.12 23:59:58 seen ten
    // seconds later therefore keep their date.
    const QString shown =
        full.left(5) == today.left(5) ? tashkent(QStringLiteral("HH:mm:ss"), *at) : full;
    return shown + QStringLiteral(" Ташкент");
}

QString pollText(bool usesPositionFeed, int pollSeconds) {
    if (usesPositionFeed)
        return QStringLiteral("позиция 1,5 с · данные 10 с");
    return QStringLiteral("каждые ") + QString::number(pollSeconds) + QStringLiteral(" с");
}

// Unlike dataTimeText this does not fall back on dataAt: until an answer has succeeded the footer
// shows a dash, even if a banner names the time of the data.
QString footerText(const std::optional<QDateTime>& lastOkData, const QString& poll) {
    const QString time =
        lastOkData ? tashkent(QStringLiteral("HH:mm:ss"), *lastOkData) : QStringLiteral("—");
    return QStringLiteral("Обновлено ") + time + QStringLiteral(" Ташкент · ") + poll +
           QStringLiteral("\nПотяните вниз, чтобы обновить сейчас");
}

// Offline goes first, so saved data shown without a connection get the offline banner.
ConnectionBanner connectionBanner(bool offline, const std::optional<QDateTime>& cachedAt) {
    if (offline)
        return ConnectionBanner::offline;
    return cachedAt ? ConnectionBanner::saved : ConnectionBanner::none;
}

double cardsOpacity(bool offline, const std::optional<QDateTime>& cachedAt) {
    // Read as (offline or cachedAt), the same two conditions that raise a connection banner: the
    // cards are dimmed exactly while one is due.
    return offline || cachedAt ? 0.55 : 1.0;
}

std::vector<PolicyBanner> policyBanners(const DashboardData& data, const AlarmInbox& inbox,
                                        const QDateTime& now) {
    std::vector<PolicyBanner> banners;
    // The inbox is asked under the identity made from the alarm's time, level and text; any status
    // but unread keeps the banner away.
    const auto unread = [&](const Alarm& alarm) {
        return inbox.status(alarmID(alarm.ms, alarm.level, alarm.text), now).kind ==
               AlarmReadStatus::Case::unread;
    };
    if (const std::optional<Alarm> writers = writersAlarm(data); writers && unread(*writers))
        banners.push_back({QStringLiteral("exclamationmark.octagon.fill"),
                           QStringLiteral("Несколько экземпляров бота"),
                           writers->text.value_or(QString()), int(Tone::neg)});
    if (const std::optional<Alarm> fallback = fallbackAlarm(data); fallback && unread(*fallback))
        banners.push_back({QStringLiteral("exclamationmark.triangle.fill"),
                           QStringLiteral("Запасной режим (fallback)"),
                           fallback->text.value_or(QString()), int(Tone::warn)});
    return banners;
}

QString instrumentChipText(InstrumentChoice instrument, const std::optional<DashboardData>& data) {
    // Without data or a guard section this is false, so the demo word needs an explicit "ok".
    const bool demo = data && data->guard_ && data->guard_->state == u"ok";
    if (instrument == InstrumentChoice::all)
        return demo ? QStringLiteral("GC + MGC · Демо") : QStringLiteral("GC + MGC");
    if (!data)
        return raw(instrument);
    const QString name = Calc::instrument(*data);
    std::optional<QString> account;
    // The live section's account goes before the guard's. With neither, the name stands alone,
    // without the demo word.
    if (data->live && data->live->account)
        account = data->live->account;
    else if (data->guard_ && data->guard_->account)
        account = data->guard_->account;
    if (!account)
        return name;
    const QString trimmed = trimBlanks(*account);
    // An account "12345678" with blanks around it becomes "••5678". One of four characters or
    // fewer appears whole after the dots, and one made of blanks becomes a dash.
    const QString tail =
        trimmed.isEmpty() ? QStringLiteral("—") : QStringLiteral("••") + trimmed.right(4);
    return name + QStringLiteral(" · ") + (demo ? QStringLiteral("Демо ") : QString()) + tail;
}

View view(const Inputs& in) {
    View v;
    v.content = int(content(in.data));
    v.combined = in.instrument == InstrumentChoice::all;
    v.instrumentLine = instrumentChipText(in.instrument, in.data);
    if (in.data && in.data->empty.value_or(false)) {
        v.emptyTitle = QStringLiteral("Нет данных бота");
        v.emptyText =
            in.data->emptyReason.value_or(QStringLiteral("Журнал бота ещё не найден на сервере."));
    }
    const QString poll = pollText(in.usesPositionFeed, in.pollSeconds);
    const QString time = dataTimeText(in.lastOkData, in.dataAt, in.now);
    v.connectionBanner = int(connectionBanner(in.offline, in.cachedAt));
    // Whether the failure is an unreadable answer changes only the title; the text below still
    // gives the data's time and the retry pace.
    const bool unreadable = in.failure && in.failure->isUnreadable();
    v.offlineTitle = unreadable ? LinkTexts::unreadable : QStringLiteral("Нет связи с дашбордом");
    // An answer refused as too large is asked for again only at the failure pace.
    const QString retry = in.failure && in.failure->tooLarge
                              ? QStringLiteral("каждые ") +
                                    QString::number(DashboardStore::failurePause) +
                                    QStringLiteral(" с")
                              : poll;
    v.offlineText = QStringLiteral("Показаны последние данные от ") + time +
                    QStringLiteral(".\nПовтор ") + retry + QStringLiteral(".");
    v.savedTitle = QStringLiteral("Сохранённые данные");
    v.savedSub = QStringLiteral("Данные от ") + time +
                 QStringLiteral(" — сохранены на устройстве. Обновляю…");
    v.cardsOpacity = cardsOpacity(in.offline, in.cachedAt);
    // An empty answer raises no policy banners, even if its alarms exist. Each banner is wrapped
    // in a QVariant so that QML can read its properties from the list.
    if (in.data && v.content == int(Content::cards))
        for (const PolicyBanner& banner : policyBanners(*in.data, in.inbox, in.now))
            v.policyBanners.append(QVariant::fromValue(banner));
    v.footer = footerText(in.lastOkData, poll);
    return v;
}

} // namespace NowView

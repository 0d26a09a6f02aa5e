/*
 * Builds the regulators' news card from the info answer. newsCard() takes the sorted and shortened
 * list from newsItems(), turns each entry into a Row with its time text and checked link, and
 * marks where dividers go. Without a news block the default, hidden view is returned.
 */
#include "screens/market/newscard.h"

#include "interpret/formatters.h"
#include "model/servertime.h"

#include <algorithm>

namespace NewsCard {

std::vector<NewsItem> newsItems(const NewsBlock& block) {
    std::vector<NewsItem> items = block.items.value_or(std::vector<NewsItem>{});
    std::stable_sort(items.begin(), items.end(), [](const NewsItem& a, const NewsItem& b) {
        // Times 5, none, 9, 5 come out as 9, 5, 5, none, the two fives in the order sent.
        return a.ms.value_or(0) > b.ms.value_or(0);
    });
    // Cutting before the sort would keep the first six sent, not the newest six.
    if (items.size() > maxRows)
        items.resize(maxRows);
    return items;
}

std::optional<QUrl> safeLink(const std::optional<QString>& link) {
    if (!link)
        return std::nullopt;
    // Strict mode makes malformed text an invalid URL instead of repairing it.
    const QUrl url(*link, QUrl::StrictMode);
    // QUrl lowers the scheme it reads; the text itself must say "https". A user part
    // ("https://bank.example@evil.example/") only disguises where the link really goes.
    if (!url.isValid() || url.scheme() != QStringLiteral("https") ||
        !link->startsWith(QStringLiteral("https:")) || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.authority().contains(QLatin1Char('@')))
        return std::nullopt;
    return url;
}

QString newsTimeText(const NewsItem& item) {
    QString text = item.src.value_or(QString());
    if (!item.ms)
        return text;
    // The stored moment is UTC and the text is Tashkent time, five hours ahead: 21:30 UTC reads as
    // 02:30 of the next day.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*item.ms, QTimeZone::utc());
    return text + QStringLiteral(" · ") + Insights::dayMonthText(at, tashkentZone()) +
           QStringLiteral(", ") +
           cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(at);
}

Row row(const NewsItem& item) {
    Row r;
    r.id = item.id();
    r.title = item.title.value_or(QStringLiteral("—"));
    r.timeText = newsTimeText(item);
    r.link = safeLink(item.link);
    return r;
}

View newsCard(const std::optional<InfoData>& info) {
    View v;
    if (!info || !info->news)
        return v;
    v.shown = true;
    const std::vector<NewsItem> items = newsItems(*info->news);
    // The server's status text takes precedence over the stock sentence, and is read only when
    // there are no entries.
    if (items.empty())
        v.emptyText = info->news->statusText.value_or(QStringLiteral("Новостей нет"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        Row r = row(items[i]);
        // Of three rows, 0 and 1 get a divider; the last has none.
        r.divider = i + 1 < items.size();
        v.rows.push_back(r);
    }
    return v;
}

} // namespace NewsCard

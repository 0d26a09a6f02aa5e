#pragma once

// The regulators' news card: the six newest entries, each a link when its address is safe to
// hand to the browser.

#include "model/infodata.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace NewsCard {

inline constexpr std::size_t maxRows = 6;

// Newest first (a missing time counting 0, equal times in the server's order), at most six.
std::vector<NewsItem> newsItems(const NewsBlock& block);

// The address when it is a well-formed https address with a host and no user part; none
// otherwise (no link, any other scheme, a user part, an unreadable text).
std::optional<QUrl> safeLink(const std::optional<QString>& link);

// "ФРС · 13 декабря, 14:05"; the source alone without a time.
QString newsTimeText(const NewsItem& item);

struct Row {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString timeText MEMBER timeText)
    Q_PROPERTY(bool linked READ linked)
    Q_PROPERTY(bool divider MEMBER divider)

public:
    QString id;
    QString title;
    QString timeText;
    std::optional<QUrl> link;
    bool divider = false;

    bool linked() const { return link.has_value(); }
    bool operator==(const Row&) const = default;
};

Row row(const NewsItem& item);

struct View {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString sources MEMBER sources)
    Q_PROPERTY(bool showEmpty READ showEmpty)
    Q_PROPERTY(QString emptyText MEMBER emptyText)

public:
    bool shown = false;
    QString title = QStringLiteral("Новости регуляторов");
    QString sources = QStringLiteral("ФРС · BEA · EIA");
    QString emptyText;
    // QML reads them through the view model's list, updated in place.
    std::vector<Row> rows;

    bool showEmpty() const { return shown && rows.empty(); }
    bool operator==(const View&) const = default;
};

// Shown only while the info answer has a news block.
View newsCard(const std::optional<InfoData>& info);

} // namespace NewsCard

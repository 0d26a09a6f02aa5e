/*
 * Reduces pasted addresses to a bare host for comparison and tidies them for storage.
 * normalizedBaseURL uses hostOf only to recognise a retired host; the address it returns otherwise
 * is built from the typed text, keeping its letter case, port and path.
 */
#include "client/baseurl.h"

#include <QSet>

namespace {

// Characters that messengers slip into copied text and that nobody types on purpose.
bool isInvisible(QChar c) {
    switch (c.unicode()) {
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
        return true;
    default:
        return false;
    }
}

QString withoutInvisible(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isInvisible(c))
            out.append(c);
    }
    return out;
}

} // namespace

bool isRetiredHost(const QString& host) {
    // Lower-cased to match what hostOf returns; the argument itself is compared as given, so it
    // must already be lower case.
    static const QSet<QString> retired{QStringLiteral(QM_RETIRED_HOST_1).toLower(),
                                       QStringLiteral(QM_RETIRED_HOST_2).toLower()};
    return retired.contains(host);
}

std::optional<QString> hostOf(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString s;
    s.reserve(text->size());
    // QChar::isSpace is exactly the Unicode White_Space property, line breaks included.
    for (QChar c : *text) {
        if (!c.isSpace() && !isInvisible(c))
            s.append(c);
    }
    s = s.toLower();

    // Traced through the steps below, "u@Host.:8443/x" becomes "u@host.:8443", then "host.:8443",
    // "host." and "host".
    if (const qsizetype at = s.indexOf(QLatin1String("://")); at >= 0)
        s = s.mid(at + 3);
    else if (s.startsWith(QLatin1String("//")))
        s = s.mid(2);

    // The path goes before the "@" is looked for; otherwise "host/a@b" would give "b".
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'/' || c == u'?' || c == u'#' || c == u'\\') {
            s.truncate(i);
            break;
        }
    }
    if (const qsizetype at = s.lastIndexOf(u'@'); at >= 0)
        s = s.mid(at + 1);
    // Cut only after the user part is gone, or "user:pw@host" would end as "user".
    if (const qsizetype colon = s.indexOf(u':'); colon >= 0)
        s.truncate(colon);
    while (s.endsWith(u'.'))
        s.chop(1);

    if (s.isEmpty())
        return std::nullopt;
    return s;
}

QString normalizedBaseURL(const QString& typed, const QString& defaultAddress) {
    if (const auto host = hostOf(typed); host && isRetiredHost(*host))
        return defaultAddress;
    // Invisible characters go first, as trimming would stop at one and leave the spaces behind it.
    QString s = withoutInvisible(typed).trimmed();
    if (s.isEmpty())
        return {};
    if (!s.contains(QLatin1String("://")))
        s.prepend(QLatin1String("https://"));
    while (s.endsWith(u'/') && !s.endsWith(QLatin1String("://")))
        s.chop(1);
    return s;
}

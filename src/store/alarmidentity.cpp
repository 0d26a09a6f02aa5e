/*
 * Hashes an alarm's content into a fixed-length key, so that equal content gives the same key
 * wherever it is computed.
 */
#include "store/alarmidentity.h"

QString fnv1aHex(const QString& text) {
    constexpr quint64 offsetBasis = 0xcbf29ce484222325ULL;
    constexpr quint64 prime = 0x100000001b3ULL;
    quint64 hash = offsetBasis;
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        // Without the cast, a signed char from 0x80 up would sign-extend and flip the hash's upper
        // bits too.
        hash ^= static_cast<quint8>(c);
        hash *= prime;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

QString alarmID(std::optional<qint64> ms, const std::optional<QString>& level,
                const std::optional<QString>& text) {
    const QString lvl = level.value_or(QString()).trimmed().toLower();
    const QString key = QString::number(ms.value_or(0)) + QLatin1Char('|') + lvl +
                        QLatin1Char('|') + text.value_or(QString());
    return fnv1aHex(key);
}

/*
 * Looks up headers and words transport failures for the user. Kinds with a fixed phrase ignore the
 * detail; only other falls through to the stack's own description, or to a general phrase when
 * that is empty.
 */
#include "client/httptransport.h"

#include "client/qthttptransport.h"

std::optional<QByteArray> headerValue(const HttpHeaders& headers, QByteArrayView name) {
    // An absent header gives no value, while one present but empty gives its empty value, so a
    // caller can tell them apart.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QString TransportFailure::message() const {
    switch (kind) {
    case Kind::timeout:
        return QStringLiteral("превышено время ожидания ответа");
    case Kind::hostNotFound:
        return QStringLiteral("сервер не найден");
    case Kind::connectionRefused:
        return QStringLiteral("сервер отклонил соединение");
    case Kind::connectionClosed:
        return QStringLiteral("соединение прервано");
    case Kind::untrustedCertificate:
        return QStringLiteral("сертификат дашборда не является доверенным");
    case Kind::tls:
        return QStringLiteral("защищённое соединение не установлено");
    case Kind::invalidRequest:
        return QStringLiteral("недопустимые символы в заголовках запроса");
    case Kind::tooLarge:
        // Taken from the transport's own limit, so the text follows when that limit changes.
        return QStringLiteral("ответ сервера больше %1 МБ")
            .arg(QtHttpTransport::maxAnswerBytes / (1024 * 1024));
    case Kind::other:
        break;
    }
    return detail.isEmpty() ? QStringLiteral("сетевая ошибка") : detail;
}

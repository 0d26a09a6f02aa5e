/*
 * Turns a failure into the Russian text shown to the user and sorts failures into refusals and
 * unreadable answers. Both tests look at the kind alone, not at the text, the status or tooLarge,
 * and no kind belongs to both groups.
 */
#include "client/apierror.h"

QString APIError::errorDescription() const {
    // Has no full stop because redirected and accessLogin both continue the sentence and end it
    // themselves.
    const QString cfAccess = QStringLiteral(
        "Доступ закрыт Cloudflare Access — нужен service token или bypass для /api/*");
    switch (kind) {
    case Kind::network:
        return QStringLiteral("Нет связи с сервером: ") + text.value_or(QString());
    case Kind::redirected: {
        QString s = cfAccess;
        // The bracketed part appears only when the redirect's host is known; the sentence reads
        // whole without it.
        if (text)
            s += QStringLiteral(" (перенаправление на ") + *text + u')';
        return s + QStringLiteral(". См. CLOUDFLARE-ACCESS.md.");
    }
    case Kind::http:
        return QStringLiteral("Сервер ответил ошибкой HTTP ") + QString::number(status) + u'.';
    case Kind::notJSON: {
        QString s = QStringLiteral("Сервер вернул не JSON");
        if (text)
            s += QStringLiteral(" (") + *text + u')';
        return s + QStringLiteral(" — вероятно, страницу входа вместо данных.");
    }
    // An answer cut off at the size limit has this kind too, so its message follows the same
    // words.
    case Kind::decoding:
        return QStringLiteral("Не удалось разобрать ответ сервера: ") + text.value_or(QString());
    case Kind::notConfigured:
        return QStringLiteral("Не задан адрес сервера. Откройте вкладку «Настройки».");
    case Kind::insecureURL:
        return QStringLiteral("Адрес должен начинаться с https:// — токен не отправляется по "
                              "незащищённому соединению.");
    case Kind::badURL:
        return QStringLiteral("Неверный адрес сервера.");
    case Kind::unauthorized:
        return QStringLiteral("HTTP 401: неверный или отсутствующий read-only токен. Проверьте "
                              "токен во вкладке «Настройки».");
    case Kind::forbidden:
        return QStringLiteral("HTTP 403: запрос запрещён. Токен принимается только для GET "
                              "/api/*; если токен верный — доступ закрыт на краю (Cloudflare "
                              "Access).");
    case Kind::accessLogin:
        return cfAccess + QStringLiteral(". Сервер вернул страницу входа вместо данных.");
    }
    return {};
}

bool APIError::isRefusal() const {
    // The generic http kind is no refusal whatever its status: http(403) gives false, forbidden()
    // gives true.
    return kind == Kind::redirected || kind == Kind::unauthorized || kind == Kind::forbidden ||
           kind == Kind::accessLogin;
}

bool APIError::isUnreadable() const {
    // tooLarge needs no test of its own, since answerTooLarge() already sets the decoding kind.
    return kind == Kind::decoding || kind == Kind::notJSON;
}

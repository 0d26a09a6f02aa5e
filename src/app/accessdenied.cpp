/*
 * Supplies the fixed Russian texts of the access-denied screen: one explanation chosen by the kind
 * of the error, and three hint rows that do not depend on it.
 */
#include "app/accessdenied.h"

namespace AccessDeniedView {

QString explanation(const APIError& error) {
    switch (error.kind) {
    case APIError::Kind::unauthorized:
        return QStringLiteral("Сервер не принял токен (код 401). Токен мог быть заменён на ПК.");
    case APIError::Kind::forbidden:
        return QStringLiteral("Сервер запретил запрос (код 403). Если токен верный — доступ "
                              "закрыт на краю (Cloudflare Access).");
    default:
        return QStringLiteral(
            "Доступ закрыт Cloudflare Access: сервер вернул страницу входа вместо данных.");
    }
}

const std::array<HintRow, 3>& hints() {
    // Built on the first call and kept for the life of the process, so the reference returned
    // stays valid for callers.
    static const std::array<HintRow, 3> rows{{
        {QStringLiteral("401"), QStringLiteral("неверный токен — вставьте новый")},
        {QStringLiteral("403"), QStringLiteral("токен верный, запрос запрещён")},
        {QStringLiteral("Cloudflare"), QStringLiteral("вход Access — см. «Дополнительно»")},
    }};
    return rows;
}

} // namespace AccessDeniedView

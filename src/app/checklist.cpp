#include "app/checklist.h"

namespace CheckList {

std::array<Row, 3> rows(const ConnCheck& check) {
    const QString none = QStringLiteral("—");
    Row server{QStringLiteral("Сервер отвечает"), check.server,
               check.server == true ? QStringLiteral("/api/data") : QStringLiteral("нет ответа")};

    Row token{QStringLiteral("Токен принят"), check.token, none};
    if (check.token)
        token.detail = *check.token ? QStringLiteral("только чтение") : QStringLiteral("отклонён");

    // Without a bot text the row is a failure only once the token was accepted; before that
    // it cannot tell.
    Row bot{QStringLiteral("Бот найден"), std::nullopt, none};
    if (check.bot) {
        bot.state = true;
        bot.detail = *check.bot;
        bot.strongDetail = true;
    } else if (check.token == true) {
        bot.state = false;
    }
    return {server, token, bot};
}

} // namespace CheckList

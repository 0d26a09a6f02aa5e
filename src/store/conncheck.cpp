/*
 * Turns the result of a connection check into what can be said of server, token and bot. An answer
 * gives all three; an error is sorted by how far the request got, and what it cannot tell stays
 * absent.
 */
#include "store/conncheck.h"

#include "interpret/calc.h"
#include "model/dashboarddata.h"

namespace {

// Blanks and tabs only: a line break is part of what the bot sent.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString ConnCheck::botText(const DashboardData& data) {
    if (data.empty == true)
        return QStringLiteral("журнал не найден");
    QString text = Calc::instrument(data);
    std::optional<QString> account;
    // The guard's account is used only when the live block names none. A live account that is
    // present but blank still wins and shows as a dash.
    if (data.live && data.live->account)
        account = data.live->account;
    else if (data.guard_)
        account = data.guard_->account;
    if (account) {
        const QString trimmed = trimBlanks(*account);
        text += QStringLiteral(" · ");
        text += trimmed.isEmpty() ? QStringLiteral("—") : QStringLiteral("••") + trimmed.right(4);
    }
    return text;
}

ConnCheck ConnCheck::answered(const DashboardData& data) {
    return {true, true, botText(data), std::nullopt};
}

ConnCheck ConnCheck::failed(const APIError& error) {
    ConnCheck check;
    check.error = error.errorDescription();
    switch (error.kind) {
    // The server replied, but such a reply says nothing definite about the token, so `token` stays
    // absent.
    case APIError::Kind::http:
    case APIError::Kind::notJSON:
    case APIError::Kind::decoding:
        check.server = true;
        break;
    // The server replied and access was refused, which counts as a refused token.
    case APIError::Kind::redirected:
    case APIError::Kind::unauthorized:
    case APIError::Kind::forbidden:
    case APIError::Kind::accessLogin:
        check.server = true;
        check.token = false;
        break;
    // No answer came from the dashboard, so the token remains untested.
    case APIError::Kind::network:
    case APIError::Kind::notConfigured:
    case APIError::Kind::insecureURL:
    case APIError::Kind::badURL:
        check.server = false;
        break;
    }
    return check;
}

ConnCheck ConnCheck::notConfigured() {
    return {false, std::nullopt, std::nullopt, APIError::notConfigured().errorDescription()};
}

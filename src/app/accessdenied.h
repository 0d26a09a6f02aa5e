#pragma once

#include "client/apierror.h"

#include <QString>

#include <array>

// The access-denied screen: why the dashboard refused and what the user can do about it.
namespace AccessDeniedView {

inline const QString title = QStringLiteral("Доступ не разрешён");
inline const QString newTokenButton = QStringLiteral("Ввести новый токен");
inline const QString retryButton = QStringLiteral("Повторить");

// The explanation of the refusal: 401 and 403 have their own, every other case (redirect,
// access login page, …) reads as a Cloudflare Access login.
QString explanation(const APIError& error);

struct HintRow {
    QString key;
    QString value;

    bool operator==(const HintRow&) const = default;
};

// The three fixed hints, the same for every refusal.
const std::array<HintRow, 3>& hints();

} // namespace AccessDeniedView

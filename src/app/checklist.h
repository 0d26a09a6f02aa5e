#pragma once

#include "store/conncheck.h"

#include <QString>

#include <array>
#include <optional>

// The result block of a connection check: three rows, each with a state that may be
// undetermined, and the warning line with the failure text.
namespace CheckList {

inline const QString caption = QStringLiteral("ПРОВЕРКА");

struct Row {
    QString title;
    std::optional<bool> state; // none: undetermined (dashed circle)
    QString detail;
    bool strongDetail = false; // bold in the primary text colour

    bool operator==(const Row&) const = default;
};

// "Сервер отвечает", "Токен принят", "Бот найден".
std::array<Row, 3> rows(const ConnCheck& check);

} // namespace CheckList

#pragma once

#include "app/displayname.h"

#include <QString>

#include <optional>

// The texts of the lock cover. Every button starts the same attempt; the titles only tell
// the user what the prompt will offer first.
namespace LockScreen {

inline const QString title = appDisplayName;
inline const QString message = QStringLiteral("Данные скрыты. Подтвердите, что это вы.");

struct Buttons {
    QString primary;
    std::optional<QString> secondary;

    bool operator==(const Buttons&) const = default;
};

Buttons buttons(const QString& biometryName, bool passcodeFirst);

} // namespace LockScreen

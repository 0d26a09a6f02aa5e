/*
 * Maps the outcome of an unlock attempt to its Russian text, with the wording of a failure chosen
 * by the biometry's name.
 */
#include "app/lockerrortext.h"

// The match is exact, case included, so an empty name or "face id" counts as the passcode.
bool isBiometryName(const QString& name) {
    return name == QStringLiteral("Face ID") || name == QStringLiteral("Touch ID");
}

std::optional<QString> lockErrorText(const QString& biometryName, LockOutcome outcome) {
    switch (outcome) {
    case LockOutcome::failed:
        // With "Face ID" the text begins "Face ID не распознан"; with an empty name it speaks of
        // the passcode instead.
        if (isBiometryName(biometryName))
            return biometryName +
                   QStringLiteral(" не распознан. Можно ввести код-пароль этого iPhone.");
        return QStringLiteral("Код-пароль не принят. Попробуйте ещё раз.");
    case LockOutcome::lockout:
        return biometryName + QStringLiteral(" временно заблокирован. Введите код-пароль iPhone.");
    case LockOutcome::unavailable:
        return QStringLiteral("На iPhone не настроен код-пароль — проверка недоступна.");
    case LockOutcome::success:
    case LockOutcome::cancelled:
        break;
    }
    return std::nullopt;
}

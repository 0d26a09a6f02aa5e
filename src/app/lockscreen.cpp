/*
 * Picks the lock cover's button titles and their order from the biometry's name and a
 * passcode-first flag.
 */
#include "app/lockscreen.h"

#include "app/lockerrortext.h"

namespace LockScreen {

Buttons buttons(const QString& biometryName, bool passcodeFirst) {
    const QString passcode = QStringLiteral("Ввести код-пароль");
    if (!isBiometryName(biometryName))
        return {passcode, std::nullopt};
    // With "Face ID" this gives "Ввести код-пароль" first and "Повторить Face ID" second.
    if (passcodeFirst)
        return {passcode, QStringLiteral("Повторить ") + biometryName};
    return {QStringLiteral("Открыть · ") + biometryName, passcode};
}

} // namespace LockScreen

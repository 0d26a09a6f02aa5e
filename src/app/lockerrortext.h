#pragma once

#include "platform/lockoutcome.h"

#include <QString>

#include <optional>

// Whether the name is a biometry's ("Face ID", "Touch ID") rather than the passcode's.
bool isBiometryName(const QString& name);

// The Russian explanation of an attempt that did not unlock; none for a success or a cancel.
std::optional<QString> lockErrorText(const QString& biometryName, LockOutcome outcome);

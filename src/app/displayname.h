#pragma once

#include <QString>

// The name the app shows on its onboarding, splash and lock screens.
inline const QString appDisplayName = QStringLiteral("Velmorra");

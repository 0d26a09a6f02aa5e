#pragma once

#include <QLoggingCategory>

// Where the preferences say what befell them: the keys, never the values.
Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

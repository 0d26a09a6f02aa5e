/*
 * Defines the logging category under which preferences messages are reported.
 */
#include "client/preferenceslog.h"

Q_LOGGING_CATEGORY(lcPreferences, "quillowmarsten.preferences")

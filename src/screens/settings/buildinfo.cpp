#include "screens/settings/buildinfo.h"

// Defined for this file alone, so a new commit recompiles nothing else.
#ifndef QM_BUILD_VERSION
#define QM_BUILD_VERSION ""
#endif
#ifndef QM_BUILD_COMMIT
#define QM_BUILD_COMMIT ""
#endif

namespace BuildInfo {

namespace {
std::optional<QString> given(const char* text) {
    const QString value = QString::fromUtf8(text).trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}
} // namespace

std::optional<QString> version() {
    return given(QM_BUILD_VERSION);
}

std::optional<QString> commit() {
    return given(QM_BUILD_COMMIT);
}

} // namespace BuildInfo

/*
 * Folds blank texts into the missing case, so callers need only one test.
 */
#include "model/trimmedtext.h"

std::optional<QString> trimmedNonEmpty(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

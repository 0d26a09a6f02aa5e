#pragma once

#include <QString>

#include <optional>

// A text trimmed of white space and line breaks at both ends; one that is empty after
// trimming counts as absent.
std::optional<QString> trimmedNonEmpty(const std::optional<QString>& text);

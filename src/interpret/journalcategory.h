#pragma once

#include <QString>

#include <optional>

namespace Insights {

// Colour class of a journal row kind; the feed row shows it in the semantic colour of the same
// name.
enum class CategoryTone { gold, mute, pos, info, warn, neg };

// Russian label of a journal row kind; an unknown kind is shown as sent, a missing one as "".
QString categoryLabel(const std::optional<QString>& kind);

// Colour class of a journal row kind; unknown and missing kinds are muted.
CategoryTone categoryTone(const std::optional<QString>& kind);

} // namespace Insights

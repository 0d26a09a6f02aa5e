#pragma once

#include <QString>

#include <optional>

// What the build was made from: the project's version and the source commit, as the build
// system passed them; none when it passed nothing.
namespace BuildInfo {

std::optional<QString> version();
std::optional<QString> commit();

} // namespace BuildInfo

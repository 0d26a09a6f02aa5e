#pragma once

#include <QString>

#include <optional>

// Clean-up of dashboard addresses typed or pasted on a phone.

// The lower-case host name of anything that looks like an address, or none.
std::optional<QString> hostOf(const std::optional<QString>& text);

// Whether the host is one of the two retired dashboard host names.
bool isRetiredHost(const QString& host);

// The base address to store for a typed address: an address on a retired host becomes
// defaultAddress; otherwise invisible characters are removed, the ends trimmed, "https://" put
// in front when there is no scheme and trailing "/" removed. Neither lower-cases nor validates.
QString normalizedBaseURL(const QString& typed, const QString& defaultAddress);

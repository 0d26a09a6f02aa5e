#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// How the read-only token travels; the raw text is both the stored preference and the header name.
enum class TokenHeader { authorizationBearer, xApiToken };

inline constexpr std::array allTokenHeaders{TokenHeader::authorizationBearer,
                                            TokenHeader::xApiToken};

QString raw(TokenHeader header);
std::optional<TokenHeader> tokenHeaderFromRaw(QStringView text);

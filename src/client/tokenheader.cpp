/*
 * Maps each token header choice to its raw text and back, trying every listed value, so unknown
 * text gives no value, not a default.
 */
#include "client/tokenheader.h"

QString raw(TokenHeader header) {
    switch (header) {
    case TokenHeader::authorizationBearer:
        return QStringLiteral("Authorization");
    case TokenHeader::xApiToken:
        return QStringLiteral("X-Api-Token");
    }
    return {};
}

std::optional<TokenHeader> tokenHeaderFromRaw(QStringView text) {
    for (TokenHeader header : allTokenHeaders) {
        if (text == raw(header))
            return header;
    }
    return std::nullopt;
}

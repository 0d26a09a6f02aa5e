#pragma once

#include "client/tokenheader.h"

#include <QString>
#include <QUrl>

#include <optional>

// Everything one dashboard request needs; built anew by the settings for every request.
struct APIConfig {
    QUrl baseURL;
    std::optional<QString> token;
    TokenHeader tokenHeader = TokenHeader::authorizationBearer;
    std::optional<QString> cfAccessClientId;
    std::optional<QString> cfAccessClientSecret;
    std::optional<QString> inst;

    friend bool operator==(const APIConfig&, const APIConfig&) = default;
};

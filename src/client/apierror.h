#pragma once

#include <QString>

#include <optional>

// The one failure of the dashboard client; errorDescription() is the only text the screens show.
struct APIError {
    enum class Kind {
        network,
        redirected,
        http,
        notJSON,
        decoding,
        notConfigured,
        insecureURL,
        badURL,
        unauthorized,
        forbidden,
        accessLogin,
    };

    Kind kind = Kind::network;
    // The payload of network and decoding (message), redirected (host) and notJSON (content
    // type); none for every other case.
    std::optional<QString> text;
    // The payload of http; 0 for every other case.
    int status = 0;
    // A decoding failure of an answer cut off at the transport's size limit: asking again at
    // once would only read the same megabytes again.
    bool tooLarge = false;

    static APIError network(const QString& message) { return {Kind::network, message, 0}; }
    static APIError redirected(const std::optional<QString>& host) {
        return {Kind::redirected, host, 0};
    }
    static APIError http(int status) { return {Kind::http, std::nullopt, status}; }
    static APIError notJSON(const std::optional<QString>& contentType) {
        return {Kind::notJSON, contentType, 0};
    }
    static APIError decoding(const QString& message) { return {Kind::decoding, message, 0}; }
    static APIError answerTooLarge(const QString& message) {
        return {Kind::decoding, message, 0, true};
    }
    static APIError notConfigured() { return {Kind::notConfigured, std::nullopt, 0}; }
    static APIError insecureURL() { return {Kind::insecureURL, std::nullopt, 0}; }
    static APIError badURL() { return {Kind::badURL, std::nullopt, 0}; }
    static APIError unauthorized() { return {Kind::unauthorized, std::nullopt, 0}; }
    static APIError forbidden() { return {Kind::forbidden, std::nullopt, 0}; }
    static APIError accessLogin() { return {Kind::accessLogin, std::nullopt, 0}; }

    QString errorDescription() const;
    // A refusal at the door (redirect, 401, 403, a Cloudflare Access login page): the root view
    // shows the access-denied screen for these.
    bool isRefusal() const;
    // The server answered, but with nothing that could be read (not JSON, undecodable or too
    // large): no lost link, and said so wherever the link's state is shown.
    bool isUnreadable() const;

    friend bool operator==(const APIError&, const APIError&) = default;
};

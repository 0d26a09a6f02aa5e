#pragma once

#include <QObject>
#include <QString>

#include <optional>

// A text sent by the bot, shown in Russian with the sent text below it when it was translated.
struct BotText {
    Q_GADGET
    Q_PROPERTY(QString shown MEMBER shown)
    Q_PROPERTY(bool hasSent READ hasSent)
    Q_PROPERTY(QString sentText READ sentText)
    Q_PROPERTY(double mainSize MEMBER mainSize)

public:
    QString shown;               // "—" for a missing or blank text
    std::optional<QString> sent; // only when a rule rendered the text in Russian
    double mainSize = 0;         // the main line's size after the caller-size rule

    // `ratio` is the system's text-size ratio (see scaledFontSize). The text is shown as
    // given: redacting it is the caller's job.
    static BotText make(const std::optional<QString>& kind, const std::optional<QString>& text,
                        double mainSize, double ratio);

    bool operator==(const BotText&) const = default;

    // For QML, which reads no optionals.
    bool hasSent() const { return sent.has_value(); }
    QString sentText() const { return sent.value_or(QString()); }
};

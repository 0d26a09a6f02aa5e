#pragma once

// The exit chip of a closed trade: the bot's exit code ("SL", "TP", "FLATTEN", "Б/У", …) and
// the trade's outcome turned into a Russian label, a tone and spoken texts.

#include "model/trade.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace ExitTag {

enum class Tone { pos, neg, be, mute, warn, info };

QString raw(Tone tone);
std::optional<Tone> toneFromRaw(QStringView text);

struct Info {
    QString label;
    Tone tone = Tone::mute;
    bool caps = false;               // the chip shows its text upper-cased
    std::optional<QString> original; // the bot's code as sent, when the label is not just it
    QString compact;                 // short label for narrow places
    QString a11y;
    std::optional<QString> a11yHint;
    bool operator==(const Info&) const = default;
};

// Trimmed, upper-cased, without "/", "_", "-", blanks and backslashes: "sl-be" → "SLBE".
QString normalize(const QString& code);

// How the trade was closed, spoken: "закрыта по стопу", … ; the label itself otherwise.
QString closedPhrase(const QString& label, const QString& shortLabel);

// The chip for a bot exit code alone.
Info info(const QString& code);

// The chip for a closed trade: its break-even and stop-in-profit outcomes come before the
// code. None when the trade carries no exit code.
std::optional<Info> infoWithBE(const Trade& trade);

// The chip of a signal row: "Открыта" for an open signal, the trade's chip for a traded one.
std::optional<Info> signalInfo(const std::optional<QString>& outcome,
                               const std::optional<Trade>& trade);

} // namespace ExitTag

#pragma once

// Numbers inside the bot's texts, read and written exactly as the C library does in the
// POSIX locale, whatever locale the process runs under.

#include <QString>
#include <QStringView>

#include <optional>

namespace DecimalText {

// The whole text read as a decimal number ("2345.5", "2345.", ".5", "-5"); none when any part
// of it does not belong to the number, or it is empty.
std::optional<double> read(QStringView text);

// printf "%.<decimals>f" of the exact binary value: "." as decimal point, "-" for negatives,
// no grouping.
QString fixed(int decimals, double value);

} // namespace DecimalText

#pragma once

// Patterns over the bot's English and Russian texts. They were written for an ICU engine, so
// they ignore case and \d, \w and \s cover all of Unicode; the first match anywhere counts.

#include <QRegularExpression>
#include <QString>

namespace BotPattern {

QRegularExpression make(const char* pattern);

// The first match in the text; no match for a pattern that did not compile.
QRegularExpressionMatch first(const QRegularExpression& pattern, const QString& text);

} // namespace BotPattern

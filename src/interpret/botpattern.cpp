/*
 * Builds the shared bot-text expressions and runs them, answering an invalid pattern with an empty
 * match so that callers need only one check.
 */
#include "interpret/botpattern.h"

namespace BotPattern {

QRegularExpression make(const char* pattern) {
    return QRegularExpression(QString::fromUtf8(pattern),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
}

QRegularExpressionMatch first(const QRegularExpression& pattern, const QString& text) {
    return pattern.isValid() ? pattern.match(text) : QRegularExpressionMatch();
}

} // namespace BotPattern

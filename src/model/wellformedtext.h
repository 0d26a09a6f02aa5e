#pragma once

#include <QString>

// The text with every unpaired UTF-16 surrogate replaced by U+FFFD. A server's JSON may escape
// lone surrogates ("\ud800"); Qt keeps them, and a regular expression then refuses the whole
// text, so anything that masks with patterns cleans the text first.
QString wellFormedText(const QString& text);

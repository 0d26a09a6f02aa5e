#pragma once

#include <QString>

// Texts the kit shows in capitals (card headers, section titles, tags), and the spaces a
// Russian paragraph must not break at.
namespace KitText {

// Upper case by the default Unicode rules, the same whatever the device's language.
QString capitals(const QString& text);

// The paragraph with no-break spaces (U+00A0) where Russian typesetting keeps words together:
// after a one-letter word ("в 15:00"), between a number and its unit ("5 мин", "12 $"), before
// a dash or a "·" separator, and between the last two words of each line so none stands alone ("это
// вы."). Line breaks and every other character stay as they are.
QString keepTogether(const QString& text);

// Only the no-break spaces Russian cannot do without (after a one-letter word, between a number
// and its unit, before a dash or "·"): a short label that lacks the room may put one word on a
// line.
QString keepBound(const QString& text);

// A value made of parts joined by " · " ("14:59:58 · 4 с назад"): each part kept whole and the
// "·" kept with the part before it, so a line breaks only after a separator. A text with no
// separator comes back as it is.
QString keepParts(const QString& text);

// The longest stretch a line break cannot split (by characters; a no-break space joins), for a
// layout that gives a text at least the width of its widest word.
QString longestWord(const QString& text);

} // namespace KitText

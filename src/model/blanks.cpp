/*
 * Trims blanks from both ends of a text by narrowing the view, without copying. The result points
 * into the caller's characters, so these must outlive it. An all-blank text gives an empty view.
 */
#include "model/blanks.h"

namespace Blanks {

bool isBlank(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace Blanks

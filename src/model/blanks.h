#pragma once

#include <QStringView>

// Blanks are the characters of the Unicode space-separator category and the tab. Server
// texts are trimmed of these only: a line break is never a blank, so a value followed by
// one stays unreadable (QString::trimmed() would strip it).
namespace Blanks {

bool isBlank(QChar c);
QStringView trimmed(QStringView text);

} // namespace Blanks

#pragma once

#include <QString>

// What the link to the dashboard is called wherever its state is shown.
namespace LinkTexts {

// The server answered with nothing that could be read (not JSON, undecodable, too large): no
// lost link, and said in these words in the live pill, the banners and Settings alike.
inline const QString unreadable = QStringLiteral("Ответ не прочитан");

} // namespace LinkTexts

#pragma once

#include <QString>

// Texts the kit shows in capitals (card headers, section titles, tags).
namespace KitText {

// Upper case by the default Unicode rules, the same whatever the device's language.
QString capitals(const QString& text);

} // namespace KitText

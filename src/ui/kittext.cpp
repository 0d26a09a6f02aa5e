#include "ui/kittext.h"

namespace KitText {

// QString::toUpper follows the Unicode default mapping and never the locale.
QString capitals(const QString& text) {
    return text.toUpper();
}

} // namespace KitText

#include "ui/kitfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace KitFont {

QString family() {
    return QStringLiteral("Inter");
}

bool install() {
    static const bool installed = [] {
        bool ok = true;
        for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
            const QString path = QStringLiteral(":/ui/fonts/Inter-%1.otf").arg(QLatin1String(face));
            ok = QFontDatabase::addApplicationFont(path) >= 0 && ok;
        }
        return ok;
    }();
    QFont font = QGuiApplication::font();
    font.setFamilies({family()});
    QGuiApplication::setFont(font);
    return installed;
}

} // namespace KitFont

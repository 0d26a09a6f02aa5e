#include "ui/kitfont.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace KitFont {

QString family() {
    return QStringLiteral("Inter");
}

namespace {

// The faces are stored uncompressed in the executable: handed over without a copy, FreeType
// reads them straight from the mapped file, and only the pages it touches become resident.
// Added by path, each face would be read whole into the heap, once for the font database and
// again for every FreeType face opened on it.
int addFace(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), resource.size()));
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

bool install() {
    static const bool installed = [] {
        bool ok = true;
        for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
            const QString path = QStringLiteral(":/ui/fonts/Inter-%1.otf").arg(QLatin1String(face));
            ok = addFace(path) >= 0 && ok;
        }
        return ok;
    }();
    QFont font = QGuiApplication::font();
    font.setFamilies({family()});
    QGuiApplication::setFont(font);
    return installed;
}

} // namespace KitFont

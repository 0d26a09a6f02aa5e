/*
 * Parses the ratio by the C locale, so "1.5" reads alike under every system language; unset, empty
 * or unreadable gives 1.
 */
#include "platform/textscale.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

double TextScale::systemRatio() {
    const QByteArray text = qgetenv("QM_TEXT_SCALE");
    if (text.isEmpty())
        return 1.0;
    bool ok = false;
    const double ratio = QLocale::c().toDouble(QString::fromLatin1(text), &ok);
    return ok ? ratio : 1.0; // the font-size rule clamps whatever comes through
}

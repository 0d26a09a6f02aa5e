/*
 * Sends addresses to the installed opener, or to QDesktopServices when none is.
 */
#include "platform/linkopener.h"

#include "platform/desktoplinkopener.h"

#include <QDesktopServices>

namespace {

LinkOpener* installedOpener = nullptr;

} // namespace

LinkOpener& LinkOpener::current() {
    // Built on the first call, even when another opener is installed.
    static DesktopLinkOpener system;
    return installedOpener ? *installedOpener : system;
}

void LinkOpener::install(LinkOpener* opener) {
    installedOpener = opener;
}

void DesktopLinkOpener::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

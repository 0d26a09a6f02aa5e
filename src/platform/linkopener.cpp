#include "platform/linkopener.h"

#include "platform/desktoplinkopener.h"

#include <QDesktopServices>

namespace {

LinkOpener* installed = nullptr;

} // namespace

LinkOpener& LinkOpener::current() {
    static DesktopLinkOpener system;
    return installed ? *installed : system;
}

void LinkOpener::install(LinkOpener* opener) {
    installed = opener;
}

void DesktopLinkOpener::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

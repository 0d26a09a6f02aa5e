#include "platform/announcer.h"

#include "platform/desktopannouncer.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace {

Announcer* installed = nullptr;

} // namespace

Announcer& Announcer::current() {
    static DesktopAnnouncer system;
    return installed ? *installed : system;
}

void Announcer::install(Announcer* announcer) {
    installed = announcer;
}

void DesktopAnnouncer::screenChanged(QObject* source) {
    // Without a listening screen reader Qt drops the event itself.
    if (source == nullptr)
        return;
    QAccessibleEvent event(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

#include "platform/announcer.h"

#include "platform/desktopannouncer.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace {

Announcer* installedAnnouncer = nullptr;

} // namespace

Announcer& Announcer::current() {
    static DesktopAnnouncer system;
    return installedAnnouncer ? *installedAnnouncer : system;
}

void Announcer::install(Announcer* announcer) {
    installedAnnouncer = announcer;
}

void DesktopAnnouncer::screenChanged(QObject* source) {
    // Without a listening screen reader Qt drops the event itself.
    if (source == nullptr)
        return;
    // The desktop's bridge passes no alert on to the bus; a reader moved to the changed element
    // reads it from its start, as a changed screen is read.
    QAccessibleEvent event(source, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void DesktopAnnouncer::selectionChanged(QObject* source) {
    if (source == nullptr)
        return;
    // The reader asks the element for its states again and says the new one.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(source, changed);
    QAccessible::updateAccessibility(&event);
}

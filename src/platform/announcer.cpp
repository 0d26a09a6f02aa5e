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
    // Without a listening screen reader there is no one to tell.
    if (source == nullptr || !QAccessible::isActive())
        return;
    // Qt 6.4's bridge to the desktop passes neither an alert nor a live region on to the bus. A
    // notice (a hint that appeared) is a notification element named by its text; its showing is
    // passed on, and a reader says a notification as it shows without moving to it.
    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(source);
    if (iface && (iface->role() == QAccessible::Notification ||
                  iface->role() == QAccessible::AlertMessage)) {
        QAccessibleEvent event(source, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
        return;
    }
    // A reader moved to the changed element reads it from its start, as a changed screen is read.
    QAccessibleEvent event(source, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void DesktopAnnouncer::selectionChanged(QObject* source) {
    if (source == nullptr || !QAccessible::isActive())
        return;
    // The bridge passes a state change on to the bus for a few states only (checked, active,
    // disabled), never for selected; a selection event it passes on as the element's selected
    // state changing, read from the element as it is now, and a reader says the chosen tab.
    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(source);
    const bool selected = iface && iface->state().selected;
    QAccessibleEvent event(source,
                           selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}

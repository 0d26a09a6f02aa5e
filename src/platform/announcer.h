#pragma once

class QObject;

// Tells assistive technologies that what the screen shows has changed, so they read it afresh
// (the guided tour's new step, a hint that appeared), or that a control was chosen (a tab, a
// segment). Qt Quick has no call for this; the views go through the process's one announcer, so
// tests can record the announcements instead of sending them.
class Announcer {
public:
    virtual ~Announcer() = default;
    // `source` is the element whose content changed; nothing is announced without one.
    virtual void screenChanged(QObject* source) = 0;
    // `source`, a control, became selected or stopped being so.
    virtual void selectionChanged(QObject* source) = 0;

    // The installed announcer, else the system's own.
    static Announcer& current();
    // Installs `announcer` (nullptr: the system's again); the caller keeps it alive while
    // installed.
    static void install(Announcer* announcer);
};

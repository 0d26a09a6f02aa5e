#pragma once

#include <QUrl>

// Hands a web address to the system's handler (the default browser). The screens go through
// the process's one opener, so tests can record what a tap would open instead of opening it.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl& url) = 0;

    // The installed opener, else the system's own.
    static LinkOpener& current();
    // Installs `opener` (nullptr: the system's again); the caller keeps it alive while installed.
    static void install(LinkOpener* opener);
};

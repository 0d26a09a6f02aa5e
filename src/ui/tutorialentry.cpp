/*
 * Keeps one process-wide pointer to the entry in use and hands out a do-nothing object while it is
 * null.
 */
#include "ui/tutorialentry.h"

namespace {
TutorialEntry*& installed() {
    static TutorialEntry* entry = nullptr;
    return entry;
}
} // namespace

void TutorialEntry::openList(bool) {}

TutorialEntry& TutorialEntry::current() {
    static TutorialEntry none;
    return installed() ? *installed() : none;
}

void TutorialEntry::install(TutorialEntry* entry) {
    installed() = entry;
}

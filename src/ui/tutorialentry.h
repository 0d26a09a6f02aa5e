#pragma once

// Where the screens reach the guided tour. Until the tour is installed, the default entry does
// nothing, so a screen can offer its entry point before the tour exists.
class TutorialEntry {
public:
    virtual ~TutorialEntry() = default;

    // Shows the tour's section list; `fromSettings` when the Settings tab asked.
    virtual void openList(bool fromSettings);

    // The installed entry, or the default one.
    static TutorialEntry& current();
    // The tour installs itself once (nullptr goes back to the default); it must outlive its use.
    static void install(TutorialEntry* entry);
};

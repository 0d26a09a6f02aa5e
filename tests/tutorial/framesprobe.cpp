/*
 * Looks the id up in the app instance's registry; a missing app also gives an invalid QVariant.
 */
#include "framesprobe.h"

#include "app/appcontext.h"
#include "tutorial/tutorialframes.h"

QVariant FramesProbe::frame(const QString& id) const {
    const AppContext* app = AppContext::instance();
    if (!app || !app->tutorialFrames()->all().contains(id))
        return {};
    return app->tutorialFrames()->all().value(id);
}

#pragma once

// The chart's states from the screenshot command, in the running app, for the chart's scene
// tests.

#include "screenshotscene.h"
#include "screenshotstates.h"

#include <QAccessible>
#include <QQuickItem>
#include <QString>

#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// The app's QML module, once for every test file that builds its scenes.
Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace ChartScenes {

// The app driven into the chart state of that name.
inline std::unique_ptr<ScreenshotScene> sceneIn(const QString& name) {
    for (const auto& state : ScreenshotStates::chartStates()) {
        if (state.name != name)
            continue;
        auto scene = std::make_unique<ScreenshotScene>(state.setup);
        QString why;
        if (!scene->load(&why) || !(why = state.drive(*scene)).isEmpty()) {
            qWarning("%s: %s", qPrintable(name), qPrintable(why));
            return nullptr;
        }
        return scene;
    }
    return nullptr;
}

// The state `name` built at `size` and `textScale`; the look before is kept for the next test.
inline std::unique_ptr<ScreenshotScene> sceneIn(const QString& name, QSize size, double textScale) {
    const ScreenshotScene::Look before = ScreenshotScene::look();
    ScreenshotScene::setLook({size, QString(), textScale});
    auto scene = sceneIn(name);
    ScreenshotScene::setLook(before);
    return scene;
}

// What a reader hears as the item's name, through the item's accessible interface.
inline QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace ChartScenes

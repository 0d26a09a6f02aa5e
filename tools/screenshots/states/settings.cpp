#include "screenshotstates.h"

#include "app/appcontext.h"
#include "client/preferences.h"
#include "quickdriver.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// The Settings tab over a full day, scrolled to the named element when one is given.
QString settingsTabAt(Scene& scene, const QString& element = {}) {
    scene.openTabs(Scene::day({}));
    scene.rig().store->setTab(MainTab::More);
    scene.settle();
    if (!scene.find(QStringLiteral("settingsView")))
        return QStringLiteral("no Settings screen");
    if (!element.isEmpty()) {
        QQuickItem* item = scene.find(element);
        if (!item)
            return QStringLiteral("no ") + element;
        Scene::reveal(item);
    }
    scene.settle();
    return QString();
}

std::function<QString(Scene&)> at(const QString& element = {}) {
    return [element](Scene& scene) { return settingsTabAt(scene, element); };
}

// An editor pushed from its row, once it has slid in.
std::function<QString(Scene&)> editor(const QString& row, const QString& page) {
    return [row, page](Scene& scene) {
        if (QString why = settingsTabAt(scene); !why.isEmpty())
            return why;
        if (!scene.tap(row))
            return QStringLiteral("no ") + row;
        scene.until([&] { return scene.find(page) != nullptr; });
        scene.settle();
        return scene.find(page) ? QString() : QStringLiteral("no ") + page;
    };
}

// A connection check started from the tab; answered when `finished`.
std::function<QString(Scene&)> check(bool finished) {
    return [finished](Scene& scene) {
        if (QString why = settingsTabAt(scene); !why.isEmpty())
            return why;
        scene.answerEverything(Scene::day({}), Scene::position());
        if (!scene.tap(QStringLiteral("settingsCheckButton")))
            return QStringLiteral("no check button");
        if (finished) {
            const auto id = scene.pendingCheck();
            if (!id)
                return QStringLiteral("no check sent");
            scene.answerEverything(Scene::day({}), Scene::position());
            scene.settle();
            Scene::reveal(scene.find(QStringLiteral("settingsCheckList")));
        }
        scene.settle();
        return QString();
    };
}

// The keyboard's focus on `control`, with its ring, the page scrolled to it.
std::function<QString(Scene&)> focused(const QString& control) {
    return [control](Scene& scene) {
        if (QString why = settingsTabAt(scene, control); !why.isEmpty())
            return why;
        scene.find(control)->forceActiveFocus(Qt::TabFocusReason);
        scene.settle();
        return QString();
    };
}

// The page scrolled so `control` lies at its foot, just above the tab bar, as a finger meets it.
QString atFoot(Scene& scene, const QString& control) {
    if (QString why = settingsTabAt(scene); !why.isEmpty())
        return why;
    QQuickItem* item = scene.find(control);
    QQuickItem* page = scene.find(QStringLiteral("settingsScroller"));
    if (!item || !page)
        return QStringLiteral("no ") + control;
    auto* content = page->property("contentItem").value<QQuickItem*>();
    const double bottom =
        item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height())).bottom();
    page->setProperty("contentY", bottom - page->height() + 4);
    scene.settle();
    return QString();
}

// The interval's choices opened by a tap on its value at the page's foot.
QString intervalOpenedAtFoot(Scene& scene) {
    if (QString why = atFoot(scene, QStringLiteral("settingsInterval")); !why.isEmpty())
        return why;
    if (!QuickDriver::click(scene.find(QStringLiteral("settingsInterval"))))
        return QStringLiteral("no interval value");
    scene.until([&] { return scene.find(QStringLiteral("settingsIntervalChoice0")) != nullptr; });
    scene.settle();
    return QString();
}

// The lock switch tapped at the page's foot and the password prompt answered with `outcome`:
// the note in sight.
QString passwordByTap(Scene& scene, LockOutcome outcome) {
    if (QString why = atFoot(scene, QStringLiteral("settingsLockSwitch")); !why.isEmpty())
        return why;
    if (!QuickDriver::click(scene.find(QStringLiteral("settingsLockSwitch"))))
        return QStringLiteral("no lock switch");
    QQuickItem* field = nullptr;
    scene.until(
        [&] { return (field = scene.find(QStringLiteral("lockPasswordField"))) != nullptr; });
    if (!field || !QuickDriver::type(field, QStringLiteral("w")))
        return QStringLiteral("no password field");
    QTest::keyClick(field->window(), Qt::Key_Return);
    scene.auth().finish(outcome);
    scene.until([&] { return !scene.find(QStringLiteral("lockPasswordField")); });
    scene.settle();
    return QString();
}

QString wrongPasswordByTap(Scene& scene) {
    return passwordByTap(scene, LockOutcome::failed);
}

// The lock switched on where the preferences cannot be written (a folder in the place of their
// lock file), past its retry a second later: the note says the switch is not saved.
QString notSavedByTap(Scene& scene) {
    if (!QDir().mkpath(scene.rig().dir.filePath(QStringLiteral("app.json.lock"))))
        return QStringLiteral("no folder in the lock file's place");
    if (QString why = passwordByTap(scene, LockOutcome::success); !why.isEmpty())
        return why;
    // The retry, without waiting for its second.
    scene.app().preferences().save();
    scene.settle();
    return QString();
}

} // namespace

std::vector<State> settingsStates() {
    std::vector<State> states{
        {"settings-tab", {}, at()},
        {"settings-theme-picker", {}, at(QStringLiteral("settings.theme"))},
        {"settings-refresh-lock", {}, at(QStringLiteral("settings.lock"))},
        {"settings-freshness-failed",
         {},
         [](Scene& scene) {
             if (QString why = settingsTabAt(scene); !why.isEmpty())
                 return why;
             scene.rig().store->refreshData();
             scene.failData();
             scene.advance(40);
             Scene::reveal(scene.find(QStringLiteral("settingsFreshness")));
             return QString();
         }},
        {"settings-about", {}, at(QStringLiteral("settingsAboutNote"))},
        {"settings-cloudflare",
         {},
         editor(QStringLiteral("settingsCloudflareRow"), QStringLiteral("CloudflareView"))},
        {"settings-connection",
         {},
         editor(QStringLiteral("settingsTokenRow"), QStringLiteral("ConnectionView"))},
        {"settings-check-running", {}, check(false)},
        {"settings-check-finished", {}, check(true)},
        {"settings-focus-interval", {}, focused(QStringLiteral("settingsInterval"))},
        {"settings-focus-check", {}, focused(QStringLiteral("settingsCheckButton"))},
        {"settings-interval-open-at-foot", {}, intervalOpenedAtFoot},
        {"settings-lock-wrong-password-tapped", {}, wrongPasswordByTap},
        {"settings-lock-not-saved", {}, notSavedByTap},
    };
    for (const char* theme : {"night", "day", "graphite"}) {
        states.push_back({QStringLiteral("settings-tab-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), at()});
    }
    return states;
}

} // namespace ScreenshotStates

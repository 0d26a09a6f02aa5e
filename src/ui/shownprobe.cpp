/*
 * Keeps m_shown in step with what is visible and opaque around the item. Every trigger ends in
 * judge(): completion, a change of scene or visibility, and each frame of the window that track()
 * follows. It signals only when the answer flips.
 */
#include "ui/shownprobe.h"

#include <QQuickWindow>

ShownProbe::ShownProbe(QQuickItem* parent) : QQuickItem(parent) {}

bool ShownProbe::isShown(const QQuickItem* item) {
    if (!item || !item->isVisible()) // effective: false under a hidden parent too
        return false;
    // opacity() is an item's own value, unlike isVisible(), so every ancestor has to be asked.
    for (; item; item = item->parentItem()) {
        if (item->opacity() <= 0)
            return false;
    }
    return true;
}

void ShownProbe::componentComplete() {
    QQuickItem::componentComplete();
    track(window());
    judge();
}

void ShownProbe::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        track(value.window);
        judge();
    } else if (change == ItemVisibleHasChanged) {
        judge();
    }
}

void ShownProbe::track(QQuickWindow* window) {
    if (window == m_window)
        return;
    // Without this, a probe moved to another window would still be judged by the old one's frames.
    QObject::disconnect(m_frameConnection);
    m_window = window;
    if (window)
        m_frameConnection =
            connect(window, &QQuickWindow::afterAnimating, this, &ShownProbe::judge);
}

void ShownProbe::judge() {
    if (!isComponentComplete())
        return;
    const bool shown = m_window && isShown(this);
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

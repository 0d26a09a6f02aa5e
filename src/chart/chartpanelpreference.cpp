/*
 * Holds the stored mode text in memory for QML. Changes go through setRaw(), which updates the
 * copy, saves it and then signals; reload() goes the other way, from the preferences to the copy,
 * and saves nothing.
 */
#include "chart/chartpanelpreference.h"

#include "client/preferences.h"

#include <QQmlEngine>

ChartPanelPreference::ChartPanelPreference(QObject* parent) : QObject(parent) {
    reload();
}

ChartPanelPreference* ChartPanelPreference::instance() {
    static ChartPanelPreference* one = new ChartPanelPreference;
    return one;
}

ChartPanelPreference* ChartPanelPreference::create(QQmlEngine*, QJSEngine*) {
    ChartPanelPreference* one = instance();
    // Otherwise the QML engine would own the object and delete it on shutdown, while instance()
    // kept the old pointer.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

void ChartPanelPreference::setMode(int index) {
    setRaw(raw(chartPanelModeAt(index)));
}

void ChartPanelPreference::setRaw(const QString& text) {
    if (text == m_raw)
        return;
    m_raw = text;
    // Without shared preferences the choice still holds for this run.
    if (Preferences* preferences = Preferences::shared())
        preferences->setValue(chartPanelPreferenceKey, text);
    emit changed();
}

QStringList ChartPanelPreference::titles() const {
    QStringList out;
    for (const ChartPanelMode mode : allChartPanelModes)
        out << title(mode);
    return out;
}

void ChartPanelPreference::reload() {
    const Preferences* preferences = Preferences::shared();
    const QVariant stored = preferences ? preferences->value(chartPanelPreferenceKey) : QVariant();
    // Only an absent key becomes volume here; an unknown text is kept and read as volume by
    // panelMode().
    const QString text = stored.isValid() ? stored.toString() : raw(ChartPanelMode::volume);
    if (text == m_raw)
        return;
    m_raw = text;
    emit changed();
}

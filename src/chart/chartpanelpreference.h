#pragma once

// The stored lower-pane mode as QML reads and writes it: one instance for the process, so the
// card, the full-screen chart and the pane picker all follow one change at once.

#include "chart/chartpanelmode.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

class ChartPanelPreference : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The position of the stored mode in the picker's order: 0 volume, 1 delta, 2 off.
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
    // The stored text as it is; never rewritten when it names no mode.
    Q_PROPERTY(QString raw READ rawText WRITE setRaw NOTIFY changed)
    // "Объём", "Дельта", "Выкл" in the picker's order.
    Q_PROPERTY(QStringList titles READ titles CONSTANT)

public:
    explicit ChartPanelPreference(QObject* parent = nullptr);

    static ChartPanelPreference* instance();
    static ChartPanelPreference* create(QQmlEngine*, QJSEngine*);

    ChartPanelMode panelMode() const { return chartPanelModeFromStored(m_raw); }
    int mode() const { return static_cast<int>(panelMode()); }
    void setMode(int index);
    QString rawText() const { return m_raw; }
    void setRaw(const QString& text);
    QStringList titles() const;

    // Reads the preference again (tests, or another writer of the same key).
    void reload();

signals:
    void changed();

private:
    QString m_raw;
};

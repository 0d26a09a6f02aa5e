#pragma once

#include "app/splashview.h"

#include <QObject>
#include <QString>

class DashboardStore;

// The splash screen as the view binds it: what the store's splash flow shows now, and the
// offline panel's two actions.
class SplashScreenModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool offline READ offline NOTIFY changed)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressValueText READ progressValueText NOTIFY changed)
    Q_PROPERTY(QString offlineInfo READ offlineInfo NOTIFY changed)
    Q_PROPERTY(bool hasCache READ hasCache NOTIFY changed)

public:
    // The store must outlive the model.
    explicit SplashScreenModel(DashboardStore& store, QObject* parent = nullptr);

    bool shown() const;
    bool offline() const;
    QString stepLabel() const;
    double progress() const;
    QString progressValueText() const;
    QString offlineInfo() const;
    bool hasCache() const;

    // "Продолжить с сохранёнными": the splash ends at once.
    Q_INVOKABLE void continueWithCache();
    // "Повторить": back to loading at once, then every request again.
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    DashboardStore& m_store;
};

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
    // Loading again after "Повторить": the progress shows with the offline panel's buttons under
    // it, "Повторить" busy, so the keys stay where they were.
    Q_PROPERTY(bool retrying READ retrying NOTIFY changed)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressValueText READ progressValueText NOTIFY changed)
    Q_PROPERTY(QString offlineInfo READ offlineInfo NOTIFY changed)
    Q_PROPERTY(bool hasCache READ hasCache NOTIFY changed)
    // The offline panel's buttons: "Продолжить с сохранёнными" shows with saved data only, and
    // "Повторить" is primary when it stands without them, over the way to the connection editor.
    Q_PROPERTY(QString continueTitle READ continueTitle CONSTANT)
    Q_PROPERTY(QString retryTitle READ retryTitle CONSTANT)
    Q_PROPERTY(QString connectionTitle READ connectionTitle CONSTANT)
    Q_PROPERTY(bool retryPrimary READ retryPrimary NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(double markSize READ markSize CONSTANT)
    Q_PROPERTY(double nameGap READ nameGap CONSTANT)
    Q_PROPERTY(double nameHeight READ nameHeight CONSTANT)
    Q_PROPERTY(double statusGap READ statusGap CONSTANT)
    Q_PROPERTY(double barWidth READ barWidth CONSTANT)

public:
    // The store must outlive the model.
    explicit SplashScreenModel(DashboardStore& store, QObject* parent = nullptr);

    bool shown() const;
    bool offline() const;
    bool retrying() const;
    QString stepLabel() const;
    double progress() const;
    QString progressValueText() const;
    QString offlineInfo() const;
    bool hasCache() const;
    QString continueTitle() const;
    QString retryTitle() const;
    QString connectionTitle() const;
    bool retryPrimary() const;
    QString displayName() const { return SplashView::displayName; }
    double markSize() const { return SplashView::markSize; }
    double nameGap() const { return SplashView::nameGap; }
    double nameHeight() const { return SplashView::nameHeight; }
    double statusGap() const { return SplashView::statusGap; }
    double barWidth() const { return SplashView::barWidth; }

    // The layout rules of the splash and of the brand mark it shares with the lock cover.
    Q_INVOKABLE double topPadding(double height, double statusHeight) const {
        return SplashView::gaps(height, statusHeight).top;
    }
    Q_INVOKABLE double statusGapIn(double height, double statusHeight) const {
        return SplashView::gaps(height, statusHeight).status;
    }
    Q_INVOKABLE double barFillWidth(double progress) const {
        return SplashView::barFillWidth(progress);
    }
    Q_INVOKABLE double markCornerRadius(double size) const {
        return SplashView::markCornerRadius(size);
    }
    // For a theme as QML hands it (`Theme.current`), so the binding follows a change.
    Q_INVOKABLE double markStrokeOpacity(int theme) const;
    Q_INVOKABLE double markShadowOpacity(int theme) const;

    // "Продолжить с сохранёнными": the splash ends at once.
    Q_INVOKABLE void continueWithCache();
    // "Повторить": back to loading at once, then every request again.
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    DashboardStore& m_store;
};

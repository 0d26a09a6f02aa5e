#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class DashboardStore;
Q_MOC_INCLUDE("store/dashboardstore.h")

// An invisible item behind a chart that keeps the store's set of charts on screen up to date:
// while the chart is shown and its frame lies on the screen its owner is in the set, otherwise
// it is not. A chart on a hidden tab stays built but is not shown: it owns nothing there.
class ChartVisibilityProbe : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString owner READ owner WRITE setOwner NOTIFY ownerChanged)
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool onScreen READ onScreen NOTIFY onScreenChanged)

public:
    explicit ChartVisibilityProbe(QQuickItem* parent = nullptr);
    ~ChartVisibilityProbe() override;

    // Whether a frame in screen coordinates counts as on a screen that high: some height, its
    // bottom below the top of the screen and its top above the bottom. Left and right play no
    // part.
    static bool isVisible(const QRectF& frame, double screenHeight);

    QString owner() const { return m_owner; }
    void setOwner(const QString& owner);
    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    bool onScreen() const { return m_onScreen; }

    // Judges the frame as it is now.
    Q_INVOKABLE void report();

signals:
    void ownerChanged();
    void storeChanged();
    void onScreenChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void track(QQuickWindow* window);
    void checkTop();
    void withdraw();
    void setOnScreen(bool value);

    QString m_owner;
    QPointer<DashboardStore> m_store;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
    std::optional<double> m_lastTop;
    bool m_lastShown = false;
    bool m_onScreen = false;
};

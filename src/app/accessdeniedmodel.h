#pragma once

#include "app/accessdenied.h"
#include "store/dashboardstore.h"
#include "ui/storefollower.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

// The access-denied screen as the view binds it: the explanation of the store's newest
// refusal, the fixed hints, and the retry.
class AccessDeniedModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList hintKeys READ hintKeys CONSTANT)
    Q_PROPERTY(QStringList hintValues READ hintValues CONSTANT)
    Q_PROPERTY(QString newTokenButton READ newTokenButton CONSTANT)
    Q_PROPERTY(QString retryButton READ retryButton CONSTANT)

public:
    explicit AccessDeniedModel(QObject* parent = nullptr);

    // Empty while the store reports no refusal (the screen is about to go).
    QString explanation() const { return m_explanation; }
    QString title() const { return AccessDeniedView::title; }
    static QStringList hintKeys();
    static QStringList hintValues();
    QString newTokenButton() const { return AccessDeniedView::newTokenButton; }
    QString retryButton() const { return AccessDeniedView::retryButton; }

    // "Повторить": every request again; the screen stays until the route changes.
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    QString m_explanation;
};

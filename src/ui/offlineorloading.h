#pragma once

#include "store/dashboardstore.h"
#include "store/endpointstate.h"
#include "ui/storefollower.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The placeholder a tab shows while no day data are held: offline with the data endpoint's
// error and a retry, or loading while the first answer is awaited.
namespace OfflineOrLoading {

inline const QString offlineTitle = QStringLiteral("Нет связи с дашбордом");
inline const QString retryTitle = QStringLiteral("Повторить");
inline const QString loadingTitle = QStringLiteral("Загружаю данные…");
inline const QString offlineSymbol = QStringLiteral("wifi.exclamationmark");

struct View {
    Q_GADGET
    Q_PROPERTY(bool offline MEMBER offline)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString error MEMBER error)

public:
    bool offline = false;
    // The offline face's title: an answer that could not be read is no lost link.
    QString title;
    // The data endpoint's error text, shown unchanged; empty on the loading face.
    QString error;
    bool operator==(const View&) const = default;
};

// Only the data endpoint's entry counts: offline exactly when it carries an error text.
View view(const EndpointStates& states);

} // namespace OfflineOrLoading

class OfflineOrLoadingModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OfflineOrLoading::View view READ view NOTIFY changed)
    Q_PROPERTY(QString retryTitle READ retryTitle CONSTANT)
    Q_PROPERTY(QString loadingTitle READ loadingTitle CONSTANT)
    Q_PROPERTY(QString offlineSymbol READ offlineSymbol CONSTANT)

public:
    explicit OfflineOrLoadingModel(QObject* parent = nullptr);

    const OfflineOrLoading::View& view() const { return m_view; }
    QString retryTitle() const { return OfflineOrLoading::retryTitle; }
    QString loadingTitle() const { return OfflineOrLoading::loadingTitle; }
    QString offlineSymbol() const { return OfflineOrLoading::offlineSymbol; }

    // Every tap starts a refresh of its own, which finishes even when the placeholder goes.
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    OfflineOrLoading::View m_view;
};

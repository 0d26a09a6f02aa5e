#pragma once

#include "app/displayname.h"

#include <QObject>
#include <QString>

#include <array>

// The first-run screen: a welcome page, then the connection editor in its first-run form. A new
// screen always starts on the welcome page; the connect page's editor ends onboarding.
class OnboardingModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool connectPage READ connectPage NOTIFY stepChanged)

public:
    struct Feature {
        QString symbol;
        QString title;
        QString subtitle;

        bool operator==(const Feature&) const = default;
    };

    static inline const QString displayName = appDisplayName;
    static inline const QString subtitle = QStringLiteral("Монитор вашего бота\nна iPhone");
    static inline const QString readOnlyNote = QStringLiteral(
        "Только просмотр. Приложение не включает и не выключает бота и не отправляет ордера.");
    static inline const QString connectButton = QStringLiteral("Подключить");
    static inline const QString backButton = QStringLiteral("Назад");

    static const std::array<Feature, 3>& features();

    using QObject::QObject;

    int step() const { return m_step; }
    // Any step but 0 shows the connect page.
    bool connectPage() const { return m_step != 0; }

    Q_INVOKABLE void goConnect() { setStep(1); }
    Q_INVOKABLE void goBack() { setStep(0); }

signals:
    void stepChanged();

private:
    void setStep(int step);

    int m_step = 0;
};

#pragma once

#include "app/displayname.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The first-run screen: a welcome page, then the connection editor in its first-run form. A new
// screen always starts on the welcome page; the connect page's editor ends onboarding.
class OnboardingModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool connectPage READ connectPage NOTIFY stepChanged)
    Q_PROPERTY(QString displayName READ displayNameText CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitleText CONSTANT)
    Q_PROPERTY(QString readOnlyNote READ readOnlyNoteText CONSTANT)
    Q_PROPERTY(QString connectButton READ connectButtonText CONSTANT)
    Q_PROPERTY(QString backButton READ backButtonText CONSTANT)
    // The feature rows, column by column in row order.
    Q_PROPERTY(QStringList featureSymbols READ featureSymbols CONSTANT)
    Q_PROPERTY(QStringList featureTitles READ featureTitles CONSTANT)
    Q_PROPERTY(QStringList featureSubtitles READ featureSubtitles CONSTANT)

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

    QString displayNameText() const { return displayName; }
    QString subtitleText() const { return subtitle; }
    QString readOnlyNoteText() const { return readOnlyNote; }
    QString connectButtonText() const { return connectButton; }
    QString backButtonText() const { return backButton; }
    static QStringList featureSymbols();
    static QStringList featureTitles();
    static QStringList featureSubtitles();

    Q_INVOKABLE void goConnect() { setStep(1); }
    Q_INVOKABLE void goBack() { setStep(0); }

signals:
    void stepChanged();

private:
    void setStep(int step);

    int m_step = 0;
};

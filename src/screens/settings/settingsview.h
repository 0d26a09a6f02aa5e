#pragma once

// The Settings tab's texts and tones: pure functions of the settings, the store's endpoint
// states and the time, so every rule the tab shows is tested without a window.

#include "client/apiendpoint.h"
#include "platform/lockoutcome.h"
#include "store/endpointstate.h"
#include "ui/themeid.h"
#include "ui/tone.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace SettingsView {

// A text with its tone, which QML colours from the current theme.
struct Line {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int tone MEMBER tone)

public:
    QString text;
    int tone = int(Tone::primary);
    bool operator==(const Line&) const = default;
};

Line line(const QString& text, Tone tone);

// The dashboard's host when the stored address forms one, else the stored text as it is.
QString addressText(const QString& storedBaseURL, const std::optional<QUrl>& configuredBaseURL);

// "•••• в Связке ключей" or "не задан"; the token itself is never read here.
Line tokenStatus(bool hasToken);

// Whole seconds since `date`, never below 0: the store's clock moves once a second while a
// success can be recorded in between, which would otherwise read as "−1 с".
std::optional<std::int64_t> ageSeconds(const std::optional<QDateTime>& date, const QDateTime& now);

// "—", "Подключено · n с", "Доступ не разрешён", "Ответ не прочитан" or "Нет связи", from the
// data endpoint.
Line connectionStatus(const std::optional<EndpointState>& data,
                      const std::optional<QDateTime>& dataLastOk, const QDateTime& now);

// The rows of "Свежесть данных", in order.
inline constexpr std::array freshEndpoints{APIEndpoint::position, APIEndpoint::data,
                                           APIEndpoint::markets, APIEndpoint::info,
                                           APIEndpoint::telegram};

// Seconds after which a successful endpoint counts as late (equal still counts as current).
int ageLimit(APIEndpoint endpoint, bool usesPositionFeed);
// "42 с назад", "ещё не загружено", "ошибка · данные 5 мин назад", "ошибка".
QString freshText(const std::optional<EndpointState>& state, std::optional<std::int64_t> age);
// The dot: muted before any outcome, negative after a failure, warning when late.
Tone freshTone(const std::optional<EndpointState>& state, std::optional<std::int64_t> age,
               APIEndpoint endpoint, bool usesPositionFeed);

struct FreshRow {
    Q_GADGET
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(int dot MEMBER dot)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(bool hasError MEMBER hasError)
    Q_PROPERTY(bool last MEMBER last)

public:
    QString path;
    QString status;
    int dot = int(Tone::muted); // a Tone
    QString error;              // the failure's text under the row
    bool hasError = false;
    bool last = false;
    bool operator==(const FreshRow&) const = default;
};

FreshRow freshRow(APIEndpoint endpoint, const std::optional<EndpointState>& state,
                  const std::optional<QDateTime>& lastOk, const QDateTime& now,
                  bool usesPositionFeed, bool last);

// The tab's fixed texts, as QML shows them.
struct Texts {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString connection MEMBER connection)
    Q_PROPERTY(QString help MEMBER help)
    Q_PROPERTY(QString appearance MEMBER appearance)
    Q_PROPERTY(QString refresh MEMBER refresh)
    Q_PROPERTY(QString protection MEMBER protection)
    Q_PROPERTY(QString botState MEMBER botState)
    Q_PROPERTY(QString freshness MEMBER freshness)
    Q_PROPERTY(QString telegram MEMBER telegram)
    Q_PROPERTY(QString more MEMBER more)
    Q_PROPERTY(QString about MEMBER about)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString token MEMBER token)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString botData MEMBER botData)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString timeValue MEMBER timeValue)
    Q_PROPERTY(QString mode MEMBER mode)
    Q_PROPERTY(QString modeValue MEMBER modeValue)
    Q_PROPERTY(QString tutorial MEMBER tutorial)
    Q_PROPERTY(QString tutorialSub MEMBER tutorialSub)
    Q_PROPERTY(QString tutorialAccessible MEMBER tutorialAccessible)
    Q_PROPERTY(QString check MEMBER check)
    Q_PROPERTY(QStringList telegramNotes MEMBER telegramNotes)
    Q_PROPERTY(QString aboutNote MEMBER aboutNote)

public:
    // The tab.
    QString title = QStringLiteral("Настройки");
    QString subtitle = QStringLiteral("Подключение, состояние системы, о приложении");
    // Sections, in order.
    QString connection = QStringLiteral("Подключение");
    QString help = QStringLiteral("Справка");
    QString appearance = QStringLiteral("Оформление");
    QString refresh = QStringLiteral("Обновление");
    QString protection = QStringLiteral("Защита");
    QString botState = QStringLiteral("Состояние бота");
    QString freshness = QStringLiteral("Свежесть данных");
    QString telegram = QStringLiteral("Telegram-уведомления");
    QString more = QStringLiteral("Дополнительно");
    QString about = QStringLiteral("О приложении");
    // Row keys and fixed values.
    QString address = QStringLiteral("Адрес");
    QString token = QStringLiteral("Токен");
    QString status = QStringLiteral("Статус");
    QString botData = QStringLiteral("Данные бота");
    QString version = QStringLiteral("Версия");
    QString time = QStringLiteral("Время");
    QString timeValue = QStringLiteral("Ташкент (UTC+5) и ET");
    QString mode = QStringLiteral("Режим");
    QString modeValue = QStringLiteral("только просмотр");
    // The tour row.
    QString tutorial = QStringLiteral("Обучение");
    QString tutorialSub = QStringLiteral("Где что находится · разделы и повтор");
    QString tutorialAccessible = QStringLiteral("Обучение. Где что находится, разделы и повтор");
    // The connection check.
    QString check = QStringLiteral("Проверить подключение");
    // Under the Telegram rows, and the closing note under "О приложении".
    QStringList telegramNotes;
    QString aboutNote;
    bool operator==(const Texts&) const = default;
};

// The texts with the application's name in the closing note.
Texts texts(const QString& appName);

// The interval menu: its label "каждые 5 с" and its three choices.
inline constexpr std::array pollChoices{3, 5, 10};
QString intervalText(int seconds);

// One choice of the interval menu; the menu marks the one whose seconds are stored.
struct PollChoice {
    Q_GADGET
    Q_PROPERTY(int seconds MEMBER seconds)
    Q_PROPERTY(QString title MEMBER title)

public:
    int seconds = 0;
    QString title; // "каждые 3 с"
    bool operator==(const PollChoice&) const = default;
};

std::vector<PollChoice> pollChoiceRows();
// The menu's row for `seconds`, or -1 where the menu offers no such interval.
int pollIndex(int seconds);

struct KeyValue {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(bool last MEMBER last)

public:
    QString key;
    QString value;
    bool last = false;
    bool operator==(const KeyValue&) const = default;
};

// The loops' intervals as texts under the interval row; they drive nothing.
std::vector<KeyValue> refreshRows(bool usesPositionFeed, int pollSeconds);

// "Блокировка · Face ID".
QString lockTitle(const QString& biometryName);
inline const QString lockReasonPrefix = QStringLiteral("Включить блокировку ");
inline const QString lockUnavailableNote =
    QStringLiteral("На iPhone не настроены Face ID или код-пароль — блокировку включить нельзя.");
inline const QString lockDefaultNote =
    QStringLiteral("По умолчанию выключено. Когда включено, данные скрыты при каждом входе в "
                   "приложение и в переключателе приложений.");
// The switch's change has not reached the preferences file, whatever held it back (another copy
// holding the file, a failed write, a full disk, a file that cannot be read): it is tried again.
inline const QString lockNotSavedNote =
    QStringLiteral("Не удалось сохранить блокировку в файл настроек. Выбор действует, только пока "
                   "приложение открыто, и сохранится, когда запись удастся.");
// Why an attempt to switch the lock on did not succeed; none for a success.
std::optional<QString> lockFailureNote(const QString& biometryName, LockOutcome outcome);
// The note under the switch: the failure in the warning colour, else that the switch is not
// saved yet, else the default explanation.
Line lockNote(const std::optional<QString>& failure, bool notSaved);

// "service token сохранён" or "не используется".
QString cloudflareStatus(bool hasCfAccess);

// "2.4.30 (37)": the build's version and commit, each with its fallback when missing or blank.
inline const QString fallbackVersion = QStringLiteral("2.4.30");
inline const QString fallbackBuild = QStringLiteral("37");
QString versionText(const std::optional<QString>& version, const std::optional<QString>& build);

// One row of the theme picker. The swatch reads the row's own theme, whatever theme is current.
struct ThemeRow {
    Q_GADGET
    Q_PROPERTY(QString raw MEMBER raw)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(bool divider MEMBER divider)
    Q_PROPERTY(QColor page MEMBER page)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor positive MEMBER positive)
    Q_PROPERTY(QColor negative MEMBER negative)
    Q_PROPERTY(QColor blue MEMBER blue)
    Q_PROPERTY(QColor border MEMBER border)

public:
    QString raw;
    QString name;
    QString description;
    bool selected = false;
    QString accessibleName; // "Тема Ночь, выбрана"
    bool divider = true;    // none under the last row
    QColor page, card, accent, positive, negative, blue, border;
    bool operator==(const ThemeRow&) const = default;
};

std::vector<ThemeRow> themeRows(ThemeID selected);

} // namespace SettingsView

#pragma once

// The key-value rows of the system state: the bot group, the data group and the Telegram
// group. The Now tab's system-state sheet shows all three; the settings tab shows the first
// two and the Telegram rows in a section of its own.

#include "interpret/insightsrisk.h"
#include "model/dashboarddata.h"
#include "model/jsonvalue.h"
#include "model/reconinfo.h"
#include "ui/telegramstatusview.h"
#include "ui/themeid.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace SystemSections {

struct Row {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool last MEMBER last)

public:
    QString key;
    QString value;
    QColor color;
    bool last = false;
    bool operator==(const Row&) const = default;
};

inline const QString dataTitle = QStringLiteral("Данные");
inline const QString telegramTitle = QStringLiteral("Telegram-уведомления");

// "Демо-счёт подтверждён", "Только журнал", "Счёт отклонён", "Не проверен"; "—" when missing.
QString accountCheckText(const std::optional<QString>& state);
// "5 дек, 09:15 · live" from the bot's start stamp and mode; "—" without data.
QString startText(const std::optional<DashboardData>& data);
// "Сходится", "Расходится · Δ −12.50 $"; "—" without a verdict.
QString reconText(const std::optional<ReconInfo>& recon);
QColor healthColor(Insights::Health health, ThemeID theme = currentTheme());
QColor tradingColor(std::optional<bool> allowed, ThemeID theme = currentTheme());
QColor atasColor(std::optional<bool> running, ThemeID theme = currentTheme());
QColor reconColor(const std::optional<ReconInfo>& recon, ThemeID theme = currentTheme());
QColor toneColor(TelegramStatusView::Tone tone, ThemeID theme = currentTheme());

// Bot, heartbeat, trading, account check, ATAS, start.
std::vector<Row> botRows(const std::optional<DashboardData>& data, const QDateTime& now,
                         ThemeID theme = currentTheme());
// Reconciliation, journal, broken rows.
std::vector<Row> dataRows(const std::optional<DashboardData>& data, ThemeID theme = currentTheme());
// The notifier's rows; without an answer one "Статус" row: "недоступен" after a failure,
// else "загрузка…".
std::vector<Row> telegramRows(const std::optional<JSONValue>& telegram,
                              const std::optional<QString>& telegramError,
                              ThemeID theme = currentTheme());

} // namespace SystemSections

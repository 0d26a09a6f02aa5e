#pragma once

// The key-value rows of the system state: the bot group, the data group and the Telegram
// group. The Now tab's system-state sheet shows all three; the settings tab shows the first
// two and the Telegram rows in a section of its own.

#include "interpret/insightsrisk.h"
#include "model/dashboarddata.h"
#include "model/jsonvalue.h"
#include "model/reconinfo.h"
#include "ui/keyvaluerow.h"
#include "ui/telegramstatusview.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace SystemSections {

using Row = KeyValueRow;

inline const QString dataTitle = QStringLiteral("Данные");
inline const QString telegramTitle = QStringLiteral("Telegram-уведомления");

// "Демо-счёт подтверждён", "Только журнал", "Счёт отклонён", "Не проверен"; "—" when missing.
QString accountCheckText(const std::optional<QString>& state);
// "5 дек, 09:15 · live" from the bot's start stamp and mode; "—" without data.
QString startText(const std::optional<DashboardData>& data);
// "Сходится", "Расходится · Δ −12.50 $"; "—" without a verdict.
QString reconText(const std::optional<ReconInfo>& recon);
// The values' tones; none is the primary text colour.
Tone healthTone(Insights::Health health);
Tone tradingTone(std::optional<bool> allowed);
Tone atasTone(std::optional<bool> running);
Tone reconTone(const std::optional<ReconInfo>& recon);
std::optional<Tone> telegramTone(TelegramStatusView::Tone tone);

// Bot, heartbeat, trading, account check, ATAS, start.
std::vector<Row> botRows(const std::optional<DashboardData>& data, const QDateTime& now);
// Reconciliation, journal, broken rows.
std::vector<Row> dataRows(const std::optional<DashboardData>& data);
// The notifier's rows; without an answer one "Статус" row: "недоступен" after a failure,
// else "загрузка…".
std::vector<Row> telegramRows(const std::optional<JSONValue>& telegram,
                              const std::optional<QString>& telegramError);

} // namespace SystemSections

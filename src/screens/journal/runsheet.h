#pragma once

// The sheet of one bot run: its times, size and status from the run list the app holds, and the
// summary the dashboard computes for its journal file once the user asks for it.

#include "interpret/csvdays.h"
#include "model/dashboarddata.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace RunSheet {

// The first run of that name, days and runs in order; none when the list no longer has it.
std::optional<Insights::CsvFile> findRun(const std::vector<Insights::CsvDay>& days,
                                         const QString& name);

// "13 декабря, 14:05:09 Ташкент" (with the zone word) or without it.
QString tashkentText(const QDateTime& moment, bool zoneWord);
// "13.12 04:05:09" in New York time.
QString newYorkText(const QDateTime& moment);

// One key and value line with its value's tone.
struct Row {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(int tone MEMBER tone)
    Q_PROPERTY(bool last MEMBER last)

public:
    QString key;
    QString value;
    int tone = int(Tone::primary);
    bool last = false;

    bool operator==(const Row&) const = default;
};

// "Старт" … "Статус"; rows without a value are left out, the status is always last.
std::vector<Row> timeRows(const std::optional<Insights::CsvFile>& run, const QDateTime& now);

// "Режим", "Строк · битых", "Сигналов", "Сделок", "Итог".
std::vector<Row> summaryRows(const DashboardData& summary);

// "Охват итогов — как у дашборда при выборе этого файла: …."
QString scopeNote(const DashboardData& summary);

// What the sheet shows.
struct View {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariantList times READ timeList)
    Q_PROPERTY(bool hasSummary READ hasSummary)
    Q_PROPERTY(QVariantList summary READ summaryList)
    Q_PROPERTY(QString scope MEMBER scope)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(QString loadTitle MEMBER loadTitle)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(QString error READ errorText)
    Q_PROPERTY(QString summaryTitle READ summaryTitle)
    Q_PROPERTY(QString readOnlyNote READ readOnlyNote)

public:
    QString name;
    std::vector<Row> times;
    std::optional<std::vector<Row>> summary;
    QString scope;
    bool loading = false;
    QString loadTitle;
    std::optional<QString> error;

    QVariantList timeList() const;
    bool hasSummary() const { return summary.has_value(); }
    QVariantList summaryList() const;
    bool hasError() const { return error.has_value(); }
    QString errorText() const { return error.value_or(QString()); }
    static QString summaryTitle() { return QStringLiteral("Сводка файла"); }
    static QString readOnlyNote() {
        return QStringLiteral("Только чтение: тот же GET /api/data?file=… что и на сайте. "
                              "Содержимое CSV не скачивается.");
    }
    bool operator==(const View&) const = default;
};

// The load state of one presentation.
struct Load {
    bool loading = false;
    std::optional<DashboardData> summary;
    std::optional<QString> error;
};

View view(const QString& name, const std::vector<Insights::CsvDay>& days, const Load& load,
          const QDateTime& now);

} // namespace RunSheet

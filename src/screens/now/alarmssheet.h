#pragma once

// The alarms sheet: the alarms still listed (unread, or read less than 300 s ago), red ones
// first and each group newest first, filtered by the chosen segment, with their rows' texts.

#include "model/alarm.h"
#include "store/alarminbox.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace AlarmsSheet {

struct Row {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString alarmId MEMBER alarmId)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(int levelTone MEMBER levelTone)
    Q_PROPERTY(QString timeFirst MEMBER timeFirst)
    Q_PROPERTY(QString timeSecond MEMBER timeSecond)
    Q_PROPERTY(QString timeSecondAlone MEMBER timeSecondAlone)
    Q_PROPERTY(QString levelLabel MEMBER levelLabel)
    Q_PROPERTY(QVariant kind MEMBER kind)
    Q_PROPERTY(QVariant text MEMBER text)
    Q_PROPERTY(bool unread MEMBER unread)
    Q_PROPERTY(QString countdown MEMBER countdown)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(QString accessibility MEMBER accessibility)
    Q_PROPERTY(QString accessibilityTime MEMBER accessibilityTime)

public:
    QString key;     // the list row's identity
    QString alarmId; // the read mark's identity
    QString icon;
    int levelTone = int(Tone::warn);
    QString timeFirst;       // "13 декабря, 12:34 Ташкент", "—"
    QString timeSecond;      // " · 02:34 ET" beside the first, empty without a time
    QString timeSecondAlone; // "02:34 ET" on a line of its own: no line starts with "·"
    QString levelLabel;      // upper-cased
    QVariant kind;
    QVariant text;
    bool unread = true;
    QString countdown; // "скроется через 5 мин" for a read row
    double opacity = 1;
    QString accessibility;
    // The time shown, read after the label: two alarms with the same text differ by it.
    QString accessibilityTime; // "13 декабря, 12:34 Ташкент, 02:34 ET", empty without a time
    bool operator==(const Row&) const = default;
};

struct View {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle)
    Q_PROPERTY(bool actionEnabled MEMBER actionEnabled)
    Q_PROPERTY(QVariantList segments MEMBER segments)
    Q_PROPERTY(bool hasRows READ hasRows)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    Q_PROPERTY(QString explanation MEMBER explanation)
    Q_PROPERTY(QString readTitle MEMBER readTitle)

public:
    QString title;
    QString actionTitle = QStringLiteral("Прочитать все");
    bool actionEnabled = false;
    QVariantList segments; // {title, count} for the segmented control
    // The chosen segment's rows; QML reads them through the sheet model's in-place list.
    std::vector<Row> rows;
    QString emptyTitle = QStringLiteral("Здесь пусто");
    QString emptyText = QStringLiteral("Нет предупреждений этого вида");
    QString explanation = QStringLiteral(
        "Сверху — перевод, ниже мелко — дословный текст из журнала бота. Красные (блокировки, "
        "ошибки) всегда сверху. «Прочитано» скрывает предупреждение через 5 минут.");
    // An unread row's button.
    QString readTitle = QStringLiteral("Прочитано");
    bool hasRows() const { return !rows.empty(); }
    bool operator==(const View&) const = default;
};

// Red first, then newest first (missing ms counts 0); stable.
void sortAlarms(std::vector<Alarm>& alarms);
std::vector<Alarm> redAlarms(const std::vector<Alarm>& alarms);
std::vector<Alarm> otherAlarms(const std::vector<Alarm>& alarms);
// ("13 декабря, 12:34 Ташкент", "02:34 ET"), ("—", "") without a time; each time bound to its
// zone by a no-break space.
std::pair<QString, QString> timeText(const Alarm& alarm);
QString accessibilityText(const Alarm& alarm, const AlarmReadStatus& status);
Row row(const Alarm& alarm, const AlarmReadStatus& status);
View view(const std::vector<Alarm>& alarms, const AlarmInbox& inbox, const QDateTime& now,
          int segment);

} // namespace AlarmsSheet

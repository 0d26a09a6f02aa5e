#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Time texts in the shapes the dashboard sends: UTC stamps for keys ending in
// Utc, the bot's short stamps (no year) for Tk and Et keys.
namespace SimTime {

const QTimeZone& tashkent();
const QTimeZone& newYork();

QDateTime utc(qint64 ms);
QDateTime inTashkent(qint64 ms);
QDateTime inNewYork(qint64 ms);

QString utcText(qint64 ms);   // "yyyy-MM-dd HH:mm:ss", UTC
QString tkStamp(qint64 ms);   // "MM-dd HH:mm:ss", Tashkent
QString tkFull(qint64 ms);    // "yyyy-MM-dd HH:mm:ss", Tashkent
QString etStamp(qint64 ms);   // "MM-dd HH:mm:ss", New York
QString fileStamp(qint64 ms); // "yyyyMMdd_HHmmss", UTC, as in journal file names

// Moment of a New York wall-clock time.
qint64 newYorkMs(QDate date, int hour, int minute = 0);

} // namespace SimTime

/*
 * Converts epoch milliseconds to UTC, Tashkent and New York date-times and formats them as
 * fixed-pattern texts; newYorkMs goes the other way, from wall time to an epoch moment. The two
 * zones are looked up once, on first use, and shared from then on.
 */
#include "simtime.h"

#include <QLocale>

namespace SimTime {

namespace {

QString format(const QDateTime& dt, const char* pattern) {
    // The C locale keeps digits and separators fixed whatever the process locale is.
    return QLocale::c().toString(dt, QString::fromLatin1(pattern));
}

} // namespace

const QTimeZone& tashkent() {
    static const QTimeZone zone = [] {
        QTimeZone z("Asia/Tashkent");
        return z.isValid() ? z : QTimeZone(5 * 3600);
    }();
    return zone;
}

const QTimeZone& newYork() {
    // If the system lacks the zone, a fixed UTC−5 takes over, which has no daylight saving: summer
    // hours then come out one hour early.
    static const QTimeZone zone = [] {
        QTimeZone z("America/New_York");
        return z.isValid() ? z : QTimeZone(-5 * 3600);
    }();
    return zone;
}

QDateTime utc(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

QDateTime inTashkent(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, tashkent());
}

QDateTime inNewYork(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, newYork());
}

QString utcText(qint64 ms) {
    return format(utc(ms), "yyyy-MM-dd HH:mm:ss");
}

QString tkStamp(qint64 ms) {
    return format(inTashkent(ms), "MM-dd HH:mm:ss");
}

QString tkFull(qint64 ms) {
    return format(inTashkent(ms), "yyyy-MM-dd HH:mm:ss");
}

QString etStamp(qint64 ms) {
    return format(inNewYork(ms), "MM-dd HH:mm:ss");
}

QString fileStamp(qint64 ms) {
    return format(utc(ms), "yyyyMMdd_HHmmss");
}

// Uses the offset in force on that date: 18:00 is 23:00 UTC in January but 22:00 UTC in July.
qint64 newYorkMs(QDate date, int hour, int minute) {
    return QDateTime(date, QTime(hour, minute), newYork()).toMSecsSinceEpoch();
}

} // namespace SimTime

/*
 * Small builders that turn JSON literals and UTC calendar fields into the model values the tests
 * feed in, stopping the whole run through qFatal when a literal does not parse or decode, so a
 * broken fixture cannot pass for a failed expectation.
 */
#pragma once

// Wire records for the tests, written as the JSON the dashboard sends.

#include "model/dashboarddata.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

namespace CoreTest {

inline QJsonValue json(const char* text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s in %s", qPrintable(error.errorString()), text);
    // Whatever is not an object is handed on as an array, so callers may pass either kind.
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

inline DashboardData day(const char* text) {
    const std::optional<DashboardData> d = DashboardData::fromJson(json(text));
    if (!d)
        qFatal("test day data did not decode: %s", text);
    return *d;
}

inline Trade trade(const char* text) {
    const std::optional<Trade> t = Trade::fromJson(json(text));
    if (!t)
        qFatal("test trade did not decode: %s", text);
    return *t;
}

// Months count from 1, as in QDate.
inline QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

} // namespace CoreTest

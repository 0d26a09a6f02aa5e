#pragma once

#include "model/jsonread.h"

#include <QByteArray>
#include <QJsonValue>
#include <QtGlobal>

// A JSON fixture written inline; a fixture that does not parse is a fault of the test.
inline QJsonValue payloadJson(const QByteArray& text) {
    const auto parsed = JsonRead::parse(text);
    if (!parsed.value)
        qFatal("bad fixture: %s", text.constData());
    return *parsed.value;
}

#pragma once

#include "client/preferences.h"

#include <QByteArray>
#include <QString>

// The guided tour has already started once, as the app saves it: tests and pictures that are
// not about the tour open without it coming up after the first data.
inline void markTourSeen(Preferences& preferences) {
    preferences.setValue(QStringLiteral("tutorial.progress.v1"),
                         QByteArray(R"({"autoShown":true,"completed":[],"position":[]})"));
}

#pragma once

#include "client/apiendpoint.h"
#include "client/queryitem.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// GC, MGC or both; the raw text is the stored preference. "ALL" is never sent to the server.
enum class InstrumentChoice { gc, mgc, all };

inline constexpr std::array allInstrumentChoices{InstrumentChoice::gc, InstrumentChoice::mgc,
                                                 InstrumentChoice::all};

QString raw(InstrumentChoice choice);
std::optional<InstrumentChoice> instrumentChoiceFromRaw(QStringView text);
// The label on the instrument switch.
QString title(InstrumentChoice choice);

// Appends "inst" = code for the endpoints whose answers depend on the instrument, unless an
// "inst" item is already there (an existing item always wins) or the code is absent or empty.
QueryItems addInstQuery(APIEndpoint endpoint, QueryItems items, const std::optional<QString>& code);

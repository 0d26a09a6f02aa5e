/*
 * Converts the instrument choice to its stored text and switch label, and adds the instrument to a
 * request's query. The reverse lookup goes through raw(), so the texts stay in step.
 */
#include "client/instrumentchoice.h"

#include <algorithm>

QString raw(InstrumentChoice choice) {
    switch (choice) {
    case InstrumentChoice::gc:
        return QStringLiteral("GC");
    case InstrumentChoice::mgc:
        return QStringLiteral("MGC");
    case InstrumentChoice::all:
        return QStringLiteral("ALL");
    }
    return {};
}

std::optional<InstrumentChoice> instrumentChoiceFromRaw(QStringView text) {
    for (InstrumentChoice choice : allInstrumentChoices) {
        if (text == raw(choice))
            return choice;
    }
    return std::nullopt;
}

QString title(InstrumentChoice choice) {
    return choice == InstrumentChoice::all ? QStringLiteral("Все") : raw(choice);
}

QueryItems addInstQuery(APIEndpoint endpoint, QueryItems items,
                        const std::optional<QString>& code) {
    if (!code || code->isEmpty())
        return items;
    switch (endpoint) {
    // These two endpoints get their items back untouched. An endpoint missing from this switch
    // would fall past it and receive "inst".
    case APIEndpoint::markets:
    case APIEndpoint::info:
        return items;
    case APIEndpoint::data:
    case APIEndpoint::position:
    case APIEndpoint::bars:
    case APIEndpoint::files:
    case APIEndpoint::journalDays:
    case APIEndpoint::telegram:
        break;
    }
    const QString inst = QStringLiteral("inst");
    // Names are compared exactly, and an existing item wins even when its value is empty.
    if (std::any_of(items.cbegin(), items.cend(),
                    [&](const QueryItem& item) { return item.name == inst; }))
        return items;
    // The code is appended as given, so a caller must pass none, not "ALL", for both instruments.
    items.append({inst, *code});
    return items;
}

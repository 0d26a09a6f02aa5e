/*
 * Turns the machine's state into rows ready to show and finds the one to go on from. rows() asks
 * the machine for each section's progress text and state and joins them with the title into the
 * spoken label. firstNotDone() reads only those finished rows, so it needs no machine.
 */
#include "tutorial/tutorialsectionrows.h"

#include <algorithm>

namespace TutorialSectionRows {

namespace {
RowState rowState(TutorialRowState state) {
    switch (state) {
    case TutorialRowState::done:
        return Done;
    case TutorialRowState::current:
        return Current;
    case TutorialRowState::notDone:
        return NotDone;
    }
    // Reached only by a value outside the enumerators, which then counts as not done.
    return NotDone;
}

QString stateWord(RowState state) {
    switch (state) {
    case Done:
        return QStringLiteral("пройден");
    case Current:
        return QStringLiteral("текущий");
    case NotDone:
        return QStringLiteral("не пройден");
    }
    return {};
}
} // namespace

std::vector<Row> rows(const TutorialMachine& machine) {
    std::vector<Row> rows;
    rows.reserve(allTutorialSectionIDs.size());
    int position = 0;
    for (const TutorialSection& section : TutorialSection::all()) {
        Row row;
        row.sectionId = raw(section.id);
        row.title = section.title;
        row.detail = machine.progressText(section.id);
        const RowState state = rowState(machine.rowState(section.id));
        row.state = state;
        row.number = QString::number(++position);
        row.accessibleLabel = section.title + QStringLiteral(", ") + row.detail +
                              QStringLiteral(", ") + stateWord(state);
        rows.push_back(std::move(row));
    }
    return rows;
}

int firstNotDone(const std::vector<Row>& rows) {
    const auto open =
        std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.state != Done; });
    // States Done, Done, Current give 2. An empty list gives 0 too, so check for rows before
    // indexing.
    return open == rows.end() ? 0 : static_cast<int>(open - rows.begin());
}

} // namespace TutorialSectionRows

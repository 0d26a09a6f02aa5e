/*
 * Moves the tour between hidden, intro cards, section list and steps, and derives titles, counters
 * and row states from the same data. A transition writes the progress and the next screen
 * together. When a section of steps ends, finished or skipped, afterSection uses the chain flag to
 * choose between going on and returning to the list. A stored position is the zero-based index to
 * resume at, and it returns to 0 when its section ends.
 */
#include "tutorial/tutorialmachine.h"

#include "interpret/formatters.h"

namespace {
const TutorialSection& sectionOf(TutorialSectionID id) {
    return TutorialSection::byID(id);
}
} // namespace

TutorialMachine TutorialMachine::start(const TutorialProgress& progress) {
    // The default screen is hidden, so loaded progress shows nothing until a transition runs.
    TutorialMachine machine;
    machine.progress = progress;
    return machine;
}

void TutorialMachine::nextIntroCard() {
    if (screen.kind != TutorialScreen::Kind::intro)
        return;
    const int i = screen.index;
    if (i + 1 < sectionOf(TutorialSectionID::intro).count()) {
        progress.position[TutorialSectionID::intro] = i + 1;
        screen = TutorialScreen::intro(i + 1);
    } else {
        // The last card leads to the list whatever the chain flag says; afterSection is not
        // involved.
        progress.completed.insert(TutorialSectionID::intro);
        progress.position[TutorialSectionID::intro] = 0;
        screen = TutorialScreen::list(fromSettings);
    }
}

void TutorialMachine::next() {
    const auto c = current(screen);
    if (!c)
        return;
    const TutorialSectionID s = c->section->id;
    // In a section of 11 steps, index 9 moves on to 10; at index 10 the section is marked
    // completed and its position cleared.
    if (c->index + 1 < c->section->count()) {
        progress.position[s] = c->index + 1;
        screen = TutorialScreen::step(s, c->index + 1);
    } else {
        progress.completed.insert(s);
        progress.position[s] = 0;
        afterSection(s);
    }
}

void TutorialMachine::skipSection() {
    if (screen.kind == TutorialScreen::Kind::intro) {
        progress.position[TutorialSectionID::intro] = 0;
        screen = TutorialScreen::list(fromSettings);
        return;
    }
    const auto c = current(screen);
    if (!c)
        return;
    // The completed set is left alone, so an unfinished section stays open and later resumes from
    // its first step.
    progress.position[c->section->id] = 0;
    afterSection(c->section->id);
}

void TutorialMachine::playSection(TutorialSectionID id) {
    // Only the position is reset. A section that was already completed stays so during a replay.
    progress.position[id] = 0;
    screen =
        id == TutorialSectionID::intro ? TutorialScreen::intro(0) : TutorialScreen::step(id, 0);
    // With the chain off, the end of this section returns to the list instead of starting another
    // one.
    chain = false;
}

void TutorialMachine::continueAll() {
    if (const auto first = firstIncomplete()) {
        const int p = progress.positionOf(*first);
        screen = *first == TutorialSectionID::intro ? TutorialScreen::intro(p)
                                                    : TutorialScreen::step(*first, p);
    } else {
        // Nothing is left to continue, so all completion marks are dropped and the tour begins
        // again at the first card.
        progress.completed.clear();
        progress.position.clear();
        screen = TutorialScreen::intro(0);
    }
    // Needed after playSection, which leaves the chain off.
    chain = true;
}

void TutorialMachine::afterSection(TutorialSectionID id) {
    if (!chain) {
        screen = TutorialScreen::list(fromSettings);
        return;
    }
    // The search looks only at later sections, so one skipped earlier is not picked up here;
    // continueAll returns to it. With none left, a visit from the Settings tab ends on the list
    // and any other run hides the tour.
    if (const auto d = nextIncompleteSection(id, progress.completed))
        screen = TutorialScreen::step(*d, progress.positionOf(*d));
    else
        screen = fromSettings ? TutorialScreen::list(true) : TutorialScreen::hidden();
}

std::optional<TutorialMachine::Current> TutorialMachine::current(const TutorialScreen& screen) {
    if (screen.kind != TutorialScreen::Kind::step)
        return std::nullopt;
    const TutorialSection& section = sectionOf(screen.section);
    // An index outside the section yields no step, which keeps the array access below in range and
    // makes next and skipSection do nothing.
    if (screen.index < 0 || screen.index >= section.count())
        return std::nullopt;
    return Current{&section, screen.index, &section.steps[static_cast<std::size_t>(screen.index)]};
}

std::optional<TutorialSectionID>
TutorialMachine::nextIncompleteSection(TutorialSectionID after,
                                       const std::set<TutorialSectionID>& completed) {
    // Ids are compared by enum value, so those values must rise in the order of the list for the
    // first match to be the nearest section. The intro is excluded because afterSection shows the
    // result as a step.
    for (TutorialSectionID id : allTutorialSectionIDs)
        if (id > after && id != TutorialSectionID::intro && !completed.count(id))
            return id;
    return std::nullopt;
}

std::optional<QString> TutorialMachine::progressLabel(const TutorialScreen& screen) {
    if (screen.kind == TutorialScreen::Kind::intro)
        // The 3 is part of the text, not the card count.
        return QStringLiteral("Вступление · %1/3").arg(screen.index + 1);
    if (const auto c = current(screen))
        return QStringLiteral("%1 · %2/%3")
            .arg(c->section->title)
            .arg(c->index + 1)
            .arg(c->section->count());
    return std::nullopt;
}

QString TutorialMachine::nextButtonTitle(const TutorialScreen& screen,
                                         const std::set<TutorialSectionID>& completed, bool chain) {
    const QString further = QStringLiteral("Далее");
    const auto c = current(screen);
    if (!c || c->index + 1 < c->section->count())
        return further;
    // Uses the same search as afterSection, so on a last step the title promises another section
    // only when one will follow.
    if (chain && nextIncompleteSection(c->section->id, completed))
        return further;
    return QStringLiteral("Готово");
}

QString TutorialMachine::listButtonTitle() const {
    const auto first = firstIncomplete();
    if (!first)
        return QStringLiteral("Пройти с начала");
    const TutorialSection& section = sectionOf(*first);
    const int p = progress.positionOf(*first);
    // Position 0 counts as not begun. Position 2 of 11 reads 3/11.
    if (p > 0)
        return QStringLiteral("Продолжить · %1 %2/%3")
            .arg(section.title)
            .arg(p + 1)
            .arg(section.count());
    return QStringLiteral("Начать · ") + section.title;
}

QString TutorialMachine::progressText(TutorialSectionID id) const {
    const int count = sectionOf(id).count();
    if (progress.completed.count(id))
        return stepCountText(count) + QStringLiteral(" · готово");
    const int p = progress.positionOf(id);
    if (p > 0)
        return QStringLiteral("%1 из %2").arg(p + 1).arg(count);
    return stepCountText(count);
}

TutorialRowState TutorialMachine::rowState(TutorialSectionID id) const {
    if (progress.completed.count(id))
        return TutorialRowState::done;
    // Several rows can be current at once: each unfinished section with a saved position, plus the
    // first unfinished one even at position 0.
    if (progress.positionOf(id) > 0 || firstIncomplete() == id)
        return TutorialRowState::current;
    return TutorialRowState::notDone;
}

std::optional<TutorialSectionID> TutorialMachine::firstIncomplete() const {
    for (TutorialSectionID id : allTutorialSectionIDs)
        if (!progress.completed.count(id))
            return id;
    return std::nullopt;
}

QString stepCountText(int n) {
    return QString::number(n) + QLatin1Char(' ') +
           Insights::plural(n, QStringLiteral("шаг"), QStringLiteral("шага"),
                            QStringLiteral("шагов"));
}

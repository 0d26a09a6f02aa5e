/*
 * Runs the guided tour around one TutorialMachine value, which holds the current screen, the saved
 * progress and the flags for chained play and the list opened from settings. Changes to it go
 * through apply, which edits a copy, and commit, which compares the copy with the old value,
 * stores it, signals, saves and asks for a scroll. The text and index getters are computed from
 * the machine at each call, so machineChanged is their cue to be read again. The store supplies
 * the tab, trade sheet and chart bars, while the frames registry supplies the places that
 * placementView lays the card out against.
 */
#include "tutorial/tutorialcontroller.h"

#include "store/dashboardstore.h"
#include "tutorial/tutorialframes.h"
#include "tutorial/tutorialplacement.h"
#include "tutorial/tutorialstorage.h"

#include <algorithm>

namespace {
// Nothing saved and bytes that don't parse both give fresh progress, so a damaged save starts the
// tour over instead of failing. Progress that does parse is sanitized before the machine sees it.
TutorialProgress loadProgress(TutorialStorage& storage) {
    const std::optional<QByteArray> bytes = storage.load();
    if (!bytes)
        return {};
    const std::optional<TutorialProgress> progress = TutorialProgress::fromJson(*bytes);
    return progress ? progress->sanitized() : TutorialProgress{};
}

const TutorialSection& introSection() {
    return TutorialSection::byID(TutorialSectionID::intro);
}

// The content area: the safe area cut at the tab bar's top, at least 80 points high.
TRect contentArea(const QRectF& safe, const std::optional<TRect>& tabBar) {
    // With a safe area from 47 to 810 and no tab bar frame the cut falls at 760, which leaves a
    // height of 713. A tab bar reported at 820 lies below the safe area, so 810 is used and the
    // height is 763.
    const double tabTop = tabBar ? tabBar->y : safe.bottom() - 50;
    return {safe.x(), safe.y(), safe.width(),
            std::max(std::min(tabTop, safe.bottom()) - safe.y(), 80.0)};
}

// The coach's side margin, which is also the card's left edge.
constexpr double coachMargin = 16;
} // namespace

TutorialController::TutorialController(TutorialStorage& storage, TutorialFrames& frames,
                                       QObject* parent)
    // The chart's bars decide the open-chart button; the step that offers it reads them.
    : StoreFollower({&DashboardStore::barsChanged, &DashboardStore::chartLiveChanged},
                    Clock::ignore, parent),
      m_storage(storage), m_frames(frames),
      m_machine(TutorialMachine::start(loadProgress(storage))),
      m_sections(new RowList<TutorialSectionRows::Row>(this)) {
    // The first rows are filled here because the starting machine doesn't pass through commit,
    // which refreshes them later.
    updateSections();
}

TutorialController::~TutorialController() = default;

void TutorialController::updateSections() {
    m_sections->setRows(TutorialSectionRows::rows(m_machine),
                        [](const TutorialSectionRows::Row& row) { return row.sectionId; });
}

TutorialController::Screen TutorialController::screen() const {
    switch (m_machine.screen.kind) {
    case TutorialScreen::Kind::hidden:
        return Hidden;
    case TutorialScreen::Kind::intro:
        return Intro;
    case TutorialScreen::Kind::list:
        return List;
    case TutorialScreen::Kind::step:
        return Step;
    }
    // Reached only by a kind outside the four cases. The switch has no default, so a compiler can
    // warn when a new kind is added.
    return Hidden;
}

// The raw saved index, which may lie past the last card; introCard is the one to use for indexing.
int TutorialController::introIndex() const {
    return m_machine.screen.kind == TutorialScreen::Kind::intro ? m_machine.screen.index : 0;
}

// True only while the list is the screen. The machine's own fromSettings flag is separate from the
// screen's and is what the list's titles and buttons go by.
bool TutorialController::listFromSettings() const {
    return m_machine.screen.kind == TutorialScreen::Kind::list && m_machine.screen.fromSettings;
}

QString TutorialController::sectionId() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? raw(c->section->id) : QString();
}

int TutorialController::stepIndex() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? c->index : 0;
}

int TutorialController::stepCount() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? c->section->count() : 0;
}

// -1 stands both for no current step and for a section that belongs to no tab.
int TutorialController::stepTab() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c && c->section->tab ? *c->section->tab : -1;
}

// The index counts from zero, so the third step of a section has a key ending in ".2".
QString TutorialController::stepKey() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? raw(c->section->id) + QLatin1Char('.') + QString::number(c->index) : QString();
}

QString TutorialController::stepTitle() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? c->step->title : QString();
}

QString TutorialController::stepText() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? c->step->text : QString();
}

QString TutorialController::stepMissing() const {
    const auto c = TutorialMachine::current(m_machine.screen);
    return c ? c->step->missing : QString();
}

QString TutorialController::progressLabel() const {
    return TutorialMachine::progressLabel(m_machine.screen).value_or(QString());
}

QString TutorialController::progressAccessibleLabel() const {
    // The intro is counted by the clamped card, so with three cards a saved index of 7 reads as
    // card 3 of 3. Both labels count from one.
    if (m_machine.screen.kind == TutorialScreen::Kind::intro)
        return QStringLiteral("Вступление, карточка %1 из %2")
            .arg(introCard() + 1)
            .arg(introCount());
    if (const auto c = TutorialMachine::current(m_machine.screen))
        return QStringLiteral("%1, шаг %2 из %3")
            .arg(c->section->title)
            .arg(c->index + 1)
            .arg(c->section->count());
    return {};
}

QString TutorialController::nextButtonTitle() const {
    return TutorialMachine::nextButtonTitle(m_machine.screen, m_machine.progress.completed,
                                            m_machine.chain);
}

// Needs an intro section with at least one card: with none the upper bound would be -1, below the
// lower one, which std::clamp doesn't allow.
int TutorialController::introCard() const {
    // A saved position that no longer fits shows the nearest card.
    return std::clamp(introIndex(), 0, introCount() - 1);
}

int TutorialController::introCount() {
    return introSection().count();
}

// The index into steps is unchecked; the clamping in introCard is what keeps it in range here and
// in introText.
QString TutorialController::introTitle() const {
    return introSection().steps[static_cast<std::size_t>(introCard())].title;
}

QString TutorialController::introText() const {
    return introSection().steps[static_cast<std::size_t>(introCard())].text;
}

QString TutorialController::introIcon() const {
    static const QStringList icons = {QStringLiteral("waveform.path.ecg"), QStringLiteral("eye"),
                                      QStringLiteral("arrow.down.circle")};
    // Icons are matched to cards by position, and value() gives an empty string for a card beyond
    // the third instead of failing.
    return icons.value(introCard());
}

QString TutorialController::introPrimaryTitle() const {
    return introCard() + 1 == introCount() ? QStringLiteral("Начать обучение")
                                           : QStringLiteral("Далее");
}

QString TutorialController::listSubtitle() const {
    return m_machine.fromSettings
               ? QStringLiteral("Разделы можно проходить снова. Галочка — раздел уже пройден. "
                                "Нажмите строку, чтобы пройти его ещё раз.")
               : QStringLiteral("После короткого вступления обучение идёт по вкладкам. Раздел "
                                "или всё обучение можно пропустить.");
}

// This title and the secondary one must branch as listPrimary and listSecondary do, or a button
// would promise something other than what it does.
QString TutorialController::listPrimaryTitle() const {
    return m_machine.fromSettings ? QStringLiteral("Пройти с начала") : m_machine.listButtonTitle();
}

QString TutorialController::listSecondaryTitle() const {
    // An empty title goes with the one case where listSecondary does nothing: opened from settings
    // with every section done.
    if (m_machine.fromSettings)
        return m_machine.allDone() ? QString() : m_machine.listButtonTitle();
    // Both titles lead to the same hide(); only the wording depends on whether anything is left to
    // skip.
    return m_machine.allDone() ? QStringLiteral("Закрыть") : QStringLiteral("Пропустить всё");
}

void TutorialController::nextIntroCard() {
    apply([](TutorialMachine& m) { m.nextIntroCard(); });
}

void TutorialController::next() {
    apply([](TutorialMachine& m) { m.next(); });
}

void TutorialController::skipSection() {
    apply([](TutorialMachine& m) { m.skipSection(); });
}

void TutorialController::playSection(const QString& id) {
    // An id that names no section is ignored, leaving the current screen as it is.
    const auto section = tutorialSectionIDFromRaw(id);
    if (!section)
        return;
    apply([s = *section](TutorialMachine& m) { m.playSection(s); });
}

void TutorialController::continueAll() {
    apply([](TutorialMachine& m) { m.continueAll(); });
}

void TutorialController::openList(bool fromSettings) {
    apply([fromSettings](TutorialMachine& m) {
        m.screen = TutorialScreen::list(fromSettings);
        m.fromSettings = fromSettings;
    });
}

// Only the screen changes, so progress and chain stay as they were. Hiding from a step also makes
// commit emit leftForPage.
void TutorialController::hide() {
    apply([](TutorialMachine& m) { m.screen = TutorialScreen::hidden(); });
}

void TutorialController::backToSettings() {
    // Hidden first, so that no step is current any more when the tab changes.
    hide();
    if (DashboardStore* s = store())
        s->setTab(MainTab::More);
}

// autoShown is kept, so starting over by hand doesn't let the automatic start run again.
void TutorialController::restartAll() {
    apply([](TutorialMachine& m) {
        m.progress.completed.clear();
        m.progress.position.clear();
        m.screen = TutorialScreen::intro(0);
        m.chain = true;
    });
}

void TutorialController::listPrimary() {
    if (m_machine.fromSettings)
        restartAll();
    else
        continueAll();
}

void TutorialController::listSecondary() {
    if (!m_machine.fromSettings)
        hide();
    else if (!m_machine.allDone())
        continueAll();
}

void TutorialController::autoStartIfNeeded() {
    apply([](TutorialMachine& m) {
        // A second call leaves the copy equal to the machine, so commit returns without signals or
        // a save. If another tour screen is already open, autoShown stays unset and a later call
        // can still start the tour.
        if (m.progress.autoShown || m.screen.kind != TutorialScreen::Kind::hidden)
            return;
        // Setting this changes the progress, so commit saves it as soon as the intro opens, even
        // if the user leaves at once.
        m.progress.autoShown = true;
        m.screen = TutorialScreen::intro(m.progress.positionOf(TutorialSectionID::intro));
        m.chain = true;
        m.fromSettings = false;
    });
}

void TutorialController::requestOpenChart() {
    // A counter rather than a flag, so a repeated request is a change too.
    ++m_openChartToken;
    emit openChartTokenChanged();
}

void TutorialController::raiseScrollToken() {
    // Without a target from an earlier commit there is nothing to scroll to. Otherwise the target
    // stays the same and only the token grows.
    if (!m_scrollTarget)
        return;
    ++m_scrollToken;
    emit scrollTokenChanged();
}

void TutorialController::followStep() {
    const auto c = TutorialMachine::current(m_machine.screen);
    if (!c || !c->section->tab || !store())
        return;
    // Skipped when the tab already matches, so calling this again for the same step neither
    // repeats the tab's effects nor scrolls again.
    if (store()->tab() != *c->section->tab) {
        // The store's own tab change runs its effects (the Journal tab fetches its days).
        store()->setTab(*c->section->tab);
        // The scroller of the tab that has just become visible scrolls again.
        raiseScrollToken();
    }
    // Checked even when the tab was already right, since a trade sheet may be open on that very
    // tab.
    if (store()->tradeSheet())
        store()->setTradeSheet(std::nullopt);
}

QVariant TutorialController::placement(const QRectF& safeArea, double windowWidth,
                                       double tipHeight) const {
    return QVariant::fromValue(placementView(safeArea, windowWidth, tipHeight));
}

TutorialPlacementView TutorialController::placementView(const QRectF& safeArea, double windowWidth,
                                                        double tipHeight) const {
    TutorialPlacementView view;
    // Card position and width are set before the step is looked up, so they hold without a step
    // too. A 390-point window gives a width of 358; one of 220 would give 188 and gets 200.
    view.cardX = coachMargin;
    view.cardWidth = std::max(windowWidth - 2 * coachMargin, 200.0);
    const auto c = TutorialMachine::current(m_machine.screen);
    if (!c)
        return view;
    const TRect area = contentArea(safeArea, m_frames.rect(QStringLiteral("tabbar")));
    const TutorialPlacement p = TutorialPlacement::make(
        *c->step, m_frames.rects(), safeArea.bottom(), area, tipHeight, coachMargin);
    view.hasSpot = p.spot.has_value();
    if (p.spot)
        view.spot = QRectF(p.spot->x, p.spot->y, p.spot->w, p.spot->h);
    view.tipY = p.tipY;
    view.arrow = p.arrow == TutorialPlacement::Arrow::up     ? ArrowUp
                 : p.arrow == TutorialPlacement::Arrow::down ? ArrowDown
                                                             : ArrowNone;
    // For an arrowX of 195 the offset below is 195 - 16 - 7 = 172. For 30 it would be 7 and is
    // raised to 14.
    view.arrowX = p.arrowX;
    // The arrow's square (14 points) centred on arrowX, never closer than 21 points to the
    // card's left edge.
    view.arrowOffset = std::max(p.arrowX - coachMargin - 7, 14.0);
    // The step's text for a missing element is shown only when no spot was found for it.
    if (!p.spot)
        view.note = c->step->missing;
    return view;
}

// The transition gets a copy, so commit can still compare old and new. It should only edit that
// copy and leave signals and saving to commit.
void TutorialController::apply(const std::function<void(TutorialMachine&)>& transition) {
    TutorialMachine next = m_machine;
    transition(next);
    commit(next);
}

void TutorialController::commit(const TutorialMachine& next) {
    if (next == m_machine)
        return;
    // This and left compare with the old machine, so both must be worked out before it is
    // overwritten.
    const bool progressChanged = !(next.progress == m_machine.progress);
    // Only a tour that went through its steps moved the user across pages; left from its intro
    // or its list, the focus goes back to what held it before, as after any layer.
    const bool left = next.screen.kind == TutorialScreen::Kind::hidden &&
                      m_machine.screen.kind == TutorialScreen::Kind::step;
    m_machine = next;
    // The rows are renewed before machineChanged, so a handler of that signal finds the list and
    // the getters in agreement.
    updateSections();
    emit machineChanged();
    if (left)
        emit leftForPage();
    // Screen, chain and fromSettings alone are never saved.
    if (progressChanged)
        m_storage.save(m_machine.progress.toJson());
    // Frames are active only during a step; the intro and the list point at no element.
    m_frames.setActive(m_machine.screen.kind == TutorialScreen::Kind::step);
    refreshOffersChart();
    if (const auto c = TutorialMachine::current(m_machine.screen); c && c->section->tab) {
        // The first anchor is the scroll target, or the first alternative if the step has no
        // anchors. The token grows even when the target is unchanged, so returning to the same
        // element scrolls again.
        const QStringList ids = c->step->anchors + c->step->alt;
        if (!ids.isEmpty()) {
            m_scrollTarget = ScrollTarget{*c->section->tab, ids.first()};
            ++m_scrollToken;
            emit scrollTokenChanged();
        }
    }
}

// True only if the step's action is to open the chart, a store is set and it holds bars. Bars can
// arrive or go during a step, so the answer can change without a commit.
void TutorialController::refreshOffersChart() {
    const auto c = TutorialMachine::current(m_machine.screen);
    const bool wanted = c && c->step->action == TutorialAction::openChart;
    // Only the step that offers the chart reads the bars.
    const bool offers = wanted && store() && !store()->chartBars().empty();
    // Signals only a real change, so a stream of bar updates doesn't disturb the button.
    if (offers == m_stepOffersChart)
        return;
    m_stepOffersChart = offers;
    emit stepOffersChartChanged();
}

#pragma once

#include "tutorial/tutorialmachine.h"
#include "tutorial/tutorialplacementview.h"
#include "tutorial/tutorialsectionrows.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"
#include "ui/tutorialentry.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class DashboardStore;
class TutorialFrames;

// The tour's fixed texts, as its cards and the section list show them.
struct TutorialTexts {
    Q_GADGET
    Q_PROPERTY(QString tour MEMBER tour)
    Q_PROPERTY(QString settings MEMBER settings)
    Q_PROPERTY(QString backToSettings MEMBER backToSettings)
    Q_PROPERTY(QString skipAll MEMBER skipAll)
    Q_PROPERTY(QString skipSection MEMBER skipSection)
    Q_PROPERTY(QString playSection MEMBER playSection)
    Q_PROPERTY(QString openChart MEMBER openChart)
    Q_PROPERTY(QString openChartHint MEMBER openChartHint)

public:
    QString tour = QStringLiteral("Обучение");
    QString settings = QStringLiteral("Настройки");
    QString backToSettings = QStringLiteral("Назад, Настройки");
    QString skipAll = QStringLiteral("Пропустить всё");
    QString skipSection = QStringLiteral("Пропустить раздел");
    QString playSection = QStringLiteral("Пройти раздел");
    QString openChart = QStringLiteral("Открыть график");
    QString openChartHint =
        QStringLiteral("Откроет развёрнутый график; закройте его, чтобы вернуться к обучению");
    bool operator==(const TutorialTexts&) const = default;
};
class TutorialStorage;

// The live side of the tour: holds the one machine, applies every button's transition to it,
// saves the progress when it changes, turns each step into a scroll request for its tab, and
// offers the texts the intro cards, the section list and the step card show.
// One per application, owned by the application object; QML reaches it as the singleton
// `TutorialController`.
class TutorialController : public StoreFollower, public TutorialEntry {
    Q_OBJECT

    // What is shown, and where in the tour.
    Q_PROPERTY(Screen screen READ screen NOTIFY machineChanged)
    Q_PROPERTY(int introIndex READ introIndex NOTIFY machineChanged)
    Q_PROPERTY(bool listFromSettings READ listFromSettings NOTIFY machineChanged)
    // The raw id of the current step's section ("" when no step is shown).
    Q_PROPERTY(QString sectionId READ sectionId NOTIFY machineChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY machineChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY machineChanged)
    // The tab of the current step's section; −1 when none.
    Q_PROPERTY(int stepTab READ stepTab NOTIFY machineChanged)
    // "now.3": changes exactly when another step is shown; "" without a step.
    Q_PROPERTY(QString stepKey READ stepKey NOTIFY machineChanged)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY machineChanged)
    Q_PROPERTY(QString stepText READ stepText NOTIFY machineChanged)
    Q_PROPERTY(QString stepMissing READ stepMissing NOTIFY machineChanged)
    // The step offers "Открыть график": it carries the action and the chart has bars.
    Q_PROPERTY(bool stepOffersChart READ stepOffersChart NOTIFY stepOffersChartChanged)
    // The counter of the intro and step cards ("Сейчас · 3/11"); "" on other screens.
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY machineChanged)
    // What a screen reader says for that counter ("Сейчас, шаг 3 из 11",
    // "Вступление, карточка 2 из 3").
    Q_PROPERTY(QString progressAccessibleLabel READ progressAccessibleLabel NOTIFY machineChanged)
    Q_PROPERTY(QString nextButtonTitle READ nextButtonTitle NOTIFY machineChanged)

    // The intro card: the card shown (the index clamped to the cards), its texts and icon
    // (a symbol name), the number of cards and the primary button's title.
    Q_PROPERTY(int introCard READ introCard NOTIFY machineChanged)
    Q_PROPERTY(int introCount READ introCount CONSTANT)
    Q_PROPERTY(QString introTitle READ introTitle NOTIFY machineChanged)
    Q_PROPERTY(QString introText READ introText NOTIFY machineChanged)
    Q_PROPERTY(QString introIcon READ introIcon NOTIFY machineChanged)
    Q_PROPERTY(QString introPrimaryTitle READ introPrimaryTitle NOTIFY machineChanged)

    // The section list: its rows, subtitle and buttons. The secondary button is absent when
    // its title is "".
    Q_PROPERTY(QAbstractListModel* sections READ sections CONSTANT)
    Q_PROPERTY(QString listSubtitle READ listSubtitle NOTIFY machineChanged)
    Q_PROPERTY(QString listPrimaryTitle READ listPrimaryTitle NOTIFY machineChanged)
    Q_PROPERTY(QString listSecondaryTitle READ listSecondaryTitle NOTIFY machineChanged)
    Q_PROPERTY(bool allDone READ allDone NOTIFY machineChanged)
    // The row of the section list the focus starts on: the first section not done.
    Q_PROPERTY(int firstOpenRow READ firstOpenRow NOTIFY machineChanged)

    // Requests the screens answer: scroll tab `scrollTargetTab` to the anchor `scrollTargetId`
    // (−1 and "" before the first request), and open the full-screen chart.
    Q_PROPERTY(int scrollToken READ scrollToken NOTIFY scrollTokenChanged)
    Q_PROPERTY(int scrollTargetTab READ scrollTargetTab NOTIFY scrollTokenChanged)
    Q_PROPERTY(QString scrollTargetId READ scrollTargetId NOTIFY scrollTokenChanged)
    Q_PROPERTY(int openChartToken READ openChartToken NOTIFY openChartTokenChanged)
    Q_PROPERTY(TutorialTexts texts READ texts CONSTANT)

public:
    enum Screen { Hidden, Intro, List, Step };
    Q_ENUM(Screen)
    enum Arrow { ArrowUp, ArrowDown, ArrowNone };
    Q_ENUM(Arrow)

    // The progress comes from `storage`; `frames` is told when a step is shown. Both must
    // outlive the controller.
    TutorialController(TutorialStorage& storage, TutorialFrames& frames, QObject* parent = nullptr);
    ~TutorialController() override;

    // `store` (the base's): the store whose tab the tour moves, whose trade sheet it closes and
    // whose chart bars decide the open-chart button; none: those parts do nothing.

    const TutorialMachine& machine() const { return m_machine; }
    struct ScrollTarget {
        int tab;
        QString id;
    };
    const std::optional<ScrollTarget>& scrollTarget() const { return m_scrollTarget; }

    TutorialTexts texts() const { return {}; }
    Screen screen() const;
    int introIndex() const;
    bool listFromSettings() const;
    QString sectionId() const;
    int stepIndex() const;
    int stepCount() const;
    int stepTab() const;
    QString stepKey() const;
    QString stepTitle() const;
    QString stepText() const;
    QString stepMissing() const;
    bool stepOffersChart() const { return m_stepOffersChart; }
    QString progressLabel() const;
    QString progressAccessibleLabel() const;
    QString nextButtonTitle() const;
    int introCard() const;
    static int introCount();
    QString introTitle() const;
    QString introText() const;
    QString introIcon() const;
    QString introPrimaryTitle() const;
    QAbstractListModel* sections() const { return m_sections; }
    const std::vector<TutorialSectionRows::Row>& sectionRows() const { return m_sections->rows(); }
    QString listSubtitle() const;
    QString listPrimaryTitle() const;
    QString listSecondaryTitle() const;
    bool allDone() const { return m_machine.allDone(); }
    int firstOpenRow() const { return TutorialSectionRows::firstNotDone(sectionRows()); }
    int scrollToken() const { return m_scrollToken; }
    int scrollTargetTab() const { return m_scrollTarget ? m_scrollTarget->tab : -1; }
    QString scrollTargetId() const { return m_scrollTarget ? m_scrollTarget->id : QString(); }
    int openChartToken() const { return m_openChartToken; }

    // The buttons.
    Q_INVOKABLE void nextIntroCard();
    Q_INVOKABLE void next();
    Q_INVOKABLE void skipSection();
    // A row of the section list, by the section's raw id; an unknown id does nothing.
    Q_INVOKABLE void playSection(const QString& id);
    Q_INVOKABLE void continueAll();
    // The section list; from the Settings tab's row with true.
    Q_INVOKABLE void openList(bool fromSettings) override;
    Q_INVOKABLE void hide();
    // The section list's back button: hides the tour and uncovers the Settings tab, also after
    // a replayed section moved the store to its own tab.
    Q_INVOKABLE void backToSettings();
    Q_INVOKABLE void restartAll();
    // The section list's two buttons, which act by where the list was opened from.
    Q_INVOKABLE void listPrimary();
    Q_INVOKABLE void listSecondary();
    // The first automatic start: only once in the life of the saved progress, from hidden.
    Q_INVOKABLE void autoStartIfNeeded();
    // "Открыть график": raises `openChartToken`; the machine is untouched.
    Q_INVOKABLE void requestOpenChart();
    // The same scroll request once more (after a tab switch), when there has been one.
    Q_INVOKABLE void raiseScrollToken();
    // The layer's reaction to a new screen: a step moves the store to its tab (then asks for
    // the scroll again) and closes an open trade sheet; other screens do nothing.
    Q_INVOKABLE void followStep();

    // The spotlight, card and arrow of the current step (a TutorialPlacementView) from the
    // registered frames. `safeArea`: the window less its safe-area insets, in window
    // coordinates; the content area ends at the top of the "tabbar" frame. `windowWidth`: the
    // coach's width. `tipHeight`: the card's measured height (200 until measured).
    Q_INVOKABLE QVariant placement(const QRectF& safeArea, double windowWidth,
                                   double tipHeight) const;
    TutorialPlacementView placementView(const QRectF& safeArea, double windowWidth,
                                        double tipHeight) const;

    // Runs `transition` on a copy of the machine and ends with the common tail.
    void apply(const std::function<void(TutorialMachine&)>& transition);

signals:
    void machineChanged();
    void stepOffersChartChanged();
    void scrollTokenChanged();
    void openChartTokenChanged();
    // The tour went away from one of its steps and left the user on the page it showed last:
    // the keyboard goes on from that page's first control.
    void leftForPage();

protected:
    void refresh() override { refreshOffersChart(); }
    void storeReplaced() override { refreshOffersChart(); }

private:
    void commit(const TutorialMachine& next);
    // The section list's rows from the machine, changed in place.
    void updateSections();
    void refreshOffersChart();

    TutorialStorage& m_storage;
    TutorialFrames& m_frames;
    TutorialMachine m_machine;
    RowList<TutorialSectionRows::Row>* m_sections;
    int m_scrollToken = 0;
    std::optional<ScrollTarget> m_scrollTarget;
    int m_openChartToken = 0;
    bool m_stepOffersChart = false;
};

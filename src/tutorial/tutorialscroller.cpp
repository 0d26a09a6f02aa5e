/*
 * Scrolls a page to the element the tour's current step points at. The controller is found when
 * the QML component completes and is reached only by property and signal names. Its scroll token
 * leads to requested(), which remembers the target's id and, after a delay, to scrollTo(), which
 * measures the target and moves contentY. One animation object is reused for as long as the
 * Flickable stays the same.
 */
#include "tutorial/tutorialscroller.h"

#include "platform/reducemotion.h"
#include "tutorial/tutorialanchor.h"
#include "tutorial/tutorialhooks.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>

namespace {

// The common ease-in-out curve, slow at both ends.
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

double number(const QQuickItem* item, const char* name) {
    return item->property(name).toDouble();
}

} // namespace

TutorialScroller::TutorialScroller(QObject* parent) : QObject(parent) {}

TutorialScroller::~TutorialScroller() = default;

void TutorialScroller::setTab(int tab) {
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

void TutorialScroller::setFlickable(QQuickItem* flickable) {
    if (flickable == m_flickable)
        return;
    // The animation is bound to the old Flickable as its target, so it is dropped here and
    // scrollTo() makes a new one for the new page.
    if (m_animation) {
        m_animation->stop();
        delete m_animation;
        m_animation = nullptr;
    }
    m_flickable = flickable;
    emit flickableChanged();
}

void TutorialScroller::componentComplete() {
    m_controller = TutorialHooks::singleton(this, "TutorialController");
    const QMetaMethod token = TutorialHooks::method(m_controller, "scrollTokenChanged()");
    if (token.isValid())
        connect(m_controller, token, this, TutorialHooks::method(this, "requested()"));
    const QMetaMethod machine = TutorialHooks::method(m_controller, "machineChanged()");
    if (machine.isValid())
        connect(m_controller, machine, this, TutorialHooks::method(this, "machineChanged()"));
}

bool TutorialScroller::tourOnAStep() const {
    // The controller's `Step` screen.
    constexpr int step = 3;
    return m_controller && m_controller->property("screen").toInt() == step;
}

void TutorialScroller::machineChanged() {
    // A tour that went away leaves the page to the user: a scroll of it still running stops
    // (the keyboard's focus, given to the page, is brought into sight and stays so).
    if (!tourOnAStep() && m_animation)
        m_animation->stop();
}

// With contentY 100, a target at 500 of height 100 and a view of 600, the wanted position is 100 +
// 520 - 120 = 500; a maxY of 400 limits it to 400.
double TutorialScroller::scrolledY(double contentY, double targetY, double targetHeight,
                                   double viewHeight, double minY, double maxY) {
    const double wanted = contentY + (targetY + 0.2 * targetHeight) - 0.2 * viewHeight;
    // Content shorter than the view puts maxY below minY, and std::clamp needs ordered bounds. The
    // inner max then pins the page to minY.
    return std::clamp(wanted, minY, std::max(minY, maxY));
}

void TutorialScroller::requested() {
    if (!m_controller || m_controller->property("scrollTargetTab").toInt() != m_tab)
        return;
    // The target as it was asked for: a later request schedules its own scroll.
    const QString id = m_controller->property("scrollTargetId").toString();
    if (id.isEmpty())
        return;
    // With `this` as context, the call is dropped if the scroller is destroyed during the delay.
    QTimer::singleShot(delayMs, this, [this, id] { scrollTo(id); });
}

void TutorialScroller::scrollTo(const QString& id) {
    // Checked after the delay, since the page or the step may have gone in the meantime.
    if (!m_flickable || !tourOnAStep())
        return;
    const auto* content = m_flickable->property("contentItem").value<QQuickItem*>();
    QQuickItem* target = TutorialAnchor::target(id, content);
    if (!target)
        return;
    // The place is relative to the visible view, so it shifts as the page scrolls. scrolledY()
    // adds the current contentY to make up for that.
    const QRectF place =
        target->mapRectToItem(m_flickable, QRectF(0, 0, target->width(), target->height()));
    const double viewHeight = m_flickable->height();
    const double originY = number(m_flickable, "originY");
    const double minY = originY - number(m_flickable, "topMargin");
    const double maxY = originY + number(m_flickable, "contentHeight") +
                        number(m_flickable, "bottomMargin") - viewHeight;
    const double to = scrolledY(number(m_flickable, "contentY"), place.y(), place.height(),
                                viewHeight, minY, maxY);

    // The tour takes over from a flick still running.
    QMetaObject::invokeMethod(m_flickable, "cancelFlick");
    if (m_animation)
        m_animation->stop();
    if (ReduceMotion::instance()->enabled()) {
        m_flickable->setProperty("contentY", to);
        return;
    }
    if (!m_animation) {
        m_animation = new QPropertyAnimation(m_flickable, "contentY", this);
        m_animation->setDuration(durationMs);
        m_animation->setEasingCurve(easeInOut());
        // A finger on the page ends the tour's scroll.
        connect(m_flickable, SIGNAL(draggingChanged()), m_animation, SLOT(stop()));
    }
    // Read again after the flick and any earlier scroll were stopped, so the movement begins where
    // the page now stands.
    m_animation->setStartValue(number(m_flickable, "contentY"));
    m_animation->setEndValue(to);
    m_animation->start();
}

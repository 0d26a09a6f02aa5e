#include "tutorial/tutorialsettle.h"

#include "platform/announcer.h"

#include <QTimer>

TutorialSettle::TutorialSettle(QObject* parent) : QObject(parent) {}

void TutorialSettle::setStepKey(const QString& key) {
    if (m_stepKey == key)
        return;
    m_stepKey = key;
    emit stepKeyChanged();
    // Before the view is complete its first key is only an initial value: the appearance
    // settles once.
    if (m_complete)
        settle();
}

void TutorialSettle::setReduceMotion(bool on) {
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

void TutorialSettle::setAnnounceSource(QObject* source) {
    if (m_announceSource == source)
        return;
    m_announceSource = source;
    emit announceSourceChanged();
}

void TutorialSettle::componentComplete() {
    m_complete = true;
    settle();
}

void TutorialSettle::settle() {
    setSettledFor({});
    // Every settle announces once, even when the step moves on before: the reader then hears
    // the newest card.
    QTimer::singleShot(announceDelayMs, this,
                       [this] { Announcer::current().screenChanged(m_announceSource); });
    // Only the settle whose step is still shown after its wait reveals the card; earlier ones
    // find the key changed and do nothing.
    const QString key = m_stepKey;
    QTimer::singleShot(m_reduceMotion ? reducedSettleDelayMs : settleDelayMs, this, [this, key] {
        if (m_stepKey == key)
            setSettledFor(key);
    });
}

void TutorialSettle::setSettledFor(const QString& key) {
    m_settledFor = key;
    const bool settled = !m_settledFor.isEmpty() && m_settledFor == m_stepKey;
    if (m_settled == settled)
        return;
    m_settled = settled;
    emit settledChanged();
}

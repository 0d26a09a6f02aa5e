/*
 * Tells a tap from a hold with a one-shot timer and three flags. press starts the timer, a move
 * beyond the slop stops it and spoils the press, and elapse turns an unspoiled press into a hold.
 * release reads the flags, then clears them.
 */
#include "ui/pressholdtracker.h"

#include <QLineF>

PressHoldTracker::PressHoldTracker(std::chrono::milliseconds hold, QObject* parent)
    : QObject(parent), m_hold(hold) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(hold);
    connect(&m_timer, &QTimer::timeout, this, &PressHoldTracker::elapse);
}

void PressHoldTracker::press(QPointF at) {
    m_pressed = true;
    m_holding = false;
    m_spoiled = false;
    m_start = m_last = at;
    m_timer.start();
}

PressHoldTracker::Step PressHoldTracker::move(QPointF at) {
    if (!m_pressed)
        return Step::waiting;
    m_last = at;
    if (m_holding)
        return Step::dragging;
    if (m_spoiled || QLineF(m_start, at).length() <= slop)
        return Step::waiting;
    // Makes the spoiling reported once; later moves return waiting.
    m_spoiled = true;
    m_timer.stop();
    return Step::spoiled;
}

PressHoldTracker::Release PressHoldTracker::release() {
    m_timer.stop();
    const Release result = m_holding                 ? Release::held
                           : m_pressed && !m_spoiled ? Release::tap
                                                     : Release::none;
    m_pressed = m_holding = m_spoiled = false;
    return result;
}

void PressHoldTracker::elapse() {
    m_timer.stop();
    if (!m_pressed || m_spoiled || m_holding)
        return;
    m_holding = true;
    // The latest point, up to the slop away from the start.
    emit held(m_last);
}

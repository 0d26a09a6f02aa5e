#pragma once

// The one press-and-hold of the charts that scrub: a press that stays within `slop` of where it
// started for the item's hold time becomes a hold, and from then on the finger drags. Moving
// farther first spoils the press (it is a scroll, not a hold), even when the finger comes back.
// Each item keeps its own hold time.

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <chrono>

class PressHoldTracker : public QObject {
    Q_OBJECT

public:
    static constexpr double slop = 10;

    explicit PressHoldTracker(std::chrono::milliseconds hold, QObject* parent = nullptr);

    enum class Step {
        waiting,  // pressed, not held yet (or spoiled earlier)
        dragging, // held: the finger drags
        spoiled,  // this move spoiled the press; reported once
    };
    enum class Release {
        none, // no press, or a spoiled one
        tap,  // lifted before the hold time, without moving away
        held, // a hold ended
    };

    void press(QPointF at);
    Step move(QPointF at);
    // The finger lifted or the press was taken over.
    Release release();

    bool pressed() const { return m_pressed; }
    bool holding() const { return m_holding; }
    std::chrono::milliseconds holdTime() const { return m_hold; }

    // The hold time passed: the timer's end, also driven by tests.
    void elapse();

signals:
    // The press became a hold, at the finger's latest position.
    void held(QPointF at);

private:
    std::chrono::milliseconds m_hold;
    QTimer m_timer;
    bool m_pressed = false;
    bool m_holding = false;
    bool m_spoiled = false;
    QPointF m_start;
    QPointF m_last;
};

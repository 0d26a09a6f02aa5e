#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

// The coach's placement of one step as QML reads it: the spotlight hole, the card and its
// arrow, in window coordinates (the coach covers the whole window).
struct TutorialPlacementView {
    Q_GADGET
    Q_PROPERTY(bool hasSpot MEMBER hasSpot)
    // The hole; empty without a spot.
    Q_PROPERTY(QRectF spot MEMBER spot)
    // The card: its left edge, width and top edge.
    Q_PROPERTY(double cardX MEMBER cardX)
    Q_PROPERTY(double cardWidth MEMBER cardWidth)
    Q_PROPERTY(double tipY MEMBER tipY)
    // TutorialController.ArrowUp (card below the spot), ArrowDown (card above) or ArrowNone.
    Q_PROPERTY(int arrow MEMBER arrow)
    // The arrow's centre x in the window, and the left edge of its 14-point square relative
    // to the card's left edge.
    Q_PROPERTY(double arrowX MEMBER arrowX)
    Q_PROPERTY(double arrowOffset MEMBER arrowOffset)
    // The step's note when nothing can be spotlighted; empty otherwise.
    Q_PROPERTY(QString note MEMBER note)

public:
    bool hasSpot = false;
    QRectF spot;
    double cardX = 16;
    double cardWidth = 200;
    double tipY = 0;
    int arrow = 2;
    double arrowX = 0;
    double arrowOffset = 14;
    QString note;

    bool operator==(const TutorialPlacementView&) const = default;
};

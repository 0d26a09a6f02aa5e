#pragma once

#include <QObject>

// The focus ring is for the keyboard: once the pointer is pressed anywhere in a window, the
// control the keyboard focused stops showing its ring. The focus stays where it is, so the next
// Tab goes on from there; only the reason it holds it becomes the pointer's.
class FocusRing : public QObject {
    Q_OBJECT

public:
    // Follows every window of the application, once.
    static void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

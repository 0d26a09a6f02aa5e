#pragma once

#include "ui/tone.h"

#include <QObject>
#include <QString>

#include <optional>

// The top bar of every sheet: title, an optional action and the close button.
namespace SheetHeader {

inline constexpr double titleMinimumScale = 0.8;

struct Action {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(int tone MEMBER tone)

public:
    QString title;
    bool enabled = false;
    int tone = int(Tone::muted);
    bool operator==(const Action&) const = default;
};

// The action button, shown only when both a title and an action exist; accent while
// enabled, muted (and unresponsive) otherwise.
std::optional<Action> action(const std::optional<QString>& title, bool hasAction, bool enabled);

// The close button's accessibility label.
QString closeLabel();

} // namespace SheetHeader

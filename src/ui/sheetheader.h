#pragma once

#include "ui/themeid.h"

#include <QColor>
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
    Q_PROPERTY(QColor color MEMBER color)

public:
    QString title;
    bool enabled = false;
    QColor color;
    bool operator==(const Action&) const = default;
};

// The action button, shown only when both a title and an action exist; accent while
// enabled, muted (and unresponsive) otherwise.
std::optional<Action> action(const std::optional<QString>& title, bool hasAction, bool enabled,
                             ThemeID theme = currentTheme());

// The close button's accessibility label.
QString closeLabel();

} // namespace SheetHeader

#pragma once

#include "ui/themeid.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

// The long/short badge of a trade: an up or down triangle on a tinted square.
struct DirBadge {
    Q_GADGET
    Q_PROPERTY(bool isLong MEMBER isLong)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor background MEMBER background)

public:
    bool isLong = false;
    QString symbol;
    QColor color;
    QColor background;

    static inline constexpr double side = 38;
    static inline constexpr double cornerRadius = 11;

    // Long only when the bot's direction, upper-cased, is "LONG"; anything else is short.
    static DirBadge make(const std::optional<QString>& dir, ThemeID theme = currentTheme());

    bool operator==(const DirBadge&) const = default;
};

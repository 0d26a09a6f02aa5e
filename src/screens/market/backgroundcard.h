#pragma once

// The background-of-the-day card: the overnight range, the opening gap and the volume of the
// GC contract (else the first contract sent) against their averages.

#include "model/infodata.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace BackgroundCard {

inline constexpr double defaultDaysInMean = 20;

// The first item whose root is exactly "GC", else the first; none for no items.
std::optional<BackgroundItem> chosenItem(const BackgroundBlock& block);

struct Tile {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QVariant sub READ subValue)
    Q_PROPERTY(QVariant pnl READ pnlValue)

public:
    QString label;
    QString value;
    std::optional<QString> sub;
    // The signed figure whose sign colours the value (the gap); none: primary text.
    std::optional<double> pnl;

    QVariant subValue() const { return sub ? QVariant(*sub) : QVariant(); }
    QVariant pnlValue() const { return pnl ? QVariant(*pnl) : QVariant(); }
    bool operator==(const Tile&) const = default;
};

// "×1.35 к 20 дн" when the ratio is known.
std::optional<QString> nightRatioText(const BackgroundItem& item);
// Night range, gap, volume.
std::vector<Tile> backgroundRows(const BackgroundItem& item);

struct View {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dayText MEMBER dayText)
    Q_PROPERTY(QVariant night READ night)
    Q_PROPERTY(QVariant gap READ gap)
    Q_PROPERTY(QVariant volume READ volume)

public:
    bool shown = false;
    QString title;   // "Фон дня · GC"
    QString dayText; // "за 13 декабря"
    std::vector<Tile> tiles;

    QVariant night() const { return tile(0); }
    QVariant gap() const { return tile(1); }
    QVariant volume() const { return tile(2); }
    bool operator==(const View&) const = default;

private:
    QVariant tile(std::size_t i) const;
};

// Shown only while the info answer's background block holds an item.
View backgroundCard(const std::optional<InfoData>& info);

} // namespace BackgroundCard

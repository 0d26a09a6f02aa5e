#pragma once

#include "chart/chartlevel.h"
#include "interpret/chartmath.h"
#include "store/barsstatus.h"
#include "ui/themeid.h"
#include "ui/tone.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

// What the chart says around its plot: how fresh its newest bar is, why there are no bars, the
// bot's levels that lie off the price scale, and the lower pane's note.
namespace ChartStatus {

// Older than this, the newest bar no longer counts as fresh.
inline constexpr double freshSeconds = 180;

// The dot and time of the newest bar in the card's header.
struct Freshness {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(bool stale MEMBER stale)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(int tone MEMBER tone) // a Tone: pos while fresh, warn once stale

public:
    bool shown = false; // there is a newest bar
    bool stale = false;
    QString time; // "HH:mm" in Tashkent
    int tone = int(Tone::pos);
    bool operator==(const Freshness&) const = default;
};

Freshness freshness(std::optional<double> lastT, const QDateTime& now, bool priceStale);

// The plot's stand-in while there are no bars.
struct Placeholder {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString levels MEMBER levels)
    Q_PROPERTY(QString trendNote MEMBER trendNote)

public:
    QString title;
    QString detail;
    QString levels;    // empty: no levels line
    QString trendNote; // empty: no trend note
    bool operator==(const Placeholder&) const = default;
};

Placeholder placeholder(const BarsStatus& status, const std::vector<ChartLevel>& levels,
                        const std::optional<ChartMath::TrendLines>& trend);

// The chips of levels off the scale: the nearest two to the price, and the rest, nearest first.
struct VisibleChips {
    std::vector<ChartLevel> shown;
    std::vector<ChartLevel> beyond;
    int hidden() const { return int(beyond.size()); }
    bool operator==(const VisibleChips&) const = default;
};

VisibleChips visibleChips(const std::vector<ChartLevel>& off, std::optional<double> price);

// One level chip as drawn.
struct OffScaleChip {
    Q_GADGET
    Q_PROPERTY(QString kind READ kindRaw)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(QVariantList colors READ colors)

public:
    ChartLevelKind kind = ChartLevelKind::vah;
    QString name;     // "▲ VAH": the arrow, then the kind
    QString price;    // the level's price label
    QString distance; // "+3.5", "−12"
    QString accessibleName;

    QString kindRaw() const { return raw(kind); }
    // The level's colour in the theme `theme` (QML passes `Theme.current`).
    QColor colorIn(int theme) const;
    // The level's colour in each theme, in ThemeID order: QML picks `colors[Theme.current]`.
    QVariantList colors() const;
    bool operator==(const OffScaleChip&) const = default;
};

OffScaleChip offScaleChip(const ChartLevel& level, std::optional<double> price);

// The strip: the chips in order and the count chip's text ("+3"; empty when none is hidden).
struct OffScaleStrip {
    Q_GADGET
    Q_PROPERTY(QVariantList chips READ chipList)
    Q_PROPERTY(QString more MEMBER more)
    Q_PROPERTY(int hidden MEMBER hidden)

public:
    std::vector<OffScaleChip> chips;
    QString more;
    int hidden = 0; // the levels the count chip stands for
    // Every level off the scale as a list names it ("VAL 2600.0"), nearest first: the chips'
    // levels, then the hidden ones.
    QStringList levelTexts;

    QVariantList chipList() const;
    // How many of the chips, `widths` wide at full size, stand in `room` points, `spacing`
    // apart, with the count chip (`moreWidth`) for the rest: the most that fit whole, and at
    // least the first (cut to the room) while there are any. A narrow strip gives way this way
    // instead of widening what holds it.
    Q_INVOKABLE int fitCount(const QVariantList& widths, double moreWidth, double spacing,
                             double room) const;
    // The standing chips' widths on a line `width` wide (see `chipWidths` below): `whole` and
    // `bare` hold each chip's width at its present text size with and without its distance;
    // `moreWidth` is the count chip's, 0 when it does not stand.
    Q_INVOKABLE QVariantList chipWidths(const QVariantList& whole, const QVariantList& bare,
                                        double moreWidth, double spacing, double width) const;
    // How many levels the count chip stands for when only `shown` chips stand.
    int restFor(int shown) const;
    // The count chip's text then: "+N", or empty when none is hidden.
    Q_INVOKABLE QString moreFor(int shown) const;
    // What a reader hears for that count chip: how many levels it holds and which ("Ещё 2 вне
    // шкалы: VAL 2600.0, LONG 2800.0"), since «+2» alone names none of them.
    Q_INVOKABLE QString moreName(int shown) const;
    bool operator==(const OffScaleStrip&) const = default;
};

int fitCount(const std::vector<double>& widths, int hidden, double moreWidth, double spacing,
             double room);

// What a level chip needs: its width with every text whole, and with its price whole but
// without its distance.
struct ChipNeed {
    double whole = 0;
    double bare = 0;
};

// The level chips' widths on a line `width` wide, `spacing` apart, after the count chip
// (`moreWidth`, 0 when none stands). Every chip whole when all fit. Else a price outranks any
// distance: every chip drops its distance, and what is left gives distances back nearest chip
// first. Where even the prices do not all fit, the room is shared fairly (max-min): a chip that
// needs less than an equal share keeps what it needs, and the chips left share the rest equally,
// each cut. So a price is cut only where the chips cannot all stand whole, the smaller stands
// whole if it can, and chips of which none fits get equal shares, as none has a better claim.
std::vector<double> chipWidths(const std::vector<ChipNeed>& needs, double width, double spacing,
                               double moreWidth);

OffScaleStrip offScaleStrip(const std::vector<ChartLevel>& off, std::optional<double> price);

// The hint that stands in the full-screen strip row when the pane has no note.
QString gestureHint(int window);

} // namespace ChartStatus

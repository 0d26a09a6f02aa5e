#pragma once

#include "app/displayname.h"
#include "store/splashflow.h"
#include "ui/themeid.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The splash screen drawn from the store's splash flow: step labels, the progress bar, the
// offline panel with its saved-data line and buttons. It decides nothing about timing.
namespace SplashView {

inline constexpr double markSize = 120;
inline constexpr double nameGap = 18;
inline constexpr double nameHeight = 27;
inline constexpr double statusGap = 52;
inline constexpr double barWidth = 200;
// What a short window leaves of the gaps before the status block would run off its bottom
// (kept clear by `bottomMargin`).
inline constexpr double minTopPadding = 16;
inline constexpr double minStatusGap = 20;
inline constexpr double bottomMargin = 16;

inline const QString displayName = appDisplayName;

// Whether the splash covers the window: while the flow is loading or offline.
bool shown(const SplashFlow& flow);
// The offline panel replaces the progress block.
bool offline(const SplashFlow& flow);

// Offline, an answer that could not be read is named as the live pill and the banners name it.
QString stepLabel(SplashPhase phase, SplashStep step, bool unreadable = false);

// Under the offline title: the time of the saved data (the cache's save time, else the data's
// time) in Tashkent, or that saved data exist; without saved data the failure text.
QString offlineInfo(const SplashFlow& flow, const std::optional<QDateTime>& cachedAt,
                    const std::optional<QDateTime>& dataAt);

struct Button {
    enum class Action { continueWithCache, retry, connection };

    QString title;
    Action action;
    bool primary;

    bool operator==(const Button&) const = default;
};

// "Продолжить с сохранёнными" (primary) over a secondary "Повторить" with saved data; without
// them a primary "Повторить" over a secondary "Настройки подключения", so a wrong address can
// be corrected from here.
std::vector<Button> offlineButtons(bool hasCache);

// The spoken value of the progress block: "80 процентов" at 0.8.
QString progressAccessibilityValue(double progress);

// The width of the bar's fill: progress clamped to 0…1 of the 200 pt track; a value that is
// not a number fills nothing.
double barFillWidth(double progress);

// Top padding that centres the brand block (mark, gap, name) in a window of `height`.
double topPadding(double height);

// The gaps above the brand block and between it and the status block (`statusHeight` high):
// the centred padding and `statusGap` where everything fits; on a short window first the space
// above the mark gives way, then the gap under the name, so the status block's buttons stay on
// screen without scrolling.
struct Gaps {
    double top;
    double status;

    bool operator==(const Gaps&) const = default;
};
Gaps gaps(double height, double statusHeight);

// The brand mark's rounded corner, and the opacities of its accent stroke and of its black
// shadow, which only the light theme shows.
double markCornerRadius(double size);
double markStrokeOpacity(ThemeID theme);
double markShadowOpacity(ThemeID theme);

} // namespace SplashView

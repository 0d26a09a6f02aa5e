/*
 * Works out the splash's texts, buttons and measurements from the arguments alone, without keeping
 * state. SplashScreenModel calls these rules with the store's current flow and times. The layout
 * rules share one vertical sum: top padding, brand block, status gap, status block and bottom
 * margin.
 */
#include "app/splashview.h"

#include "model/servertime.h"
#include "ui/linktexts.h"

#include <algorithm>
#include <cmath>

namespace SplashView {

bool shown(const SplashFlow& flow) {
    return flow.phase != SplashPhase::done;
}

bool offline(const SplashFlow& flow) {
    return flow.phase == SplashPhase::offline;
}

QString stepLabel(SplashPhase phase, SplashStep step, bool unreadable) {
    // The offline phase overrides the step, which picks the label in any other phase.
    if (phase == SplashPhase::offline)
        return unreadable ? LinkTexts::unreadable : QStringLiteral("Нет связи с дашбордом");
    switch (step) {
    case SplashStep::cache:
        return QStringLiteral("Загружаю сохранённые данные");
    case SplashStep::connect:
        return QStringLiteral("Подключаюсь к серверу");
    case SplashStep::position:
        return QStringLiteral("Получаю позицию");
    case SplashStep::data:
        return QStringLiteral("Загружаю данные дня");
    case SplashStep::ready:
        return QStringLiteral("Готово");
    }
    return {};
}

QString offlineInfo(const SplashFlow& flow, const std::optional<QDateTime>& cachedAt,
                    const std::optional<QDateTime>& dataAt) {
    if (flow.hasCache) {
        // The cache's time wins even when both are set; 09:30 UTC on 5 March reads as "05.03
        // 14:30".
        const std::optional<QDateTime>& at = cachedAt ? cachedAt : dataAt;
        if (!at)
            return QStringLiteral("Есть сохранённые данные.");
        return QStringLiteral("Есть данные от ") +
               cachedFormatter(QStringLiteral("dd.MM HH:mm"), tashkentZone(), posixLocale())
                   .format(*at) +
               QStringLiteral("\u00a0Ташкент"); // the zone stays with its time
    }
    return flow.failure.value_or(QStringLiteral("Сохранённых данных на устройстве нет."));
}

std::vector<Button> offlineButtons(bool hasCache) {
    const QString retry = QStringLiteral("Повторить");
    if (!hasCache)
        return {{retry, Button::Action::retry, true},
                {QStringLiteral("Настройки подключения"), Button::Action::connection, false}};
    return {{QStringLiteral("Продолжить с сохранёнными"), Button::Action::continueWithCache, true},
            {retry, Button::Action::retry, false}};
}

QString progressAccessibilityValue(double progress) {
    // NaN and infinities count as 0 before rounding, since `lround` has no defined result for
    // them; 0.456 gives 46.
    const double share = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return QString::number(std::lround(share * 100)) + QStringLiteral(" процентов");
}

double barFillWidth(double progress) {
    if (!(progress >= 0)) // also NaN
        return 0;
    return std::min(progress, 1.0) * barWidth;
}

double topPadding(double height) {
    // The block is 120 + 18 + 27 = 165 high, so a height of 400 gives 200 - 82.5 = 117.5; below
    // 165 the padding stays 0.
    return std::max(0.0, height / 2 - (markSize + nameGap + nameHeight) / 2);
}

Gaps gaps(double height, double statusHeight) {
    const double brand = markSize + nameGap + nameHeight;
    Gaps fitted{topPadding(height), statusGap};
    // With height 380 and a status block of 150: 107.5 + 165 + 52 + 150 + 16 - 380 = 110.5 too
    // much. The top drops to 16, which takes 91.5, and the remaining 19 shrink the status gap to
    // 33.
    double over = fitted.top + brand + fitted.status + statusHeight + bottomMargin - height;
    if (over <= 0)
        return fitted;
    // The outer `min` keeps a centred padding already under 16 from growing.
    const double top = std::min(fitted.top, std::max(minTopPadding, fitted.top - over));
    over -= fitted.top - top;
    fitted.top = top;
    if (over > 0)
        fitted.status = std::max(minStatusGap, statusGap - over);
    return fitted;
}

double markCornerRadius(double size) {
    return 0.2233 * size;
}

double markStrokeOpacity(ThemeID theme) {
    return isLight(theme) ? 0.18 : 0.28;
}

double markShadowOpacity(ThemeID theme) {
    return isLight(theme) ? 0.14 : 0;
}

} // namespace SplashView

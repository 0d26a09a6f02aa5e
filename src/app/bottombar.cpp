/*
 * Stateless rules behind the tab bar: the table of titles and icon names, the unread-alarm badge,
 * the shared title size and the spoken labels. Results follow from the arguments and the fixed
 * table alone, so the caller keeps the badge and hands its count back in for the text and the
 * label.
 */
#include "app/bottombar.h"

#include <algorithm>
#include <cmath>

namespace BottomBar {

const std::array<Tab, MainTab::count>& tabs() {
    static const std::array<Tab, MainTab::count> table{{
        {QStringLiteral("Сейчас"), QStringLiteral("gauge.with.dots.needle.67percent")},
        {QStringLiteral("Сделки"), QStringLiteral("arrow.left.arrow.right")},
        {QStringLiteral("Сигналы"), QStringLiteral("bolt")},
        {QStringLiteral("Рынок"), QStringLiteral("chart.bar")},
        {QStringLiteral("Журнал"), QStringLiteral("doc.text")},
        {QStringLiteral("Настройки"), QStringLiteral("gearshape")},
    }};
    return table;
}

bool isSelected(int selectedTab, int index) {
    return index >= 0 && index < MainTab::count && selectedTab == index;
}

Badge badge(const std::vector<Alarm>& alarms, const AlarmInbox& inbox, const QDateTime& now) {
    Badge result;
    for (const Alarm& alarm : alarms) {
        if (!inbox.isUnread(alarm, now))
            continue;
        ++result.count;
        // The scan goes on after a red alarm, since the count needs every unread one.
        if (alarm.level == QStringLiteral("red"))
            result.hasRed = true;
    }
    return result;
}

// For example, base 10 with a widest title of 60 in a cell of 60 leaves a room of 52: 10 * 52 / 60
// is about 8.67, which becomes 8.5.
double titlePointSize(double base, double widestAtBase, double cellWidth) {
    const double room = cellWidth - 2 * titleClearance;
    // The negated test also catches NaN, and a width of zero never reaches the division below.
    if (!(widestAtBase > 0) || widestAtBase <= room)
        return base;
    if (room <= 0)
        return 1;
    // Text is laid out on whole pixels: a quarter point down keeps the fit from rounding over.
    return std::max(1.0, std::floor(base * room / widestAtBase * 4) / 4);
}

QString badgeText(int count) {
    return QString::number(count); // never grouped, never localised
}

QString accessibilityLabel(int index, int unreadCount) {
    if (index < 0 || index >= MainTab::count)
        return {};
    const QString& title = tabs()[std::size_t(index)].title;
    if (index != MainTab::Now || unreadCount < 1)
        return title;
    return title + QStringLiteral(", предупреждений: ") + badgeText(unreadCount);
}

} // namespace BottomBar

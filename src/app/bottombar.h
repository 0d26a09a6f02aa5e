#pragma once

#include "model/alarm.h"
#include "store/alarminbox.h"
#include "store/maintab.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

// The tab bar: the six tabs in index order and the Now tab's alarm badge.
namespace BottomBar {

struct Tab {
    QString title;
    QString symbol; // the icon's symbol name

    bool operator==(const Tab&) const = default;
};

// In the order of `MainTab`.
const std::array<Tab, MainTab::count>& tabs();

// Whether tab `index` is the one `DashboardStore.tab` holds; an index outside the table
// selects nothing.
bool isSelected(int selectedTab, int index);

// The unread alarms at `now`: how many, and whether one has the level "red" (exactly).
struct Badge {
    int count = 0;
    bool hasRed = false;

    bool operator==(const Badge&) const = default;
};

Badge badge(const std::vector<Alarm>& alarms, const AlarmInbox& inbox, const QDateTime& now);

// The count in plain decimal digits, in full however large.
QString badgeText(int count);

// The titles share one size: the rule's size `base` unless the widest title, `widestAtBase`
// wide at that size, would come closer than `titleClearance` to either edge of its cell; then the
// size that fits it, on a quarter point. With the bar's own inset of 4 at either end,
// neighbouring titles stay at least 8 apart and the outer ones 8 from the window's edges.
inline constexpr double titleClearance = 4;
double titlePointSize(double base, double widestAtBase, double cellWidth);

// The tab's title; the Now tab adds ", предупреждений: N" while N ≥ 1 alarms are unread.
QString accessibilityLabel(int index, int unreadCount);

} // namespace BottomBar

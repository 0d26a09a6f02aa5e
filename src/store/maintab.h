#pragma once

#include <QObject>

// The six tabs of the tab container, by name. The values are the container's indices, which
// `DashboardStore.tab` holds and the selection is kept as: 0 Now … 5 More (the Settings tab).
namespace MainTab {
Q_NAMESPACE

enum Tab { Now, Trades, Signals, Market, Journal, More };
Q_ENUM_NS(Tab)

inline constexpr int count = More + 1;

} // namespace MainTab

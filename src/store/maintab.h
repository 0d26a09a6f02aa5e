#pragma once

#include <QObject>

// The six tabs of the tab container, by name. The values are the container's indices, which
// `DashboardStore.tab` holds and the selection is kept as: 0 Now … 5 More (the Settings tab).
// A class only for its enumeration, which QML reads as `MainTab.Journal`.
class MainTab : public QObject {
    Q_OBJECT

public:
    enum Tab { Now, Trades, Signals, Market, Journal, More };
    Q_ENUM(Tab)

    static constexpr int count = More + 1;
};

#pragma once

#include "client/qthttptransport.h"
#include "platform/desktophapticsink.h"
#include "store/diskcachewriter.h"
#include "store/settingskeyvaluestore.h"
#include "store/storeenvironment.h"
#include "store/timerscheduler.h"

#include <QString>

// The store's environment in the running application: Qt timers, the network transport, the
// user's preferences for the read marks, the cache folder with its writer thread, the desktop
// haptic sink. Create it before the store and keep it for the store's whole life.
class ProductionEnvironment {
public:
    // `preferences` hold the read marks and must outlive the environment.
    explicit ProductionEnvironment(Preferences& preferences);

    QtHttpTransport& transport() { return m_transport; }
    // The application layer tells whether the application is active (default: always).
    void setApplicationActive(std::function<bool()> active) { m_active = std::move(active); }

    StoreEnvironment environment();

private:
    TimerScheduler m_scheduler;
    QtHttpTransport m_transport;
    SettingsKeyValueStore m_readMarks;
    DiskCache::Writer m_cache;
    DesktopHapticSink m_haptics;
    std::function<bool()> m_active = [] { return true; };
};

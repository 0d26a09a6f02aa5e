#include "store/productionenvironment.h"

#include "store/splashmodel.h"

ProductionEnvironment::ProductionEnvironment(Preferences& preferences)
    : m_readMarks(preferences), m_cache(DiskCache::folder()) {
    // Before this run's first write, so every such file is an earlier run's (or, at worst, a
    // write in flight of a second window, which then loses that one cache update).
    if (m_cache.folder())
        DiskCache::removeLeftovers(*m_cache.folder());
}

StoreEnvironment ProductionEnvironment::environment() {
    StoreEnvironment env;
    env.wallClock = [] { return QDateTime::currentDateTimeUtc(); };
    env.monotonic = SplashModel::systemUptime;
    env.scheduler = &m_scheduler;
    env.transport = &m_transport;
    env.readMarks = &m_readMarks;
    env.cache = &m_cache;
    env.haptics = &m_haptics;
    env.applicationActive = [this] { return m_active(); };
    return env;
}

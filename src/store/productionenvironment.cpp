#include "store/productionenvironment.h"

#include "store/splashmodel.h"

ProductionEnvironment::ProductionEnvironment() : m_cache(DiskCache::folder()) {}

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

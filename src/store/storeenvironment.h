#pragma once

#include <QDateTime>

#include <functional>

class HapticSink;
class HttpTransport;
class KeyValueStore;
class Scheduler;

namespace DiskCache {
class Writer;
}

// Everything the store reaches outside itself. The store never goes around it: production wires
// Qt (ProductionEnvironment), tests a virtual timeline and a fake transport. Every pointer must
// outlive the store.
struct StoreEnvironment {
    // The device's wall clock (arrival stamps, ages) and a monotonic clock in seconds (waits,
    // throttles and the splash, which must not follow a wall clock that is set back).
    std::function<QDateTime()> wallClock;
    std::function<double()> monotonic;
    Scheduler* scheduler = nullptr;
    // The transport of the store's one dashboard client.
    HttpTransport* transport = nullptr;
    // Where the alarm read marks are kept.
    KeyValueStore* readMarks = nullptr;
    // The disk cache: its folder and its one writer thread; nothing is cached without one.
    DiskCache::Writer* cache = nullptr;
    HapticSink* haptics = nullptr;
    // Whether the application is active (no haptics otherwise, e.g. under the app switcher).
    std::function<bool()> applicationActive = [] { return true; };
};

#pragma once

#include "client/settingsstore.h"
#include "faketransport.h"
#include "memorykeychain.h"
#include "platform/recordinghapticsink.h"
#include "store/dashboardstore.h"
#include "store/diskcachewriter.h"
#include "store/memorykeyvaluestore.h"
#include "virtualtimeline.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

// A store on the virtual timeline with the fake transport, settings with a token in a memory
// keychain, read marks in memory and a disk cache in a temporary folder.
class StoreRig {
public:
    struct Options {
        QString baseURL = QStringLiteral("https://dash.test");
        int pollSeconds = 5;
        InstrumentChoice instrument = InstrumentChoice::gc;
        bool begin = true;
    };

    StoreRig();
    explicit StoreRig(const Options& options);
    ~StoreRig();

    // A second store over the same preferences, keychain and cache folder (a new start).
    std::unique_ptr<DashboardStore> makeStore();

    // Requests not answered yet for the path ("/api/data"), oldest first.
    QList<FakeTransport::Pending> pending(const QString& path) const;
    int pendingCount(const QString& path) const { return int(pending(path).size()); }
    // How many requests for the path were ever sent.
    int sentCount(const QString& path) const;
    // The query of the oldest pending request for the path.
    QUrlQuery pendingQuery(const QString& path) const;

    // Complete the oldest pending request for the path; false when there is none.
    bool answer(const QString& path, const QJsonObject& body, const QByteArray& etag = {});
    bool answer(const QString& path, const QByteArray& body, const QByteArray& etag = {});
    bool answerStatus(const QString& path, int status);
    bool failNetwork(const QString& path);
    // The answer passed the transport's size limit and was cut off.
    bool failTooLarge(const QString& path);
    // Answer every pending request with a small good answer of its kind.
    void answerAll();

    void advance(double seconds) { timeline.advance(seconds); }

    static QJsonObject dayData(const QJsonObject& extra = {});
    static QJsonObject positionJson(qint64 cPos, const QJsonObject& extra = {});

    VirtualTimeline timeline;
    FakeTransport transport;
    MemoryKeyValueStore marks;
    RecordingHapticSink haptics;
    MemoryKeychain keychain;
    QTemporaryDir dir;
    std::unique_ptr<DiskCache::Writer> cache;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DashboardStore> store;

private:
    StoreEnvironment environment();
};

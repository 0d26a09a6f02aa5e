/*
 * Builds the dashboard state from one server answer and, in a second step, fills its gaps from the
 * answer before. Decoding goes through a tolerant reader, so a bad field costs only itself, unlike
 * the strict nested records. The few trend figures bypass that reader's typed reads and use the
 * lenient number parser. fillingShared() works on decoded answers only and never looks at JSON.
 */
#include "model/dashboarddata.h"

#include "model/jsonread.h"
#include "model/lenient.h"

std::optional<DashboardData> DashboardData::fromJson(const QJsonValue& value, QString* why) {
    JsonRead::Tolerant read(value, why);
    if (!read.ok())
        return std::nullopt;
    DashboardData d;
    read(d.empty, "empty");
    read(d.emptyReason, "emptyReason");
    read(d.nowUtc, "nowUtc");
    read(d.nowTk, "nowTk");
    read(d.logDir, "logDir");
    read(d.atasRunning, "atasRunning");
    read(d.files, "files");
    read(d.limits, "limits");
    read(d.file, "file");
    read(d.isLatest, "isLatest");
    read(d.fileModifiedUtc, "fileModifiedUtc");
    read(d.fileAgeSec, "fileAgeSec");
    read(d.rows, "rows");
    read(d.badRows, "badRows");
    read(d.mode, "mode");
    read(d.liveStarted, "liveStarted");
    read(d.liveSinceTk, "liveSinceTk");
    read(d.startMsg, "startMsg");
    read(d.stopped, "stopped");
    read(d.tradingDay, "tradingDay");
    read(d.hasHeartbeat, "hasHeartbeat");
    read(d.lastHbTk, "lastHbTk");
    read(d.lastHbAgeSec, "lastHbAgeSec");
    read(d.live, "live");
    read(d.lastLogTk, "lastLogTk");
    read(d.lastRowKind, "lastRowKind");
    read(d.lastRowMsg, "lastRowMsg");
    read(d.status, "status");
    read(d.statusText, "statusText");
    read(d.statusNote, "statusNote");
    read(d.levels, "levels");
    read(d.trades, "trades");
    read(d.openTrade, "openTrade");
    read(d.fallbackNote, "fallbackNote");
    read(d.tick, "tick");
    read(d.tickCost, "tickCost");
    read(d.signals_, "signals");
    read(d.cards, "cards");
    read(d.alarms, "alarms");
    read(d.locks, "locks");
    read(d.errors, "errors");
    read(d.warns, "warns");
    read(d.concurrentWriters, "concurrentWriters");
    read(d.marketClosed, "marketClosed");
    read(d.marketKind, "marketKind");
    read(d.marketNote, "marketNote");
    read(d.marketReopenTk, "marketReopenTk");
    read(d.account, "account");
    read(d.recon, "recon");
    read(d.ghostNote, "ghostNote");
    read(d.excludedFiles, "excludedFiles");
    read(d.stats, "stats");
    read(d.guard_, "guard");
    // The bounded feed is read into a local first, because its rows and the summary of the whole
    // feed belong to two fields. If it does not read, both stay empty.
    std::optional<FeedBound::Bounded> feed;
    read(feed, "feed");
    if (feed) {
        d.feed = std::move(feed->rows);
        d.feedWhole = feed->whole;
    }
    read(d.feedCounts, "feedCounts");
    read(d.sessions, "sessions");
    // These keys go through jsonNumber() because the server may send them as texts.
    d.longLevel = jsonNumber(read.value("longLevel"));
    d.shortLevel = jsonNumber(read.value("shortLevel"));
    d.atr14 = jsonNumber(read.value("atr14"));
    read(d.atr14Utc, "atr14Utc");
    d.trendAwayThr = jsonNumber(read.value("trendAwayThr"));
    // Tests the keys, not the parsed numbers, so a level that could not be read still counts as
    // sent. "atr14" and "trendAwayThr" do not count.
    d.hasTrendLevels = read.contains("longLevel") || read.contains("shortLevel");
    read(d.instrument, "instrument");
    return d;
}

// Passing each result as the next `previous` keeps a value alive over several answers that omit
// it. Every other field comes from `next` alone, so an absent one there is not covered by old
// data.
DashboardData DashboardData::fillingShared(DashboardData next,
                                           const std::optional<DashboardData>& previous) {
    if (!previous)
        return next;
    if (!next.files)
        next.files = previous->files;
    // Rows and feedWhole move as a pair; old rows with the new answer's feedWhole would describe a
    // different feed.
    if (!next.feed) {
        next.feed = previous->feed;
        next.feedWhole = previous->feedWhole;
    }
    if (!next.feedCounts)
        next.feedCounts = previous->feedCounts;
    return next;
}

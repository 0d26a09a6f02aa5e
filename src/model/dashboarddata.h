#pragma once

#include "model/accountinfo.h"
#include "model/alarm.h"
#include "model/cards.h"
#include "model/feedbound.h"
#include "model/feeditem.h"
#include "model/guardinfo.h"
#include "model/jsonvalue.h"
#include "model/levelsinfo.h"
#include "model/limits.h"
#include "model/liveinfo.h"
#include "model/logfile.h"
#include "model/opentrade.h"
#include "model/reconinfo.h"
#include "model/signal.h"
#include "model/stats.h"
#include "model/trade.h"

#include <QJsonValue>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// The answer of /api/data: the bot's whole state for one instrument's trading day (and,
// with "file", the summary of one journal file). Read key by key: a wrong-typed value, a
// nested record its rules reject or a list with one rejected element loses only that
// field. Times are server texts: *Utc in UTC, *Tk in Tashkent time. Two names differ from
// their wire keys: `guard_` ("guard") and `signals_` ("signals", a Qt macro).
struct DashboardData {
    std::optional<bool> empty; // no bot data to report
    std::optional<QString> emptyReason;
    std::optional<QString> nowUtc; // the server's time of this answer
    std::optional<QString> nowTk;
    std::optional<QString> logDir;
    std::optional<bool> atasRunning;
    std::optional<std::vector<LogFile>> files;
    std::optional<Limits> limits;
    std::optional<QString> file; // the journal file this answer describes
    std::optional<bool> isLatest;
    std::optional<QString> fileModifiedUtc;
    std::optional<qint64> fileAgeSec;
    std::optional<qint64> rows;
    std::optional<qint64> badRows;
    std::optional<QString> mode;
    std::optional<bool> liveStarted;
    std::optional<QString> liveSinceTk;
    std::optional<QString> startMsg;
    std::optional<bool> stopped;
    std::optional<QString> tradingDay; // first ten characters: yyyy-MM-dd
    std::optional<bool> hasHeartbeat;
    std::optional<QString> lastHbTk;
    std::optional<qint64> lastHbAgeSec; // at nowUtc
    std::optional<LiveInfo> live;
    std::optional<QString> lastLogTk;
    std::optional<QString> lastRowKind;
    std::optional<QString> lastRowMsg;
    std::optional<QString> status;
    std::optional<QString> statusText;
    std::optional<QString> statusNote;
    std::optional<LevelsInfo> levels;
    std::optional<std::vector<Trade>> trades;
    std::optional<OpenTrade> openTrade;
    std::optional<QString> fallbackNote;
    std::optional<double> tick;     // tick size in points
    std::optional<double> tickCost; // dollars per tick
    std::optional<std::vector<Signal>> signals_;
    std::optional<Cards> cards;
    std::optional<std::vector<Alarm>> alarms;
    std::optional<std::vector<Alarm>> locks;
    std::optional<std::vector<Alarm>> errors;
    std::optional<std::vector<Alarm>> warns;
    std::optional<std::vector<QString>> concurrentWriters;
    std::optional<bool> marketClosed;
    std::optional<QString> marketKind; // "weekend" is one value
    std::optional<QString> marketNote;
    std::optional<QString> marketReopenTk; // a short Tashkent stamp
    std::optional<AccountInfo> account;
    std::optional<ReconInfo> recon;
    std::optional<QString> ghostNote;
    std::optional<std::vector<QString>> excludedFiles;
    std::optional<Stats> stats;
    std::optional<GuardInfo> guard_;
    std::optional<std::vector<FeedItem>> feed;
    std::optional<std::map<QString, qint64>> feedCounts; // lines per feed filter key
    // What the whole feed held, when only its newest rows were kept (FeedBound); none when
    // `feed` is the whole feed.
    std::optional<FeedBound::Whole> feedWhole;
    std::optional<JSONValue> sessions; // the bot's session settings, as sent
    std::optional<double> longLevel;   // numbers from numbers or numeric texts
    std::optional<double> shortLevel;
    std::optional<double> atr14;
    std::optional<QString> atr14Utc;
    std::optional<double> trendAwayThr;
    bool hasTrendLevels = false; // the answer carries "longLevel" or "shortLevel", whatever value
    std::optional<QString> instrument;
    std::optional<std::vector<QString>> mergedInstruments; // set only by the combined view

    // Rejects only a value that is not an object.
    static std::optional<DashboardData> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The new answer with files, feed and feed counts each carried over from the previous
    // answer of the same feed where the new one has no value (an empty list replaces).
    static DashboardData fillingShared(DashboardData next,
                                       const std::optional<DashboardData>& previous);

    friend bool operator==(const DashboardData&, const DashboardData&) = default;
};

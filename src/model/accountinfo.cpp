/*
 * Reads the account key by key through one strict reader. No single read is checked here: result()
 * at the end decides whether the filled record or nothing is returned.
 */
#include "model/accountinfo.h"

#include "model/jsonread.h"

std::optional<AccountInfo> AccountInfo::fromJson(const QJsonValue& value, QString* why) {
    AccountInfo r;
    JsonRead::Strict read(value, why);
    read(r.id, "id");
    read(r.balance, "balance");
    read(r.closedPnl, "closedPnl");
    read(r.openPnl, "openPnl");
    read(r.volume, "volume");
    read(r.avgPrice, "avgPrice");
    read(r.portfolioAtUtc, "portfolioAtUtc");
    read(r.positionAtUtc, "positionAtUtc");
    read(r.source, "source");
    return read.result(std::move(r));
}

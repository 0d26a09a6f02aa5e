#pragma once

// The bot explains refused signals in English; the Signals tab shows one short Russian
// sentence instead, and the price that belongs to the signal.

#include "model/feeditem.h"
#include "model/signal.h"

#include <QString>

#include <optional>
#include <vector>

// Russian reason of a refused signal from its raw text, the feed line of the same index or its
// short reason (the first that is not blank); none when all three are blank.
std::optional<QString> translateReason(const Signal& signal,
                                       const std::optional<std::vector<FeedItem>>& feed);

// One English reason text in Russian; a text no known phrasing fits is kept as written, without
// its "skip:" marker. The bot's own Russian texts lose only the trend-filter remark.
QString translateReasonText(const QString& text);

// The level price, else the entry, else a price named in the raw text, the reason or the feed
// line of the same index.
std::optional<double> signalPrice(const Signal& signal,
                                  const std::optional<std::vector<FeedItem>>& feed);

// The price after "@LEVEL" or in "entry LONG n @ price"; none when absent or not a positive
// finite number.
std::optional<double> priceFromReason(const std::optional<QString>& text);

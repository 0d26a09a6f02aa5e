#pragma once

// The day's closed results per instrument in the combined view, one row each.

#include "interpret/instrumentmerge.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>

namespace InstrumentBreakdownCard {

inline const QString title = QStringLiteral("По инструментам · сегодня");

struct Row {
    Q_GADGET
    Q_PROPERTY(QString inst MEMBER inst)
    Q_PROPERTY(QString netText MEMBER netText)
    Q_PROPERTY(int netTone MEMBER netTone)
    Q_PROPERTY(QString grossText MEMBER grossText)
    Q_PROPERTY(QString countText MEMBER countText)

public:
    QString inst;
    QString netText; // "+12.50 $", "—" when missing
    int netTone = int(Tone::primary);
    QString grossText; // "брутто +13.10 $"
    QString countText; // "3 сд. · 2W/1L"
    bool operator==(const Row&) const = default;
};

// One part's row; the card lists the parts in the order given.
Row row(const InstrumentMerge::Part& part);

} // namespace InstrumentBreakdownCard

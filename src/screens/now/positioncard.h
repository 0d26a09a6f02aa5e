#pragma once

// The open position of one instrument: the single-instrument position card, and the compact
// cards and summed total of the combined view.

#include "interpret/calc.h"
#include "interpret/tradebarlayout.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace PositionCard {

struct View {
    Q_GADGET
    Q_PROPERTY(QString pillText MEMBER pillText)
    Q_PROPERTY(int pillTone MEMBER pillTone)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString amountText MEMBER amountText)
    Q_PROPERTY(int amountTone MEMBER amountTone)
    Q_PROPERTY(QString priceText MEMBER priceText)
    Q_PROPERTY(QString priceRowAccessibility MEMBER priceRowAccessibility)
    Q_PROPERTY(QString sourceText MEMBER sourceText)
    Q_PROPERTY(int sourceTone MEMBER sourceTone)
    Q_PROPERTY(QString sourceAccessibility MEMBER sourceAccessibility)
    Q_PROPERTY(TradeBarInput bar MEMBER bar)
    Q_PROPERTY(bool slWarn MEMBER slWarn)
    Q_PROPERTY(QString rrText MEMBER rrText)
    Q_PROPERTY(QString riskText MEMBER riskText)
    Q_PROPERTY(QVariant riskSub MEMBER riskSub)
    Q_PROPERTY(QString durationText MEMBER durationText)
    Q_PROPERTY(QString methodText MEMBER methodText)
    Q_PROPERTY(QVariant stateLine MEMBER stateLine)

public:
    QString pillText;
    int pillTone = int(Tone::pos);
    QString caption;
    QString amountText;
    int amountTone = int(Tone::primary); // also the border's, at 0.45
    QString priceText;
    QString priceRowAccessibility;
    QString sourceText;
    int sourceTone = int(Tone::muted);
    QString sourceAccessibility;
    TradeBarInput bar;
    bool slWarn = false;
    QString rrText;
    QString riskText;
    QVariant riskSub;
    QString durationText;
    QString methodText;
    QVariant stateLine; // the trailing or break-even line, invalid when none
    bool operator==(const View&) const = default;
};

struct CompactView {
    Q_GADGET
    Q_PROPERTY(QString inst MEMBER inst)
    Q_PROPERTY(QString dirText MEMBER dirText)
    Q_PROPERTY(int dirTone MEMBER dirTone)
    Q_PROPERTY(QString agoText MEMBER agoText)
    Q_PROPERTY(bool pending MEMBER pending)
    Q_PROPERTY(QString pnlText MEMBER pnlText)
    Q_PROPERTY(int pnlTone MEMBER pnlTone)
    Q_PROPERTY(QString priceText MEMBER priceText)
    Q_PROPERTY(TradeBarInput bar MEMBER bar)
    Q_PROPERTY(QString footerText MEMBER footerText)
    Q_PROPERTY(QString openText MEMBER openText)
    Q_PROPERTY(QString hint MEMBER hint)
    Q_PROPERTY(QString accessibility MEMBER accessibility)

public:
    QString inst; // its instrument colour is the card's accent
    QString dirText;
    int dirTone = int(Tone::pos);
    QString agoText;
    bool pending = false; // the entry order is not filled yet
    QString pnlText;
    int pnlTone = int(Tone::primary);
    QString priceText;
    TradeBarInput bar;
    QString footerText;
    QString openText;
    QString hint;
    QString accessibility;
    bool operator==(const CompactView&) const = default;
};

struct CombinedView {
    Q_GADGET
    Q_PROPERTY(bool hasTotal MEMBER hasTotal)
    Q_PROPERTY(QString totalText MEMBER totalText)
    Q_PROPERTY(int totalTone MEMBER totalTone)
    Q_PROPERTY(QString totalDetail MEMBER totalDetail)
    Q_PROPERTY(QVariantList cards MEMBER cards)

public:
    bool hasTotal = false;
    QString totalText;
    int totalTone = int(Tone::primary);
    QString totalDetail;
    QVariantList cards; // CompactView values, GC first
    bool operator==(const CombinedView&) const = default;
};

TradeBarInput bar(const Calc::Position& p);
// "▲ LONG · 2 контр.", "▼ SHORT".
QString directionText(const Calc::Position& p);
// The larger of the price's and the P&L's ages, never below 0.
double sourceAge(const Calc::Position& p);
// "P&L · ATAS 4 с · цена 1 с".
QString sourceText(const Calc::Position& p);
View view(const Calc::Position& p);

// Both unrealised figures summed to the cent (halves away from zero); one alone unrounded.
std::optional<double> combinedTotal(std::optional<double> gc, std::optional<double> mgc);
CompactView compact(const QString& inst, const Calc::Position& p);
CombinedView combined(const std::optional<Calc::Position>& gc,
                      const std::optional<Calc::Position>& mgc);

} // namespace PositionCard

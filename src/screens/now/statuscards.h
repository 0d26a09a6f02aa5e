#pragma once

// The bot status card (health headline and market chips), the one-line in-trade status card,
// and the tables that turn health and market phase into a tone and a symbol.

#include "interpret/flatstate.h"
#include "interpret/insightsrisk.h"
#include "model/dashboarddata.h"
#include "model/marketsdata.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace StatusCards {

struct Chip {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString shortText MEMBER shortText)
    Q_PROPERTY(int tone MEMBER tone)
    Q_PROPERTY(QString icon MEMBER icon)

public:
    QString text;
    QString shortText; // the phase chip's short form; the text itself for the others
    int tone = int(Tone::mute);
    QString icon; // the phase symbol; "" for the others
    bool operator==(const Chip&) const = default;
};

struct StatusView {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(int tone MEMBER tone)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QVariantList chips MEMBER chips)
    Q_PROPERTY(QString accessibility MEMBER accessibility)

public:
    QString title;
    QString subtitle;
    int tone = int(Tone::mute);
    QString icon;
    QVariantList chips; // Chip values
    QString accessibility;
    bool operator==(const StatusView&) const = default;
};

struct InTradeView {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int tone MEMBER tone)

public:
    QString text;
    int tone = int(Tone::pos);
    bool operator==(const InTradeView&) const = default;
};

Tone statusTone(Insights::Health health, const FlatState& flat);
QString statusIcon(Insights::Health health, const FlatState& flat);
QString phaseIcon(const QString& phase);
// "не торгует" for a "… · не торгует" phase, else the phase itself.
QString shortPhase(const QString& phase);
// ATAS, reconciliation and phase chips, in that order, each only when known.
std::vector<Chip> marketChips(const DashboardData& data, const std::optional<QString>& phase);
StatusView statusCard(const DashboardData& data, bool offline,
                      const std::optional<MarketsData>& markets, const QDateTime& now);
InTradeView inTradeCard(const DashboardData& data, const QDateTime& now);

} // namespace StatusCards

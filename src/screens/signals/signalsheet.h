#pragma once

// The detail sheet of one signal: looked up again in the day data at every redraw, its header,
// price tiles, rows, refusal reason, literal text and the trade it became.

#include "model/dashboarddata.h"
#include "ui/keyvaluerow.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace SignalSheet {

// What the sheet was opened with: the signal's identity, and the same identity without its
// outcome, which changes while the sheet is open (a waiting signal becomes a trade).
struct Key {
    QString id;
    QString looseId;
    static Key of(const Signal& signal);
    bool operator==(const Key&) const = default;
};

// The signal's identity with the outcome left out.
QString looseId(const Signal& signal);

// The first signal with exactly the key's identity; only when none has it, the first whose
// identity differs at most in the outcome. None when the signal has left the data.
std::optional<Signal> lookup(const std::optional<DashboardData>& data, const Key& key);

// "Сигнал · 03:13" (Tashkent time), "Сигнал · —" without a signal or a time.
QString title(const std::optional<Signal>& signal);

struct Tile {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;
    bool operator==(const Tile&) const = default;
};

// The entry, stop and target tiles of a signal that was not refused; empty hides the grid.
std::vector<Tile> tiles(const Signal& signal);

// "Итог", "P&L", "План R:R", "Сессия", "Цена сигнала", as far as they apply; the last marked.
std::vector<KeyValueRow> rows(const Signal& signal, const std::optional<DashboardData>& data);

// The tone of the outcome sentence; none for the primary text colour.
std::optional<Tone> accentTone(const Signal& signal);

// "Тренд (запасной) · LONG"; empty when there is neither.
QString subtitle(const Signal& signal);

// "15 ноября, 03:13:20 Ташкент · 17:13 ET"; none without a time.
std::optional<QString> timeLine(const Signal& signal);

// The translated refusal reason of a refused signal, redacted; none otherwise.
std::optional<QString> refusalReason(const Signal& signal,
                                     const std::optional<DashboardData>& data);

// Everything the sheet shows.
struct View {
    Q_GADGET
    Q_PROPERTY(bool found READ found)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant dir READ dirValue)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool hasTimeLine READ hasTimeLine)
    Q_PROPERTY(QString timeLine READ timeLineText)
    Q_PROPERTY(QString pillLabel MEMBER pillLabel)
    Q_PROPERTY(int pillTone MEMBER pillTone)
    Q_PROPERTY(QVariantList tiles READ tileList)
    Q_PROPERTY(QVariantList rows READ rowList)
    Q_PROPERTY(bool hasReason READ hasReason)
    Q_PROPERTY(QString reason READ reasonText)
    Q_PROPERTY(bool hasRaw READ hasRaw)
    Q_PROPERTY(QString raw READ rawText)
    Q_PROPERTY(bool hasTrade READ hasTrade)
    Q_PROPERTY(QString tradeId READ tradeIdText)

public:
    std::optional<Signal> signal;
    QString title;
    std::optional<QString> dir;
    QString subtitle;
    std::optional<QString> timeLine;
    QString pillLabel;
    int pillTone = 0;
    std::vector<Tile> tiles;
    std::vector<KeyValueRow> rows;
    std::optional<QString> reason;  // redacted
    std::optional<QString> raw;     // redacted
    std::optional<QString> tradeId; // the matching day trade's identity
    bool operator==(const View&) const = default;

    bool found() const { return signal.has_value(); }
    QVariant dirValue() const { return dir ? QVariant(*dir) : QVariant(); }
    bool hasTimeLine() const { return timeLine.has_value(); }
    QString timeLineText() const { return timeLine.value_or(QString()); }
    QVariantList tileList() const;
    QVariantList rowList() const;
    bool hasReason() const { return reason.has_value(); }
    QString reasonText() const { return reason.value_or(QString()); }
    bool hasRaw() const { return raw.has_value(); }
    QString rawText() const { return raw.value_or(QString()); }
    bool hasTrade() const { return tradeId.has_value(); }
    QString tradeIdText() const { return tradeId.value_or(QString()); }
};

View view(const std::optional<DashboardData>& data, const Key& key);

// The not-found card's texts.
inline const QString notFoundTitle = QStringLiteral("Сигнал не найден");
inline const QString notFoundText = QStringLiteral("Его уже нет в текущих данных дашборда.");

} // namespace SignalSheet

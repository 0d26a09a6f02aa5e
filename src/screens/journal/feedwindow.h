#pragma once

// The journal feed's window: the identity of a row, what a row shows, how tall the window is
// (the first five rows, measured or estimated) and the texts around it.

#include "model/feeditem.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace FeedWindow {

// Rows that fit in the window before it scrolls.
inline constexpr int windowRows = 5;
// A list scrolled no further than this from its top still counts as at the top.
inline constexpr double topTolerance = 12;

// "i" and the journal index; without an index the row's texts and its position, so two equal
// rows without an index still differ.
QString rowId(const FeedItem& item, int position);

// The height of one collapsed row before it has been measured, at the system's text ratio:
// the header line, the insets and three lines of text.
double estimatedRowHeight(double textRatio);

// The first five rows' heights (measured where known, else the estimate) and the hairlines
// between them, but no taller than `room` (what the screen leaves for the window; 0 or less: no
// bound); 0 without rows.
double windowHeight(const QHash<int, double>& measured, int count, double textRatio,
                    double room = 0);

// "Последние 12 из 340 записей · время Ташкент · ET. …"; a missing total counts as `shown`.
QString caption(int shown, std::optional<int> total);

// "Ещё 2 записи ниже. Прокрутите ленту."
QString moreBelowText(int hidden);

// "Лента журнала, видно 5 последних из 7" or "Лента журнала, 1 запись".
QString accessibilityText(int shown, int total);

// What the window tells of the rows it does not show, on screen and to a reader.
struct Told {
    int newer = 0;     // rows above, out of sight
    QString newerHint; // "ещё 13 новых", over the window's top
    QString newerText; // "Выше 13 новых записей. Прокрутите ленту вверх."
    int hidden = 0;    // rows below
    QString moreHint;  // "ещё 38", over the window's foot
    QString moreBelow; // "Ещё 38 записей ниже. Прокрутите ленту."
    QString spoken;    // the window's name
    QString hint;      // and its description
    bool operator==(const Told&) const = default;
};

// The window's words for `count` rows, by where it stands, however it got there: `first` is its
// top row, the first that shows whole below the count over its top (every row above it is
// counted there), and `last` the row at the foot of its clear part (-1: past the last row).
// Before the rows are laid out (`first` -1) the first five count as shown. «видно N последних»
// only while the top row is the head.
Told told(int count, int first, int last);

// Where a window a finger or the wheel left away from its `head` comes to rest, so that no row
// lies cut across the lower edge of the band over its top (`band` high): that row (`rowTop` to
// `rowBottom`, in the list's content like `contentY`) goes under the band while the window
// moved `onward` (down the feed) and there is room below (`lowest`, the list's end), and else
// comes out whole below it. A window at its head, or whose row begins at the band's edge, stays.
double restY(double contentY, double head, double lowest, double band, double rowTop,
             double rowBottom, bool onward);

// Whether a new head row scrolls the list to it: only for a user at the top, and only for a
// head not seen before.
bool jumpsToHead(bool atTop, const QString& head, const QString& lastHead);

// One row of the window.
struct Row {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(int tagTone MEMBER tagTone)
    Q_PROPERTY(QString tk MEMBER tk)
    Q_PROPERTY(QString et MEMBER et)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool botText MEMBER botText)
    Q_PROPERTY(QVariant kind READ kindValue)
    Q_PROPERTY(bool hist MEMBER hist)
    Q_PROPERTY(bool expanded MEMBER expanded)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString id;
    QString tag;          // the category label, empty without a kind
    int tagTone = 0;      // Tone
    QString tk;           // "14:05:09" or "—"
    QString et;           // "\u00a0· 06:05\u00a0ET", the rest of the line after `tk`
    QString text;         // the redacted display text
    bool botText = false; // an alarm kind whose text the bot-text rules translate
    std::optional<QString> kind;
    bool hist = false;
    bool expanded = false;
    QString spoken;

    QVariant kindValue() const { return kind ? QVariant(*kind) : QVariant(); }
    // The times in one styled line: the Tashkent time in bold, the New York one in `muted`;
    // both are escaped, so nothing in them is read as markup.
    Q_INVOKABLE QString timeMarkup(const QColor& muted) const;
    bool operator==(const Row&) const = default;
};

Row row(const FeedItem& item, int position, bool expanded);

} // namespace FeedWindow

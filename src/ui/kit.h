#pragma once

// The kit's rules as QML reads them: every text, colour and number a kit component shows comes
// from the C++ logic behind these calls; the components only lay the results out.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

// The kit's own fixed texts, as its components name themselves to a screen reader.
struct KitTexts {
    Q_GADGET
    Q_PROPERTY(QString loading MEMBER loading)
    Q_PROPERTY(QString refreshing MEMBER refreshing)

public:
    QString loading = QStringLiteral("Загрузка");
    QString refreshing = QStringLiteral("Обновление");
    bool operator==(const KitTexts&) const = default;
};

class Kit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(double readableWidth READ readableWidth CONSTANT)
    Q_PROPERTY(KitTexts texts READ texts CONSTANT)

public:
    using QObject::QObject;

    // The widest a page's content or a form sheet grows: a tablet shows the phone's column,
    // centred, instead of stretching buttons and rows across the screen. 600 keeps a line of
    // body text near 80 characters and gives a page and a sheet over it the same column.
    static constexpr double readableWidthValue = 600;
    double readableWidth() const { return readableWidthValue; }
    KitTexts texts() const { return {}; }

    static Kit* create(QQmlEngine*, QJSEngine*);

    // Upper case by the default Unicode rules (card headers, section titles, tags).
    Q_INVOKABLE QString capitals(const QString& text) const;
    // A paragraph with no-break spaces where Russian keeps words together.
    Q_INVOKABLE QString keepTogether(const QString& text) const;
    // Only the no-break spaces Russian cannot do without, for a short label short of room.
    Q_INVOKABLE QString keepBound(const QString& text) const;
    // A value of parts joined by " · " that breaks only after a separator.
    Q_INVOKABLE QString keepParts(const QString& text) const;
    // The longest stretch of the text a line break cannot split.
    Q_INVOKABLE QString longestWord(const QString& text) const;
    // A key and value row: whether the key goes above the value, and the key's widest room
    // beside it (widths in points; `gap` the room kept between the two).
    Q_INVOKABLE bool keyAbove(double line, double keyWord, double valueWord, double gap) const;
    Q_INVOKABLE double keyRoom(double line, double key, double keyWord, double value,
                               double valueWord, double gap) const;

    // The card's outline for `border` (a colour, or undefined/null for the default hairline):
    // a Card::Stroke with `hairline` and `width`.
    Q_INVOKABLE QVariant cardStroke(const QVariant& border) const;

    // The numbers of a Pill (`chip` false) or a ChipS (`chip` true).
    Q_INVOKABLE QVariant pill(bool chip) const;

    // The long/short badge for the bot's direction text (undefined/null counts as empty).
    Q_INVOKABLE QVariant dirBadge(const QVariant& dir) const;

    // One Segmented::Segment per item; `items` holds objects with `title` and an optional
    // `count` (a whole number, or absent).
    Q_INVOKABLE QVariantList segments(const QVariantList& items, int selection) const;
    // How `segments` (from segments()) stand in a control `width` wide, their labels measured
    // at `pointSize` in the control's weight: a Segmented::Arrangement.
    Q_INVOKABLE QVariant segmentArrangement(const QVariantList& segments, double width,
                                            double pointSize) const;
    Q_INVOKABLE double segmentedHeight(const QVariant& arrangement, int count) const;

    // Width of a gauge's fill for `pct` on a bar `width` wide.
    Q_INVOKABLE double gaugeFill(double pct, double width) const;

    // One flag per pip: true for the filled ones.
    Q_INVOKABLE QVariantList pips(int total, int filled) const;

    // The opacity of a banner's explanation line over its tone in the theme `theme` (an id).
    Q_INVOKABLE double bannerSubOpacity(int theme) const;

    // A sheet header's action button, or null when it is not shown (no title or no action).
    Q_INVOKABLE QVariant sheetAction(const QVariant& title, bool hasAction, bool enabled) const;
    Q_INVOKABLE QString sheetCloseLabel() const;

    // The bot's text as shown (translated line, the sent text when translated, main size).
    Q_INVOKABLE QVariant botText(const QVariant& kind, const QVariant& text, double mainSize) const;

    // The instrument badge's tone for the code: its colour and, as a tint, its background.
    Q_INVOKABLE int instTagTone(const QString& inst) const;

    // Spoken summaries for accessible names, where the shown text (signed money with symbols)
    // reads badly aloud. Absent values are undefined or null.
    Q_INVOKABLE QString spokenDollars(double amount) const;
    Q_INVOKABLE QString spokenPnl(const QVariant& amount) const;
    Q_INVOKABLE QString spokenAge(const QVariant& seconds) const;
    // A card's figure read with its label; `sub` undefined, null or empty for none.
    Q_INVOKABLE QString spokenFigure(const QString& label, const QString& value,
                                     const QVariant& sub = {}) const;

    // Tells a screen reader that `source` appeared or changed (a hint under a button), or that
    // a control was chosen or left (a tab, a segment): through the process's announcer.
    Q_INVOKABLE void announce(QObject* source) const;
    Q_INVOKABLE void announceSelection(QObject* control) const;

    // Called by each kit control as it is built: readers get the control's states from the
    // kit's own accessible element (installed once).
    Q_INVOKABLE bool exposeControl() const;

    // Moves the keyboard's focus to `item` (a control) for the user: with its ring when a key
    // made the last input.
    Q_INVOKABLE void giveFocus(QObject* item) const;
    // The same after the events at hand: a layer that opens takes what held the focus first.
    Q_INVOKABLE void giveFocusSoon(QObject* item) const;
    // Pop-ups stay clear of `bar` (the tab bar) while it is shown.
    Q_INVOKABLE void keepPopupsClear(QObject* bar) const;
    // Where a pop-up `width` by `height` opened from `opener` stands, in the opener's
    // coordinates: whole inside the window, clear of its bars.
    Q_INVOKABLE QPointF popupPlace(QObject* opener, double width, double height) const;
    // Tab and Shift+Tab walk `list` (a kit list) by its model's rows, whichever it has built.
    Q_INVOKABLE void walkRows(QObject* list) const;
    // Where `view` (a Flickable or a list) stands so the focused `item`, with its hint
    // (FocusReveal), shows whole in the part of the view nothing lies over, `gap` to spare.
    Q_INVOKABLE double revealedY(QObject* view, QObject* item, double gap) const;
    // Once laid out, `item` is scrolled whole into the clear part of every view holding it.
    Q_INVOKABLE void revealSoon(QObject* item, double gap) const;
    // The hint shown with `item` when it has the focus (FocusReveal), or null.
    Q_INVOKABLE QObject* focusHint(QObject* item) const;
    // After the focus may have gone with what held it (a tab hidden under it): the page or the
    // layer on top of `within`'s window takes it.
    Q_INVOKABLE void recoverFocus(QObject* within) const;
    // The keyboard goes on from the first control of the page `within`'s window shows (a layer
    // that went left the user there).
    Q_INVOKABLE void focusPage(QObject* within) const;
};

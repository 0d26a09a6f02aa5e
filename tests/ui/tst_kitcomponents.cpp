/*
 * Checks the rules behind the shared interface parts: where text may break, how widths are shared,
 * which tone and label a state gets, and where popups, focus rings and scrolled rows go. The rules
 * are functions called with plain values, so no window or view is created and the positions are
 * exact numbers. Most tests come as a pair, a data method that names the cases and a method that
 * runs one of them. The default locale is the state shared between tests; the two that change it
 * set it to the C locale again.
 */
#include "chart/chartstatus.h"
#include "model/feeditem.h"
#include "model/signal.h"
#include "screens/journal/feedwindow.h"
#include "screens/signals/signalsheet.h"
#include "ui/banner.h"
#include "ui/bottext.h"
#include "ui/card.h"
#include "ui/dirbadge.h"
#include "ui/focusreveal.h"
#include "ui/focusring.h"
#include "ui/gaugebar.h"
#include "ui/keyvaluefit.h"
#include "ui/kittext.h"
#include "ui/livepill.h"
#include "ui/palette.h"
#include "ui/pips.h"
#include "ui/popupplacement.h"
#include "ui/segmented.h"
#include "ui/sheetheader.h"
#include "ui/tradesheet.h"

#include <QLocale>
#include <QTest>

#include <cstdint>
#include <limits>

// These types appear as test columns, so QTest needs them known to the meta-type system. The macro
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ThemeID)
Q_DECLARE_METATYPE(Tone)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<std::int64_t>)
Q_DECLARE_METATYPE(std::vector<bool>)

namespace {

// Gives an optional that is set even for an empty string, so a row can tell text("") from an
// absent value. Test methods that fetch a column called text hide this helper inside their own
// body.
std::optional<QString> text(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

class TestKitComponents : public QObject {
    Q_OBJECT

private slots:
    // Covers letters whose capitals are a trap: i under Turkish rules, Cyrillic, and the sharp s,
    // which becomes two letters and makes the result longer than the input.
    void capitalsIgnoreTheLocale() {
        // A Turkish default locale would dot the capital I; the kit's capitals never do.
        QLocale::setDefault(QLocale(QLocale::Turkish));
        QCOMPARE(KitText::capitals(QStringLiteral("filtr Дня и straße")),
                 QStringLiteral("FILTR ДНЯ И STRASSE"));
        // The default locale is process-wide, so it is put back for the tests that follow.
        QLocale::setDefault(QLocale::c());
    }

    // A paragraph follows several rules at once: a one-letter word holds to the next word, a
    // number to its unit, a dash to the word before it, and the last two words to each other if
    // they are short enough.
    void keepTogether_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "~" stands for the no-break space
        // The last pair is joined by the ending rule, not by the length of either word: "через"
        // has five letters and in the next row, away from the end, the same word keeps a plain
        // space.
        QTest::newRow("one-letter words") << "Повтор в 15:00 и снова через минуту"
                                          << "Повтор в~15:00 и~снова через~минуту";
        QTest::newRow("number and unit") << "Повтор через 5 с, объём 12 МБ за сутки"
                                         << "Повтор через 5~с, объём 12~МБ за~сутки";
        // "от" has two letters and stays breakable. The last pair is joined although it is 13
        // characters long with its space; the pair in the "long last words" row has 21 and is not.
        QTest::newRow("dash") << "Данные от 14:32 — сохранены на устройстве"
                              << "Данные от 14:32~— сохранены на~устройстве";
        QTest::newRow("orphan") << "Подтвердите, что это вы."
                                << "Подтвердите, что это~вы.";
        // The ending rule applies to each line of the text, so the first line joins its own last
        // two words before the line feed.
        QTest::newRow("each line") << "Показаны данные от 14:32.\nПовтор через 30 с."
                                   << "Показаны данные от~14:32.\nПовтор через 30~с.";
        // Two long last words might not fit a narrow line together.
        QTest::newRow("long last words") << "Нет подтверждённого стопа"
                                         << "Нет подтверждённого стопа";
        // The full stop makes "я." the end of a sentence, so it is not tied to the word after it;
        // the join further on comes from the ending rule.
        QTest::newRow("a letter ending a sentence stays") << "Это я. Далее текст"
                                                          << "Это я. Далее~текст";
        // A single word and an empty text have no pair to join and come back unchanged.
        QTest::newRow("one word") << "Ташкент"
                                  << "Ташкент";
        QTest::newRow("empty") << ""
                               << "";
    }
    void keepTogether() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // replace works in place, so a copy of the expected text has its markers swapped for
        // U+00A0. The visible marker keeps the rows readable, as both spaces look alike in source.
        QCOMPARE(KitText::keepTogether(text), QString(expected).replace(u'~', QChar(0x00A0)));
    }

    // The same joins as keepTogether but without the one for the last two words, for short labels
    // rather than paragraphs.
    void keepBound_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "~" stands for the no-break space
        // A two-word label may still go one word to a line; units, one-letter words and dashes
        // stay joined as in a paragraph.
        QTest::newRow("two words") << "Календарь, новости"
                                   << "Календарь, новости";
        QTest::newRow("number and unit last") << "каждые 10 с"
                                              << "каждые 10~с";
        QTest::newRow("one-letter word and dash") << "14:32 — в пути"
                                                  << "14:32~— в~пути";
        // A separator never stands alone on a line nor begins one.
        QTest::newRow("separator") << "работает · GC · 3 сделки"
                                   << "работает~· GC~· 3 сделки";
    }
    void keepBound() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(KitText::keepBound(text), QString(expected).replace(u'~', QChar(0x00A0)));
    }

    // The strictest of the three: each part between separators becomes unbreakable, whatever its
    // words are, and a line can break just after a separator.
    void keepParts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "~" stands for the no-break space
        // "4 с назад" is held together as a whole here, while the "no separator" row below leaves
        // the very same words breakable.
        QTest::newRow("time and age") << "14:59:58 · 4 с назад"
                                      << "14:59:58~· 4~с~назад";
        QTest::newRow("three parts") << "закрыта 14:20 · стоп · 2 контр."
                                     << "закрыта~14:20~· стоп~· 2~контр.";
        // Lines are handled separately: the line feed stays, and the text on either side of it is
        // joined as if it stood alone.
        QTest::newRow("each line on its own") << "a b · c d\ne f · g"
                                              << "a~b~· c~d\ne~f~· g";
        // No separator: nothing to break at, so the text keeps its own break points.
        QTest::newRow("no separator") << "4 с назад"
                                      << "4 с назад";
        // A dot counts as a separator when it has spaces round it. Here it is part of a word, so
        // the text has a single part and its plain space stays.
        QTest::newRow("dot without spaces") << "a·b c"
                                            << "a·b c";
    }
    void keepParts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(KitText::keepParts(text), QString(expected).replace(u'~', QChar(0x00A0)));
    }

    // Texts of parts joined by " · " as each place builds them: a line breaks only after a
    // separator (a no-break space before it, a plain one after it), never to begin with it.
    void separatorStaysWithTheTextBefore_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "~" stands for the no-break space
        FeedItem item;
        item.tk = QStringLiteral("12-13 14:05:09");
        item.et = QStringLiteral("12-13 04:05:09");
        // The two halves of the row are joined as they are shown. The date is dropped from both
        // and the seconds from the second, so 12-13 04:05:09 becomes 04:05 ET.
        const FeedWindow::Row feed = FeedWindow::row(item, 0, false);
        QTest::newRow("journal row") << feed.tk + feed.et << "14:05:09~· 04:05~ET";
        // Both ends of the trade sheet's line are built by its own helpers: the date is spelled
        // out and held to its time, while the second time loses its date and seconds.
        QTest::newRow("trade sheet")
            << TradeSheet::timesText(TradeSheet::openTimeText(QStringLiteral("06-14 09:31:05")),
                                     QStringLiteral("06-14 00:31:05"))
            << "14~июня,~09:31:05~· 00:31~ET";
        QTest::newRow("full chart's hint")
            << ChartStatus::gestureHint(30) << "30 свечей~· щипок, свайп, удержание";
        // 1700000000000 ms is 14 November 2023, 22:13:20 UTC. Tashkent is five hours ahead, which
        // gives 03:13:20 on the 15th; New York is five hours behind in November, which gives
        // 17:13. The date shown is thus the Tashkent one.
        Signal signal;
        signal.ms = 1700000000000;
        // The line is optional; a missing one turns into an empty string and fails the comparison
        // instead of being dereferenced.
        QTest::newRow("signal sheet") << SignalSheet::timeLine(signal).value_or(QString())
                                      << "15 ноября, 03:13:20 Ташкент~· 17:13 ET";
    }
    void separatorStaysWithTheTextBefore() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, QString(expected).replace(u'~', QChar(0x00A0)));
    }

    // The longest word is the longest piece a line break can't divide, which is what a narrow
    // column must have room for.
    void longestWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("longest");
        QTest::newRow("words") << "Демо счёт подтверждён"
                               << "подтверждён";
        QTest::newRow("hyphen breaks") << "Демо-счёт подтверждён"
                                       << "подтверждён";
        // The hyphen allows a break after it, so the pieces are "Пере-" and "подтверждение"; the
        // whole compound would otherwise win.
        QTest::newRow("hyphen stays with its word") << "Пере-подтверждение сделано"
                                                    << "подтверждение";
        // A no-break space is not a place to break, so the number and its unit count as one piece
        // of 9 characters against the 5 of "через".
        QTest::newRow("no-break space joins")
            << QStringLiteral("через 30\u00A0секунд") << QStringLiteral("30\u00A0секунд");
        // A line feed divides words like a space does. Two words have the same length here, and
        // the first is returned.
        QTest::newRow("lines") << "а\nбб вв"
                               << "бб";
        QTest::newRow("empty") << ""
                               << "";
    }
    void longestWord() {
        QFETCH(QString, text);
        QFETCH(QString, longest);
        QCOMPARE(KitText::longestWord(text), longest);
    }

    // The inputs are the full width of each text and of its longest word. The expected key widths
    // fit a reading in which each measured text gets 1 point more than its width, so that rounding
    // can't make it wrap.
    void keyValueFit_data() {
        QTest::addColumn<double>("key");
        QTest::addColumn<double>("keyWord");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("valueWord");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<double>("keyWidth"); // in a row 300 wide, 28 kept between the texts
        // 300 - 28 - (50 + 1) = 221: a short value gives up the rest of the row, although the key
        // needs no more than 60.
        QTest::newRow("both short: the key may take what the value leaves")
            << 60.0 << 60.0 << 50.0 << 50.0 << false << 221.0;
        // The value would leave 300 - 28 - 251 = 21, so the key's share of half the row, 150,
        // takes over and the value wraps.
        QTest::newRow("a long value: the key keeps half the row")
            << 100.0 << 100.0 << 250.0 << 60.0 << false << 150.0;
        // The key needs 170 + 1 = 171, more than half the row but under 60 % of it, which is 180,
        // so it gets its full width.
        QTest::newRow("a longer key keeps its width up to 60 %")
            << 170.0 << 170.0 << 250.0 << 60.0 << false << 171.0;
        // 60 % would allow 180, but the value's longest word needs 151, and 300 - 28 - 151 = 121.
        // Keeping that word whole goes before the key's share.
        QTest::newRow("the value's longest word keeps its room")
            << 200.0 << 60.0 << 250.0 << 150.0 << false << 121.0;
        // 131 + 28 + 141 = 300 fills the row exactly and still counts as fitting. The value's word
        // leaves 131, just what the key's word needs.
        QTest::newRow("the longest words just share the row")
            << 200.0 << 130.0 << 250.0 << 140.0 << false << 131.0;
        // One point more makes 132 + 28 + 141 = 301, so the key goes on a line of its own. The
        // width returned is still the one its longest word needs.
        QTest::newRow("they do not: the key goes above")
            << 200.0 << 131.0 << 250.0 << 140.0 << true << 132.0;
    }
    void keyValueFit() {
        QFETCH(double, key);
        QFETCH(double, keyWord);
        QFETCH(double, value);
        QFETCH(double, valueWord);
        QFETCH(bool, stacked);
        QFETCH(double, keyWidth);
        // The order is row width, key, key's longest word, value, value's longest word, gap. All
        // are plain numbers, so a swapped pair would compile.
        const KeyValueFit::Widths w{300, key, keyWord, value, valueWord, 28};
        QCOMPARE(KeyValueFit::stacked(w), stacked);
        QCOMPARE(KeyValueFit::keyWidth(w), keyWidth);
    }

    void cardStroke() {
        // Without a border the theme's card-stroke hairline; a given border is drawn 1 wide.
        QCOMPARE(Card::stroke(false), (Card::Stroke{true, 0.5}));
        QCOMPARE(Card::stroke(true), (Card::Stroke{false, 1}));
    }

    // The pill is decided by the link first and by age after that. Its spoken label follows the
    // link alone: it stays the same from 15 seconds to days, while the tone and the text change.
    void livePill_data() {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<std::optional<std::int64_t>>("age");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        const QString fresh = QStringLiteral("Данные обновлены");
        const QString lost = QStringLiteral("Нет связи с дашбордом");
        using Age = std::optional<std::int64_t>;
        // Nothing has been answered yet and there is no data, so the text says that it is
        // connecting. Once an answer is recorded and there is still no data, as in the next row,
        // it says there is no link.
        QTest::newRow("fresh install")
            << false << false << false << Age() << Tone::neg << "Связь…" << lost;
        QTest::newRow("no data after an answer")
            << false << false << true << Age() << Tone::neg << "Нет связи" << lost;
        // Cached data without a recorded success has no age to show: the text is a dash, but the
        // tone stays positive, since nothing has failed.
        QTest::newRow("cached data, no success yet")
            << false << true << false << Age() << Tone::pos << "—" << fresh;
        // A failure wins over a recent age: the 3 seconds are not shown.
        QTest::newRow("data, then a failure")
            << true << true << true << Age(3) << Tone::neg << "Нет связи" << lost;
        QTest::newRow("offline without data")
            << true << false << true << Age() << Tone::neg << "Нет связи" << lost;
        // 15 seconds is the last age that is still fresh; 16 turns to the warning tone.
        QTest::newRow("15 s") << false << true << true << Age(15) << Tone::pos << "15 с" << fresh;
        QTest::newRow("16 s") << false << true << true << Age(16) << Tone::warn << "16 с" << fresh;
        QTest::newRow("119 s") << false << true << true << Age(119) << Tone::warn << "119 с"
                               << fresh;
        // From 120 seconds the text changes to whole minutes, rounded down: 179 still reads 2 and
        // 180 reads 3.
        QTest::newRow("120 s") << false << true << true << Age(120) << Tone::warn << "2 мин"
                               << fresh;
        QTest::newRow("179 s") << false << true << true << Age(179) << Tone::warn << "2 мин"
                               << fresh;
        QTest::newRow("180 s") << false << true << true << Age(180) << Tone::warn << "3 мин"
                               << fresh;
        // 1234567 / 60 is 20576 with 7 seconds over. There is no larger unit, and the digits are
        // not grouped.
        QTest::newRow("large age")
            << false << true << true << Age(1234567) << Tone::warn << "20576 мин" << fresh;
    }
    void livePill() {
        QFETCH(bool, offline);
        QFETCH(bool, hasData);
        QFETCH(bool, recorded);
        QFETCH(std::optional<std::int64_t>, age);
        QFETCH(Tone, tone);
        QFETCH(QString, text);
        QFETCH(QString, label);
        // The fifth value, the unreadable-answer flag, is left out here; livePillUnreadableAnswer
        // passes it.
        const LivePill pill = LivePill::make({offline, hasData, recorded, age});
        QCOMPARE(pill.tone, tone);
        QCOMPARE(pill.text, text);
        QCOMPARE(pill.accessibilityLabel, label);
    }

    // An answer that came but could not be read is told apart from a lost link; once the
    // data endpoint succeeds again the flag left over changes nothing.
    void livePillUnreadableAnswer() {
        LivePill pill = LivePill::make({true, true, true, 40, true});
        QCOMPARE(pill.tone, Tone::neg);
        QCOMPARE(pill.text, QStringLiteral("Ответ не прочитан"));
        QCOMPARE(pill.accessibilityLabel, QStringLiteral("Не удалось разобрать ответ сервера"));
        // Without any data the text is the same, so an unreadable answer also goes before the
        // plain "no link" text.
        pill = LivePill::make({true, false, true, std::nullopt, true});
        QCOMPARE(pill.text, QStringLiteral("Ответ не прочитан"));
        pill = LivePill::make({false, true, true, 4, true});
        QCOMPARE(pill.text, QStringLiteral("4 с"));
    }

    // The direction is matched without regard to case but not trimmed. Whatever doesn't match is
    // shown as short, an empty or absent value included, so a badge has no third state.
    void dirBadge_data() {
        QTest::addColumn<std::optional<QString>>("dir");
        QTest::addColumn<bool>("isLong");
        QTest::newRow("LONG") << text("LONG") << true;
        QTest::newRow("long") << text("long") << true;
        QTest::newRow("Long") << text("Long") << true;
        QTest::newRow("padded") << text(" LONG") << false;
        QTest::newRow("SHORT") << text("SHORT") << false;
        QTest::newRow("empty") << text("") << false;
        QTest::newRow("absent") << std::optional<QString>() << false;
    }
    void dirBadge() {
        QFETCH(std::optional<QString>, dir);
        QFETCH(bool, isLong);
        const DirBadge badge = DirBadge::make(dir);
        QCOMPARE(badge.isLong, isLong);
        QCOMPARE(badge.symbol, isLong ? QStringLiteral("arrowtriangle.up.fill")
                                      : QStringLiteral("arrowtriangle.down.fill"));
        QCOMPARE(badge.tone, int(isLong ? Tone::pos : Tone::neg));
    }

    // The second value of an item is an optional count; the empty braces mean that there is none,
    // which differs from a count of zero.
    void segmentedSelection() {
        const std::vector<Segmented::Item> items{{QStringLiteral("Все"), 12},
                                                 {QStringLiteral("Прибыль"), 0},
                                                 {QStringLiteral("Убыток"), {}}};
        const auto segments = Segmented::segments(items, 1);
        QCOMPARE(segments.size(), std::size_t(3));
        QVERIFY(!segments[0].selected);
        QVERIFY(segments[1].selected);
        QVERIFY(!segments[2].selected);
        QCOMPARE(segments[1].titleTone, int(Tone::primary));
        QCOMPARE(segments[0].titleTone, int(Tone::mute));
        QCOMPARE(segments[0].countText, text("12"));
        QCOMPARE(segments[1].countText, text("0")); // a zero count still shows
        QCOMPARE(segments[2].countText, std::optional<QString>());
        // The count has its own tone, apart from the title's.
        QCOMPARE(segments[0].countTone, int(Tone::muted));
        // A screen reader hears the count with the title, a zero too, and no count when none.
        QCOMPARE(segments[0].accessibleName(), QStringLiteral("Все 12"));
        QCOMPARE(segments[1].accessibleName(), QStringLiteral("Прибыль 0"));
        QCOMPARE(segments[2].accessibleName(), QStringLiteral("Убыток"));
    }

    // An index outside the list selects nothing. It is not moved to the nearest segment, so a
    // caller can show the control without a choice.
    void segmentedSelectionOutside_data() {
        QTest::addColumn<int>("selection");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << 3;
        QTest::newRow("far") << std::numeric_limits<int>::max();
    }
    void segmentedSelectionOutside() {
        QFETCH(int, selection);
        const std::vector<Segmented::Item> items{
            {QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}};
        for (const auto& s : Segmented::segments(items, selection))
            QVERIFY(!s.selected);
    }

    // Label widths as measured at 320 pt with the largest text (Journal, Trades) and at a
    // phone's width with the normal one.
    void segmentedArrangement_data() {
        QTest::addColumn<QList<double>>("titles");
        QTest::addColumn<QList<double>>("counts");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<double>("height");
        // 358 over four columns is a little under 90 each, enough for 50 and 8 with the space
        // round them, so nothing has to stack.
        QTest::newRow("phone: one line each")
            << QList<double>{26, 45, 50, 50} << QList<double>{24, 8, 8, 8} << 358.0 << 4 << false
            << 34.0;
        // A count width of 0 means no count.
        QTest::newRow("no counts fit on one line")
            << QList<double>{55, 55} << QList<double>{0, 0} << 140.0 << 2 << false << 34.0;
        // 288 over four columns is at most 72. 60 and 11 come to 71 before any space round them,
        // so the counts go under the titles rather than the segments into two rows.
        QTest::newRow("320 large: counts under the titles")
            << QList<double>{34, 58, 60, 60} << QList<double>{33, 11, 11, 11} << 288.0 << 4 << true
            << 50.0;
        // 104 is wider than the 72 of a quarter, so stacking would not help. Two columns give at
        // most 144, where the title and its count of 11 share a line again.
        QTest::newRow("320 large: a long title takes two rows")
            << QList<double>{62, 104, 96, 80} << QList<double>{11, 11, 11, 11} << 288.0 << 2
            << false << 66.0;
        // Rows stay even: four segments that would fit three to a row stand 2 × 2 (Signals at
        // 320 with the largest text), and three that fit two to a row stand one per row.
        QTest::newRow("320 large: 2 × 2, not 3 + 1")
            << QList<double>{28, 62, 50, 44} << QList<double>{18, 9, 18, 9} << 288.0 << 2 << false
            << 66.0;
        // 104 and 11 would fit one of two columns, as the four-segment case shows, but three
        // segments would leave a lone one in the last row. One per row makes 3 × 32 + 2 = 98.
        QTest::newRow("three never 2 + 1")
            << QList<double>{62, 104, 96} << QList<double>{11, 11, 11} << 288.0 << 1 << false
            << 98.0;
        // 300 is wider than the whole control, and even so the result is one column: the number of
        // columns does not fall below 1.
        QTest::newRow("too long for any row: one per row")
            << QList<double>{300, 20} << QList<double>{0, 0} << 288.0 << 1 << false << 66.0;
        // With no segments the arrangement is still one column and one row high, so there is no
        // division by zero and the control keeps its height.
        QTest::newRow("empty") << QList<double>{} << QList<double>{} << 288.0 << 1 << false << 34.0;
    }
    void segmentedArrangement() {
        QFETCH(QList<double>, titles);
        QFETCH(QList<double>, counts);
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(bool, stacked);
        QFETCH(double, height);
        const Segmented::Arrangement a =
            Segmented::arrange(std::vector<double>(titles.begin(), titles.end()),
                               std::vector<double>(counts.begin(), counts.end()), width);
        QCOMPARE(a.columns, columns);
        QCOMPARE(a.stacked, stacked);
        // The arrangement holds the columns but not the number of segments, so height needs that
        // number to find the rows.
        QCOMPARE(Segmented::height(a, int(titles.size())), height);
    }

    void segmentedCountIgnoresTheLocale() {
        // Russian formatting would put a space between the thousands; the count must be the bare
        // digits.
        QLocale::setDefault(QLocale(QLocale::Russian));
        const auto segments = Segmented::segments({{QStringLiteral("Все"), 12345}}, 0);
        // Put back before the comparison, because QCOMPARE leaves the function on failure and
        // would keep the Russian locale for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(segments[0].countText, text("12345"));
    }

    // The fill is the percentage of the width, kept between a stub of 4 and the full width.
    void gaugeBar_data() {
        QTest::addColumn<double>("pct");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("fill");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("zero shows the stub") << 0.0 << 200.0 << 4.0;
        QTest::newRow("half") << 50.0 << 200.0 << 100.0;
        QTest::newRow("over 100 is full") << 150.0 << 200.0 << 200.0;
        QTest::newRow("negative is the stub") << -5.0 << 200.0 << 4.0;
        // 1 % of 200 is 2, less than the stub, so 4 is drawn.
        QTest::newRow("small share is the stub") << 1.0 << 200.0 << 4.0;
        // Not a number can't be ordered against the limits, so its result is a choice and is
        // pinned here: full, the same as for infinity.
        QTest::newRow("nan is full") << nan << 200.0 << 200.0;
        QTest::newRow("infinity is full") << inf << 200.0 << 200.0;
        QTest::newRow("minus infinity is the stub") << -inf << 200.0 << 4.0;
        // With no width the stub still wins over the upper limit, so the result is wider than the
        // bar itself.
        QTest::newRow("no width") << 80.0 << 0.0 << 4.0;
    }
    void gaugeBar() {
        QFETCH(double, pct);
        QFETCH(double, width);
        QFETCH(double, fill);
        QCOMPARE(GaugeBar::fillWidth(pct, width), fill);
    }

    // There is at least one pip, and the filled number is held between 0 and the number of pips.
    // The flags run from the left.
    void pips_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("filled");
        QTest::addColumn<std::vector<bool>>("flags");
        QTest::newRow("no total shows one pip") << 0 << 0 << std::vector<bool>{false};
        // The total of -2 becomes one pip, and the 1 filled is then measured against that pip, not
        // against the negative total.
        QTest::newRow("negative total") << -2 << 1 << std::vector<bool>{true};
        QTest::newRow("more filled than pips") << 3 << 5 << std::vector<bool>{true, true, true};
        QTest::newRow("none filled") << 3 << 0 << std::vector<bool>{false, false, false};
        QTest::newRow("negative filled") << 2 << -1 << std::vector<bool>{false, false};
        QTest::newRow("partly") << 4 << 2 << std::vector<bool>{true, true, false, false};
    }
    void pips() {
        QFETCH(int, total);
        QFETCH(int, filled);
        QFETCH(std::vector<bool>, flags);
        QCOMPARE(Pips::filledFlags(total, filled), flags);
    }

    // Both loops go through the whole theme list, so a theme added to it is checked too and is
    // expected to soften the line unless it is day.
    void bannerSubColor() {
        // The explanation line is its tone at full strength on day, softened on the others.
        for (const ThemeID theme : allThemeIDs)
            QCOMPARE(Banner::subOpacity(theme), theme == ThemeID::day ? 1.0 : 0.8);
        // The mute tone's background is the mute fill on every theme.
        for (const ThemeID theme : allThemeIDs)
            QCOMPARE(toneTint(Tone::mute, theme), Palette::muteFill(theme));
    }

    // The button needs both a title and an action. Being disabled does not remove it; it stays in
    // place with a muted tone.
    void sheetHeaderAction_data() {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::newRow("enabled") << text("Готово") << true << true << true;
        QTest::newRow("disabled") << text("Готово") << true << false << true;
        QTest::newRow("title without action") << text("Готово") << false << true << false;
        QTest::newRow("action without title") << std::optional<QString>() << true << true << false;
    }
    void sheetHeaderAction() {
        QFETCH(std::optional<QString>, title);
        QFETCH(bool, hasAction);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        const auto action = SheetHeader::action(title, hasAction, enabled);
        QCOMPARE(action.has_value(), shown);
        // Absence has already been compared with the expectation, so a row without a button ends
        // here, before the optional is read.
        if (!action)
            return;
        // The title can be dereferenced: the rows that get this far are the ones that have one.
        QCOMPARE(action->title, *title);
        QCOMPARE(action->enabled, enabled);
        QCOMPARE(action->tone, int(enabled ? Tone::accent : Tone::muted));
    }

    // Text that is absent or blank becomes a dash. The size is the main size adjusted by the
    // ratio, with nothing sent to show below in these rows.
    void botText_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<double>("mainSize");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hasSent");
        QTest::addColumn<double>("size");
        QTest::newRow("absent") << std::optional<QString>() << 13.5 << 1.0 << "—" << false << 13.5;
        QTest::newRow("blank") << text("  \t ") << 13.5 << 1.0 << "—" << false << 13.5;
        // 13.5 × 0.9 is 12.15 and the expected size is 12: the product is not used as it comes.
        QTest::newRow("own Russian")
            << text("Стоп перенесён") << 13.5 << 0.9 << "Стоп перенесён" << false << 12.0;
        // 13.5 × 1.35 is 18.225 and the expected size is 18. Text that has no translation is shown
        // as sent, so there is no separate original to keep.
        QTest::newRow("untranslated English") << text("Something unusual happened") << 13.5 << 1.35
                                              << "Something unusual happened" << false << 18.0;
        // 24 × 1.35 would be 32.4; a size that is already large does not grow.
        QTest::newRow("large size is kept")
            << text("Стоп") << 24.0 << 1.35 << "Стоп" << false << 24.0;
    }
    void botText() {
        QFETCH(std::optional<QString>, text);
        QFETCH(double, mainSize);
        QFETCH(double, ratio);
        QFETCH(QString, shown);
        QFETCH(bool, hasSent);
        QFETCH(double, size);
        // No kind is given, so the text alone decides; the next test passes one.
        const BotText bot = BotText::make(std::nullopt, text, mainSize, ratio);
        QCOMPARE(bot.shown, shown);
        QCOMPARE(bot.sent.has_value(), hasSent);
        QCOMPARE(bot.mainSize, size);
    }

    void botTextKeepsTheSentTextOfATranslation() {
        // The daily-limit kind is always rendered in Russian; the English original stays below.
        const BotText bot = BotText::make(text("lock"), text("Daily loss limit reached"), 13.5, 1);
        // The exact translation is left open: it must differ from the English text, which then has
        // to be kept as sent.
        QVERIFY(bot.shown != QStringLiteral("Daily loss limit reached"));
        QCOMPARE(bot.sent, text("Daily loss limit reached"));
    }

    // A menu stands whole inside the window and clear of its bars: under its opener where it
    // fits, else above, else on the roomier side pushed in, its top always inside; shifted in
    // from the right edge, never past the left one.
    void popupPlacement_data() {
        QTest::addColumn<QRectF>("opener");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QRectF>("window");
        QTest::addColumn<QList<QRectF>>("bars");
        QTest::addColumn<QPointF>("place");
        const QRectF phone(0, 0, 390, 844);
        const QRectF small(0, 0, 320, 568);
        const QList<QRectF> phoneBar{{0, 761, 390, 83}};
        const QList<QRectF> smallBar{{0, 508, 320, 60}};
        const QSizeF menu(192, 132);
        // 300 + 30 + 4 = 334, and the menu ends at 466, well above the bar at 761.
        QTest::newRow("room below")
            << QRectF(16, 300, 120, 30) << menu << phone << phoneBar << QPointF(16, 334);
        // Below it would end at 734 + 132 = 866, so it goes above: 700 - 4 - 132 = 564.
        QTest::newRow("at the foot: above")
            << QRectF(16, 700, 120, 30) << menu << phone << phoneBar << QPointF(16, 564);
        // Below it would end at 766, inside the window's 844 but past the bar's top at 761. The
        // next row has the same opener without the bar and stays below.
        QTest::newRow("no room above the tab bar: above")
            << QRectF(16, 600, 120, 30) << menu << phone << phoneBar << QPointF(16, 464);
        QTest::newRow("room without a tab bar: below")
            << QRectF(16, 600, 120, 30) << menu << phone << QList<QRectF>() << QPointF(16, 634);
        // The opener's left edge would let the menu reach 492; 390 - 8 - 192 = 190 puts its right
        // edge at the margin.
        QTest::newRow("shifted in from the right")
            << QRectF(300, 300, 80, 30) << menu << phone << phoneBar << QPointF(190, 334);
        // Moving 400 in from the right would start it at 320 - 8 - 400 = -88. The left margin
        // wins, and the overflow goes to the right.
        QTest::newRow("wider than the window: at the left margin")
            << QRectF(16, 100, 100, 30) << QSizeF(400, 132) << small << smallBar << QPointF(8, 134);
        // Above there are 246 - 8 = 238 points and below 500 - 284 = 216, so above is roomier. 246
        // - 300 is -54, which is pushed in to 8, and the menu covers its opener.
        QTest::newRow("taller than either side: above, pushed in")
            << QRectF(16, 250, 100, 30) << QSizeF(180, 300) << small << smallBar << QPointF(16, 8);
        // Below has 500 - 184 = 316 points against 138 above. The foot is held at 500, so the top
        // is 500 - 400 = 100.
        QTest::newRow("taller than either side: below, pushed in")
            << QRectF(16, 150, 100, 30) << QSizeF(180, 400) << small << smallBar
            << QPointF(16, 100);
        // 600 can't fit between 8 and 500 at all. The top is kept and the foot runs under the bar,
        // as the first entries are the ones to reach.
        QTest::newRow("taller than the window: its top inside")
            << QRectF(16, 250, 100, 30) << QSizeF(180, 600) << small << smallBar << QPointF(16, 8);
        // The top limit is now 100 + 8 = 108. Above has 646 - 108 = 538 points, not quite the 560
        // needed, but far more than the 69 below; 646 - 560 = 86 is pushed in to 108.
        QTest::newRow("a bar along the top closes it from above")
            << QRectF(16, 650, 120, 30) << QSizeF(192, 560) << phone
            << QList<QRectF>{{0, 0, 390, 100}, {0, 761, 390, 83}} << QPointF(16, 108);
        // The bar starts at 900, beyond the window's 844, so it takes no room and the result is
        // the same as without a bar.
        QTest::newRow("a bar outside the window is left out")
            << QRectF(16, 600, 120, 30) << menu << phone << QList<QRectF>{{0, 900, 390, 83}}
            << QPointF(16, 634);
    }
    void popupPlacement() {
        QFETCH(QRectF, opener);
        QFETCH(QSizeF, size);
        QFETCH(QRectF, window);
        QFETCH(QList<QRectF>, bars);
        QFETCH(QPointF, place);
        QCOMPARE(PopupPlacement::place(opener, size, window, bars), place);
    }

    // The focus ring goes outside its control as far as the room its clipping parents leave
    // on each side, inside where there is none.
    void focusRingAround_data() {
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<QRectF>("room");
        QTest::addColumn<QRectF>("ring");
        QTest::newRow("room all round: outside")
            << QRectF(16, 10, 300, 44) << QRectF(0, 0, 390, 844) << QRectF(12, 6, 308, 52);
        // The row touches the room at the left, right and top, so the ring stays on those edges;
        // there is room at the foot, and the height becomes 60 + 4 = 64.
        QTest::newRow("a list clipping at the row's sides and top")
            << QRectF(0, 0, 300, 60) << QRectF(0, 0, 300, 400) << QRectF(0, 0, 300, 64);
        // The left has 2 points of room and the foot 56 - 54 = 2, so the ring goes out by 2 there
        // and by the full 4 at the top and right: 106 wide and 50 high.
        QTest::newRow("some room: outside as far as it goes")
            << QRectF(2, 10, 100, 44) << QRectF(0, 0, 200, 56) << QRectF(0, 6, 106, 50);
        // The control ends at 544 with the room ending at 400. Negative room counts as none, so
        // the ring keeps the control's own foot and is not cut back into it.
        QTest::newRow("scrolled out below the room")
            << QRectF(0, 500, 100, 44) << QRectF(0, 0, 100, 400) << QRectF(0, 496, 100, 48);
    }
    void focusRingAround() {
        QFETCH(QRectF, control);
        QFETCH(QRectF, room);
        QFETCH(QRectF, ring);
        QCOMPARE(FocusRing::around(control, room, 4), ring);
    }

    // A view 300 high at contentY 100 that scrolls from 0 to 1000 (content coordinates), its
    // foot covered by 40 (a fade and its count) where a row says so: rows of 50.
    void focusReveal_data() {
        QTest::addColumn<double>("coveredTop");
        QTest::addColumn<double>("coveredBottom");
        QTest::addColumn<double>("itemTop");
        QTest::addColumn<double>("itemHeight");
        QTest::addColumn<QRectF>("hint");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("contentY");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("in the clear part: stays")
            << 0.0 << 40.0 << 150.0 << 50.0 << QRectF() << 0.0 << 100.0 << QRectF();
        QTest::newRow("below: its foot at the view's")
            << 0.0 << 0.0 << 450.0 << 50.0 << QRectF() << 0.0 << 200.0 << QRectF();
        // The clear part ends at 360 and the item at 380, so the view moves by 20 to 120. Its foot
        // then rests on the edge of the fade.
        QTest::newRow("under the covered foot: above it")
            << 0.0 << 40.0 << 330.0 << 50.0 << QRectF() << 0.0 << 120.0 << QRectF();
        // The item ends at 446: 446 + 40 - 300 = 186. Showing part of a row is not enough to leave
        // the view where it is.
        QTest::newRow("only its top stroke showed: whole above the fade")
            << 0.0 << 40.0 << 396.0 << 50.0 << QRectF() << 0.0 << 186.0 << QRectF();
        // The clear part starts at 160, but the item at 120; 120 - 60 = 60 puts it just under the
        // bar.
        QTest::newRow("under a bar at the top: below it")
            << 60.0 << 0.0 << 120.0 << 50.0 << QRectF() << 0.0 << 60.0 << QRectF();
        QTest::newRow("above: its top at the view's, with the gap")
            << 0.0 << 0.0 << 40.0 << 50.0 << QRectF() << 16.0 << 24.0 << QRectF();
        // The item itself ends at 370 and is in view. The hint ends at 396, and with the gap 396 +
        // 16 - 300 = 112.
        QTest::newRow("its hint below comes into view with it")
            << 0.0 << 0.0 << 320.0 << 50.0 << QRectF(0, 380, 300, 16) << 16.0 << 112.0 << QRectF();
        QTest::newRow("a hint already in view moves nothing")
            << 0.0 << 0.0 << 150.0 << 50.0 << QRectF(0, 210, 300, 16) << 16.0 << 100.0 << QRectF();
        // The hint lies far below the view but has no height, so it must not drag the view down to
        // 900.
        QTest::newRow("an empty hint counts for nothing")
            << 0.0 << 0.0 << 150.0 << 50.0 << QRectF(0, 900, 300, 0) << 0.0 << 100.0 << QRectF();
        // 400 can't fit in the clear 260, so the top is shown at 500 and the foot is left out;
        // aligning the foot would hide the start.
        QTest::newRow("taller than the clear part: its top shows")
            << 0.0 << 40.0 << 500.0 << 400.0 << QRectF() << 0.0 << 500.0 << QRectF();
        // From the item's top to the hint's foot is 360, more than 300. The item alone would fit
        // with its foot at the view's, yet its top is put first, which shows as much of the hint
        // as can follow it.
        QTest::newRow("hint and item taller than the clear part: the item's top shows")
            << 0.0 << 0.0 << 500.0 << 250.0 << QRectF(0, 760, 300, 100) << 0.0 << 500.0 << QRectF();
        // The gap would ask for -16; the result is held at the highest position, 0.
        QTest::newRow("not above the view's top")
            << 0.0 << 0.0 << 0.0 << 50.0 << QRectF() << 16.0 << 0.0 << QRectF();
        // 1330 + 16 - 300 = 1046 is past the end and is held at 1000.
        QTest::newRow("not past the view's end")
            << 0.0 << 0.0 << 1280.0 << 50.0 << QRectF() << 16.0 << 1000.0 << QRectF();
        // A list's window from 240 to 470 with its count over the top (the hint), a row near
        // its foot: the window's foot comes into view too where the view has room for it.
        QTest::newRow("a frame that fits shows whole")
            << 0.0 << 0.0 << 400.0 << 50.0 << QRectF(0, 240, 300, 20) << 16.0 << 186.0
            << QRectF(0, 240, 300, 230);
        // 270 + 32 = 302 is 2 points too many, so the frame is dropped and the item's foot
        // decides: 450 + 16 - 300 = 166.
        QTest::newRow("a frame too tall with its gaps: the item and its hint")
            << 0.0 << 0.0 << 400.0 << 50.0 << QRectF(0, 240, 300, 20) << 16.0 << 166.0
            << QRectF(0, 240, 300, 270);
        // The same frame of 262 with its gaps now meets a clear part of 260. The item decides
        // again, above the covered foot: 450 + 16 + 40 - 300 = 206.
        QTest::newRow("a frame too tall for the part clear of the foot")
            << 0.0 << 40.0 << 400.0 << 50.0 << QRectF(0, 240, 300, 20) << 16.0 << 206.0
            << QRectF(0, 240, 300, 230);
        // The frame starts at 30, above the item at 60, and fits with its gaps, so the view goes
        // to 30 - 16 = 14 and not to 44.
        QTest::newRow("a frame above: its top shows with the item")
            << 0.0 << 0.0 << 60.0 << 50.0 << QRectF() << 16.0 << 14.0 << QRectF(0, 30, 300, 180);
    }
    void focusReveal() {
        QFETCH(double, coveredTop);
        QFETCH(double, coveredBottom);
        QFETCH(double, itemTop);
        QFETCH(double, itemHeight);
        QFETCH(QRectF, hint);
        QFETCH(double, gap);
        QFETCH(double, contentY);
        QFETCH(QRectF, frame);
        FocusReveal::View view;
        view.contentY = 100;
        view.height = 300;
        view.coveredTop = coveredTop;
        view.coveredBottom = coveredBottom;
        view.highest = 0;
        view.lowest = 1000;
        // The item's left edge and width are fixed, as the rows vary vertical positions and expect
        // a vertical one.
        QCOMPARE(FocusReveal::contentY(view, QRectF(0, itemTop, 300, itemHeight), hint, gap, frame),
                 contentY);
    }
};

QTEST_GUILESS_MAIN(TestKitComponents)
#include "tst_kitcomponents.moc"

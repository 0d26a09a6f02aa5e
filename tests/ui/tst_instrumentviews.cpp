/*
 * Checks the text, tone and selection that the instrument views hand to their display, without
 * creating a view. Data rows feed a static function, and the test compares the returned fields
 * with literal strings, including the exact kinds of space and minus sign. The instrument choices
 * are compared by position, so their order is part of what is checked. Tones are compared as ints
 * where the view data stores them that way.
 */
#include "ui/instrumentbreakdowncard.h"
#include "ui/instrumentpickcard.h"
#include "ui/instrumentsegment.h"
#include "ui/insttag.h"
#include "ui/palette.h"

#include <QtTest>

namespace {
// The no-break space, the minus sign and the narrow no-break space are spelled by code point
// because in a literal they look like a plain space or a hyphen, and a mismatch would be hard to
// see.
const QString kNbsp = QString(QChar(0x00A0));
const QString kMinus = QString(QChar(0x2212));
const QString kThin = QString(QChar(0x202F));
} // namespace

class TestInstrumentViews : public QObject {
    Q_OBJECT

private slots:
    // The selected column is a position in the segment list, so the rows also fix the order GC,
    // MGC, all.
    void segments_data() {
        QTest::addColumn<InstrumentChoice>("current");
        QTest::addColumn<int>("selected");
        QTest::newRow("GC") << InstrumentChoice::gc << 0;
        QTest::newRow("MGC") << InstrumentChoice::mgc << 1;
        QTest::newRow("all") << InstrumentChoice::all << 2;
    }

    void segments() {
        QFETCH(InstrumentChoice, current);
        QFETCH(int, selected);
        const auto segs = InstrumentSegment::segments(current);
        // QCOMPARE leaves the function when it fails, so a wrong size stops here, before the loop
        // indexes past the end.
        QCOMPARE(segs.size(), size_t(3));
        const QStringList titles{QStringLiteral("GC"), QStringLiteral("MGC"),
                                 QStringLiteral("Все")};
        for (int i = 0; i < 3; ++i) {
            const auto& s = segs[size_t(i)];
            QCOMPARE(s.title, titles[i]);
            // The choice is checked beside the title, since a segment could show the right label
            // and still select another instrument.
            QCOMPARE(s.choice, allInstrumentChoices[size_t(i)]);
            QCOMPARE(s.selected, i == selected);
            // An unselected segment has an empty value, so a screen reader has no state to add to
            // its title.
            QCOMPARE(s.accessibilityValue, i == selected ? QStringLiteral("выбрано") : QString());
            QCOMPARE(s.textTone, int(i == selected ? Tone::primary : Tone::muted));
        }
        QCOMPARE(InstrumentSegment::accessibilityLabel, QStringLiteral("Инструмент"));
    }

    // The card offers single instruments, so the combined choice must stay out of its list
    // although the segment control has it.
    void pickCardOffersSingleInstruments() {
        QStringList titles;
        for (InstrumentChoice choice : InstrumentPickCard::choices)
            titles << title(choice);
        QCOMPARE(titles, (QStringList{QStringLiteral("GC"), QStringLiteral("MGC")}));
    }

    // Only the exact text MGC is blue. Another case, a leading space or an empty string falls to
    // the accent colour: the input is neither trimmed nor folded.
    void instTag_data() {
        QTest::addColumn<QString>("inst");
        QTest::addColumn<bool>("blue");
        QTest::newRow("MGC") << QStringLiteral("MGC") << true;
        QTest::newRow("GC") << QStringLiteral("GC") << false;
        QTest::newRow("ALL") << QStringLiteral("ALL") << false;
        QTest::newRow("lower case") << QStringLiteral("mgc") << false;
        QTest::newRow("padded") << QStringLiteral(" MGC") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void instTag() {
        QFETCH(QString, inst);
        QFETCH(bool, blue);
        // The colour depends on the theme and is compared in each one; the tone below does not, so
        // one check is enough. Both must agree, or a tag would differ between code that asks for a
        // colour and code that asks for a tone.
        for (ThemeID theme : allThemeIDs) {
            const QColor c = InstTag::color(inst, theme);
            QCOMPARE(c, blue ? Palette::blue(theme) : Palette::accent(theme));
        }
        QCOMPARE(InstTag::tone(inst), blue ? Tone::be : Tone::accent);
    }

    // A part holds the instrument, net, gross, trade count, wins and losses, in that order; the
    // three counts are plain numbers next to each other and easy to swap.
    void breakdownRow_data() {
        QTest::addColumn<InstrumentMerge::Part>("part");
        QTest::addColumn<QString>("net");
        QTest::addColumn<Tone>("netTone");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("count");

        // 1250.5 becomes +1 250.50: an explicit plus, a narrow space between thousands and two
        // decimals. Gross is signed in the same way.
        QTest::newRow("profit")
            << InstrumentMerge::Part{QStringLiteral("GC"), 1250.5, 1262, 3, 2, 1}
            << QStringLiteral("+1") + kThin + QStringLiteral("250.50") + kNbsp + QStringLiteral("$")
            << Tone::pos
            << QStringLiteral("брутто +1") + kThin + QStringLiteral("262.00") + kNbsp +
                   QStringLiteral("$")
            << QStringLiteral("3 сд. · 2W/1L");
        // A loss takes the real minus sign, U+2212, in both amounts, not the ASCII hyphen.
        QTest::newRow("loss") << InstrumentMerge::Part{QStringLiteral("MGC"), -35.5, -30, 12, 4, 8}
                              << kMinus + QStringLiteral("35.50") + kNbsp + QStringLiteral("$")
                              << Tone::neg
                              << QStringLiteral("брутто ") + kMinus + QStringLiteral("30.00") +
                                     kNbsp + QStringLiteral("$")
                              << QStringLiteral("12 сд. · 4W/8L");
        // A missing amount is a dash in the neutral tone. The count of 1000 has no thousands
        // space, unlike the money.
        QTest::newRow("missing money")
            << InstrumentMerge::Part{QStringLiteral("GC"),
                                     std::nullopt,
                                     std::nullopt,
                                     1000,
                                     1000,
                                     0}
            << QStringLiteral("—") << Tone::primary << QStringLiteral("брутто —")
            << QStringLiteral("1000 сд. · 1000W/0L");
        // Zero is a known amount, so it prints as 0.00 and not as a dash; it has no sign and takes
        // the neutral tone.
        QTest::newRow("zero, no trades")
            << InstrumentMerge::Part{QStringLiteral("MGC"), 0.0, 0.0, 0, 0, 0}
            << QStringLiteral("0.00") + kNbsp + QStringLiteral("$") << Tone::primary
            << QStringLiteral("брутто 0.00") + kNbsp + QStringLiteral("$")
            << QStringLiteral("0 сд. · 0W/0L");
    }

    void breakdownRow() {
        QFETCH(InstrumentMerge::Part, part);
        QFETCH(QString, net);
        QFETCH(Tone, netTone);
        QFETCH(QString, gross);
        QFETCH(QString, count);
        const auto row = InstrumentBreakdownCard::row(part);
        QCOMPARE(row.inst, part.inst);
        QCOMPARE(row.netText, net);
        // The row keeps its tone as an int, so the expected Tone is converted before the
        // comparison.
        QCOMPARE(row.netTone, int(netTone));
        QCOMPARE(row.grossText, gross);
        QCOMPARE(row.countText, count);
    }
};

QTEST_GUILESS_MAIN(TestInstrumentViews)
#include "tst_instrumentviews.moc"

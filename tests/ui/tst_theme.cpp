/*
 * Pins the colours of the four themes by comparing literal RGB numbers with what the palette
 * returns, then takes the same rows through the tones and through the Theme object that QML calls.
 * Most checks pass the theme as an argument and so stand alone. The current theme is the
 * exception: it is state of the whole process, filled from the shared preferences on first read.
 * The preferences must therefore be in place before any slot asks for it, and a slot that changes
 * it affects those after it.
 */
#include "client/preferences.h"
#include "ui/palette.h"
#include "ui/theme.h"
#include "ui/themeid.h"
#include "ui/tone.h"
#include "ui/tonename.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

// QtTest keeps table cells as QVariant, so a type used in addColumn or QFETCH has to be known to
// the meta-type system. The macro must stand outside any namespace, which is why these lines come
// before the anonymous one.
Q_DECLARE_METATYPE(ThemeID)
Q_DECLARE_METATYPE(Tone)
Q_DECLARE_METATYPE(Palette::Row)
Q_DECLARE_METATYPE(std::optional<ThemeID>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Takes a colour packed as 0xRRGGBB and an alpha from 0 to 1. For example 0x8A6410 splits into red
// 0x8A, green 0x64 and blue 0x10.
QColor rgba(unsigned rgb, double alpha) {
    QColor c = QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// Colour channels must match exactly, alpha only within 0.002. That is just over half an 8-bit
// step (1/510), so an alpha rounded to 8 bits passes: 0.12 becomes 31/255 = 0.1216. A failed check
// returns from this helper only, and the calling slot goes on to its next line.
void compareColor(const QColor& actual, const QColor& expected) {
    QCOMPARE(actual.rgb() & 0xFFFFFF, expected.rgb() & 0xFFFFFF);
    QVERIFY2(
        qAbs(actual.alphaF() - expected.alphaF()) < 0.002,
        qPrintable(
            QStringLiteral("alpha %1, expected %2").arg(actual.alphaF()).arg(expected.alphaF())));
}

} // namespace

// QtTest finds the private slots through the meta-object. A slot whose name ends in _data fills a
// table, and the slot of the same name without the suffix then runs once per row, reading the
// cells with QFETCH.
class TestTheme : public QObject {
    Q_OBJECT

private:
    // Declared before m_preferences so that it is destroyed after it: the directory still exists
    // while the preferences object is torn down.
    QTemporaryDir m_settingsDir;
    // Owned here. The shared pointer set in initTestCase is a plain one, so this object has to
    // live as long as anything reads the shared preferences.
    std::unique_ptr<Preferences> m_preferences;

private slots:
    // QtTest calls this once before the other slots. The order inside matters: the preferences
    // object is created, then made shared, then given a theme, all before the first
    // currentTheme().
    void initTestCase() {
        QVERIFY(m_settingsDir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("quilmar-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_theme"));
        // The file sits in the temporary directory, so values stored by an earlier run cannot
        // decide the starting theme.
        m_preferences = std::make_unique<Preferences>(m_settingsDir.filePath("p.json"));
        Preferences::setShared(m_preferences.get());
        // Graphite rather than gold, because gold is also the answer for a missing or unknown
        // name. With gold stored, a preference that was never read would go unnoticed.
        m_preferences->setValue(themePreferenceKey, QStringLiteral("graphite"));
    }

    // Runs first (alphabetical order is not used by QtTest: declaration order is).
    void currentThemeStartsFromThePreferenceAndFollowsAssignments() {
        QCOMPARE(currentTheme(), ThemeID::graphite);
        m_preferences->setValue(themePreferenceKey, QStringLiteral("day"));
        QCOMPARE(currentTheme(), ThemeID::graphite); // read once, then assigned by the app
        // An assignment replaces the value kept from the first read. The lookups below ask
        // currentTheme() again each time, so they show that colours follow it.
        setCurrentTheme(ThemeID::day);
        QCOMPARE(currentTheme(), ThemeID::day);
        compareColor(Palette::accent(currentTheme()), rgba(0x8A6410, 1));
        compareColor(toneColor(Tone::pos, currentTheme()), rgba(0x0A6B48, 1));
        // Night stays current when this slot ends. Later slots name their theme explicitly or,
        // like serverColor, put the current one back.
        setCurrentTheme(ThemeID::night);
        compareColor(Palette::background(currentTheme()), rgba(0x000000, 1));
    }

    void rawValues_data() {
        QTest::addColumn<QString>("text");
        // An empty optional means the text names no theme. The "read" column holds what the
        // preference then turns into, which is gold.
        QTest::addColumn<std::optional<ThemeID>>("theme");
        QTest::addColumn<ThemeID>("read");
        QTest::newRow("gold") << "gold" << std::optional(ThemeID::gold) << ThemeID::gold;
        QTest::newRow("night") << "night" << std::optional(ThemeID::night) << ThemeID::night;
        QTest::newRow("day") << "day" << std::optional(ThemeID::day) << ThemeID::day;
        QTest::newRow("graphite") << "graphite" << std::optional(ThemeID::graphite)
                                  << ThemeID::graphite;
        // Names match exactly: a capital letter or a leading blank is enough to make the text
        // unknown. Nothing is trimmed or folded to lower case here, unlike the blanks around a
        // colour in fromHex.
        QTest::newRow("case differs") << "Day" << std::optional<ThemeID>() << ThemeID::gold;
        QTest::newRow("empty") << "" << std::optional<ThemeID>() << ThemeID::gold;
        QTest::newRow("padded") << " day" << std::optional<ThemeID>() << ThemeID::gold;
    }
    void rawValues() {
        QFETCH(QString, text);
        QFETCH(std::optional<ThemeID>, theme);
        QFETCH(ThemeID, read);
        QCOMPARE(themeIDFromRaw(text), theme);
        QCOMPARE(themeFromPreference(text), read);
        // The way back from theme to text is checked only for texts that name a theme. "Day" reads
        // as gold, and gold could not give "Day" back.
        if (theme)
            QCOMPARE(raw(*theme), text);
    }

    void themeOrderAndStyle() {
        // The numbers are part of the contract, since QML hands themes over as ints. Graphite
        // being 3 and the list holding 4 entries fit the range 0 to 3 that themeIDFromIndex
        // accepts; reordering the enum would change what a number means.
        QCOMPARE(static_cast<int>(ThemeID::graphite), 3);
        QCOMPARE(allThemeIDs.size(), std::size_t(4));
        QCOMPARE(themeFromPreference(std::nullopt), ThemeID::gold);
        // Counting the light themes and then naming day proves the other three dark, without
        // listing them.
        int light = 0;
        for (const ThemeID theme : allThemeIDs)
            light += isLight(theme) ? 1 : 0;
        QCOMPARE(light, 1);
        QVERIFY(isLight(ThemeID::day));
    }

    void rows_data() {
        QTest::addColumn<Palette::Row>("row");
        QTest::addColumn<ThemeID>("theme");
        // Values in this column need the u suffix. QtTest checks the type of each streamed cell
        // against its column, and a plain 0x2650AD is an int, not an unsigned.
        QTest::addColumn<unsigned>("rgb");
        // A sample across rows and columns, so a shifted row or column shows.
        QTest::newRow("blue day") << Palette::Row::blue << ThemeID::day << 0x2650ADu;
        QTest::newRow("blue graphite") << Palette::Row::blue << ThemeID::graphite << 0x8FB4FFu;
        QTest::newRow("accent graphite") << Palette::Row::accent << ThemeID::graphite << 0xC9CED8u;
        QTest::newRow("textSecondary night")
            << Palette::Row::textSecondary << ThemeID::night << 0xB3B6C0u;
        QTest::newRow("textPrimary day") << Palette::Row::textPrimary << ThemeID::day << 0x201C14u;
        QTest::newRow("muted gold") << Palette::Row::muted << ThemeID::gold << 0x7C88A1u;
        QTest::newRow("background gold") << Palette::Row::background << ThemeID::gold << 0x050D1Eu;
        QTest::newRow("warning day") << Palette::Row::warning << ThemeID::day << 0x9A5200u;
        QTest::newRow("raised gold") << Palette::Row::raised << ThemeID::gold << 0x142443u;
        QTest::newRow("card night") << Palette::Row::card << ThemeID::night << 0x0E0F12u;
        QTest::newRow("cardRaised gold") << Palette::Row::cardRaised << ThemeID::gold << 0x2B3D63u;
        QTest::newRow("highlight day") << Palette::Row::highlight << ThemeID::day << 0x6B4C06u;
        QTest::newRow("cyan graphite") << Palette::Row::cyan << ThemeID::graphite << 0x6FD3FFu;
        QTest::newRow("barBackground gold")
            << Palette::Row::barBackground << ThemeID::gold << 0x091226u;
        QTest::newRow("bodyText day") << Palette::Row::bodyText << ThemeID::day << 0x3A3326u;
        QTest::newRow("sheetBackground graphite")
            << Palette::Row::sheetBackground << ThemeID::graphite << 0x1D1F23u;
    }
    // Reads each sample through both accessors: rgb() as the packed number and color() as a
    // QColor, which has to be fully opaque.
    void rows() {
        QFETCH(Palette::Row, row);
        QFETCH(ThemeID, theme);
        QFETCH(unsigned, rgb);
        QCOMPARE(Palette::rgb(row, theme), rgb);
        compareColor(Palette::color(row, theme), rgba(rgb, 1));
    }

    // Compares in both directions: the two colours must be equal on gold, night and graphite and
    // must differ on day. Giving a dark theme its own colour here fails as surely as letting day
    // share the page's.
    void onAccentDiffersFromBackgroundOnlyOnDay() {
        for (const ThemeID theme : allThemeIDs) {
            const bool same = Palette::onAccent(theme) == Palette::background(theme);
            QCOMPARE(same, theme != ThemeID::day);
        }
        compareColor(Palette::onAccent(ThemeID::day), rgba(0xFFFFFF, 1));
        compareColor(Palette::background(ThemeID::day), rgba(0xF5EFE3, 1));
    }

    // A sheet's backdrop darkens the page in every theme, the dark ones too, by enough to see.
    void scrimDimsThePageInEveryTheme() {
        for (const ThemeID theme : allThemeIDs) {
            // QColor is compared and blended per theme by hand here, so the limits below hold for
            // the colour a user would see and not just for the scrim's own numbers.
            const QColor page = Palette::background(theme);
            const QColor scrim = Palette::scrim(theme);
            const double a = scrim.alphaF();
            // Ordinary alpha blending of one channel on the 0 to 255 scale. Black at 0.3 over a
            // channel of 245 gives 245 × 0.7 = 171.5, and the division by 255 brings it to the 0
            // to 1 range fromRgbF expects.
            const auto blend = [&](int under, int over) { return over * a + under * (1 - a); };
            const QColor dimmed = QColor::fromRgbF(float(blend(page.red(), scrim.red()) / 255),
                                                   float(blend(page.green(), scrim.green()) / 255),
                                                   float(blend(page.blue(), scrim.blue()) / 255));
            // A black scrim with alpha a leaves 1 - a of the lightness, so 0.25 is the least that
            // meets this limit. Night's page is already 0x000000, so there the check passes only
            // if the scrim adds no light at all. The theme's name is the failure message because a
            // loop has no row name to show.
            QVERIFY2(dimmed.lightnessF() <= page.lightnessF() * 0.75, qPrintable(raw(theme)));
            QVERIFY2(a >= 0.25 && a <= 0.6, qPrintable(raw(theme)));
        }
    }

    // The fills and lines are one base colour at different low alphas: dark 0x1A1408 on day, white
    // on graphite and gold. The last column is the exception, an opaque colour of its own.
    void derived_data() {
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<QColor>("divider");
        QTest::addColumn<QColor>("cardStroke");
        QTest::addColumn<QColor>("gridLine");
        QTest::addColumn<QColor>("track");
        QTest::addColumn<QColor>("faintFill");
        QTest::addColumn<QColor>("muteFill");
        QTest::addColumn<QColor>("buttonFill");
        QTest::addColumn<QColor>("gold");
        QTest::newRow("day") << ThemeID::day << rgba(0x1A1408, 0.12) << rgba(0x1A1408, 0.10)
                             << rgba(0x1A1408, 0.08) << rgba(0x1A1408, 0.10) << rgba(0x1A1408, 0.05)
                             << rgba(0x1A1408, 0.07) << rgba(0x1A1408, 0.10) << rgba(0xC4921A, 1);
        QTest::newRow("graphite") << ThemeID::graphite << rgba(0xFFFFFF, 0.08)
                                  << rgba(0xFFFFFF, 0.06) << rgba(0xFFFFFF, 0.06)
                                  << rgba(0xFFFFFF, 0.08) << rgba(0xFFFFFF, 0.04)
                                  << rgba(0xFFFFFF, 0.07) << rgba(0xFFFFFF, 0.10)
                                  << rgba(0xE2B14A, 1);
        QTest::newRow("gold") << ThemeID::gold << rgba(0xFFFFFF, 0.08) << rgba(0xFFFFFF, 0.06)
                              << rgba(0xFFFFFF, 0.06) << rgba(0xFFFFFF, 0.08)
                              << rgba(0xFFFFFF, 0.04) << rgba(0xFFFFFF, 0.07)
                              << rgba(0xFFFFFF, 0.10) << rgba(0xE2B14A, 1);
    }
    void derived() {
        QFETCH(ThemeID, theme);
        QFETCH(QColor, divider);
        QFETCH(QColor, cardStroke);
        QFETCH(QColor, gridLine);
        QFETCH(QColor, track);
        QFETCH(QColor, faintFill);
        QFETCH(QColor, muteFill);
        QFETCH(QColor, buttonFill);
        QFETCH(QColor, gold);
        compareColor(Palette::divider(theme), divider);
        compareColor(Palette::cardStroke(theme), cardStroke);
        compareColor(Palette::gridLine(theme), gridLine);
        compareColor(Palette::track(theme), track);
        compareColor(Palette::faintFill(theme), faintFill);
        compareColor(Palette::muteFill(theme), muteFill);
        compareColor(Palette::buttonFill(theme), buttonFill);
        compareColor(Palette::gold(theme), gold);
        // overlay() takes the alpha from its caller and the base colour from the theme. The
        // expected base is borrowed from muteFill with its alpha masked off, so on day this asks
        // for 0x1A1408 at 0.3.
        compareColor(Palette::overlay(0.3, theme), rgba(muteFill.rgb() & 0xFFFFFF, 0.3));
    }

    // The sign alone picks between the gain and loss colours, with no rounding first: 0.004 counts
    // as a gain although two decimals would show 0.00. Zero, absent and non-finite values take the
    // neutral 0xF3F5FA.
    void pnl_data() {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<unsigned>("rgb");
        // Infinity is greater than zero, so a rule that looked only at the sign would colour it as
        // a gain. NaN fails both comparisons and ends up neutral either way.
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("small gain") << std::optional(0.004) << 0x3ED598u;
        QTest::newRow("small loss") << std::optional(-0.004) << 0xFF6B6Bu;
        QTest::newRow("zero") << std::optional(0.0) << 0xF3F5FAu;
        QTest::newRow("negative zero") << std::optional(-0.0) << 0xF3F5FAu;
        QTest::newRow("nan") << std::optional(std::numeric_limits<double>::quiet_NaN())
                             << 0xF3F5FAu;
        QTest::newRow("infinity") << std::optional(inf) << 0xF3F5FAu;
        QTest::newRow("minus infinity") << std::optional(-inf) << 0xF3F5FAu;
        QTest::newRow("absent") << std::optional<double>() << 0xF3F5FAu;
    }
    // Both ways to the colour are held to the same literal, so changing the rule in the palette or
    // in pnlTextTone alone fails here.
    void pnl() {
        QFETCH(std::optional<double>, value);
        QFETCH(unsigned, rgb);
        compareColor(Palette::pnl(value, ThemeID::gold), rgba(rgb, 1));
        // Presenters hand the same rule to QML as a tone.
        compareColor(toneColor(pnlTextTone(value), ThemeID::gold), rgba(rgb, 1));
    }

    void fromHex_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<unsigned>("rgb"); // 0x1000000 stands for the fallback
        // One above the largest 24-bit colour, so no real expected value can be mistaken for the
        // marker.
        const unsigned fallback = 0x1000000;
        // Decodes UTF-8 because the no-break space rows below hold a character outside ASCII.
        const auto text = [](const char* s) {
            return std::optional<QString>(QString::fromUtf8(s));
        };
        // On day 255 × 0.62 = 158.1, which gives 0x9E in each channel. The same text on gold comes
        // back unchanged.
        QTest::newRow("white on day") << text("#FFFFFF") << ThemeID::day << 0x9E9E9Eu;
        QTest::newRow("white on gold") << text("#FFFFFF") << ThemeID::gold << 0xFFFFFFu;
        // 0x3E × 0.62 = 38.44, 0xD5 × 0.62 = 132.06, 0x98 × 0.62 = 94.24 → 0x5E.
        QTest::newRow("day darkens each channel") << text("3ED598") << ThemeID::day << 0x26845Eu;
        // 0x29 × 0.62 = 25.42; 0xCD × 0.62 = 127.1; 0x4B × 0.62 = 46.5 rounds up to 47.
        QTest::newRow("day rounds halves up") << text("29cd4b") << ThemeID::day << 0x197F2Fu;
        // Spaces, tabs and no-break spaces around the text are dropped before the digits are
        // counted. A line feed is not, so it spoils an otherwise good colour.
        QTest::newRow("blanks around") << text(" \t#3ED598 ") << ThemeID::night << 0x3ED598u;
        QTest::newRow("no-break space around")
            << text("\u00A0#3ed598\u00A0") << ThemeID::night << 0x3ED598u;
        QTest::newRow("line break is not blank") << text("#3ED598\n") << ThemeID::night << fallback;
        QTest::newRow("five digits") << text("#FFFFF") << ThemeID::gold << fallback;
        QTest::newRow("seven digits") << text("#FFFFFFF") << ThemeID::gold << fallback;
        QTest::newRow("not hex") << text("#GGGGGG") << ThemeID::gold << fallback;
        // One hash is removed at most. What remains, "#FFFFF", has the right length of six but is
        // no hex number.
        QTest::newRow("two hashes") << text("##FFFFF") << ThemeID::gold << fallback;
        // A leading sign is allowed and counts as one of the six characters, so "+FFFFF" reads as
        // 0x0FFFFF. With a minus the number must still lie in range: "-00000" is zero and passes,
        // "-00001" is below zero and falls back. A sign further in is not a number at all.
        QTest::newRow("plus sign") << text("+FFFFF") << ThemeID::gold << 0x0FFFFFu;
        QTest::newRow("minus zero") << text("-00000") << ThemeID::gold << 0x000000u;
        QTest::newRow("minus non-zero") << text("-00001") << ThemeID::gold << fallback;
        QTest::newRow("sign inside") << text("FF+FFF") << ThemeID::gold << fallback;
        QTest::newRow("empty") << text("") << ThemeID::gold << fallback;
        QTest::newRow("absent") << std::optional<QString>() << ThemeID::gold << fallback;
    }
    void fromHex() {
        QFETCH(std::optional<QString>, text);
        QFETCH(ThemeID, theme);
        QFETCH(unsigned, rgb);
        // A colour that no row expects, half transparent on purpose: it shows that the fallback
        // comes back as given and is not made opaque like a parsed colour.
        const QColor fallback = rgba(0x123456, 0.5);
        const QColor expected = rgb == 0x1000000 ? fallback : rgba(rgb, 1);
        compareColor(Palette::fromHex(text, fallback, theme), expected);
    }

    // Switches both the C locale and Qt's default one, since number parsing could go through
    // either. Both are set to C before the comparison, so later slots do not run under Russian
    // rules. Where ru_RU.UTF-8 is not installed, setlocale leaves the C locale as it was.
    void fromHexIgnoresTheRussianLocale() {
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Russian));
        const QColor c = Palette::fromHex(QStringLiteral("#7fa8ff"), Qt::black, ThemeID::gold);
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C.UTF-8");
        compareColor(c, rgba(0x7FA8FF, 1));
    }

    // QML picks a server's colour text with the tone it falls back to.
    void serverColor_data() {
        // QVariant because QML may hand over no value at all: undefined arrives as an invalid
        // variant and null as one holding nullptr. Both have to lead to the fallback tone.
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<Tone>("fallback");
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<unsigned>("rgb");
        // The day factor again: 0xFF × 0.62 = 158.1 gives 0x9E, 0x80 × 0.62 = 79.36 gives 0x4F,
        // and zero stays zero.
        QTest::newRow("darkened on day")
            << QVariant(QStringLiteral("#FF8000")) << Tone::info << ThemeID::day << 0x9E4F00u;
        QTest::newRow("as sent on gold")
            << QVariant(QStringLiteral(" ff8000")) << Tone::info << ThemeID::gold << 0xFF8000u;
        // The fallback is the day colour of the info tone as it stands. It is already meant for
        // that theme and is not darkened a second time.
        QTest::newRow("none") << QVariant() << Tone::info << ThemeID::day << 0x06607Fu;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << Tone::warn << ThemeID::gold
                              << 0xFF9F0Au;
        // The three-digit short form is not accepted, so this takes night's info colour.
        QTest::newRow("malformed")
            << QVariant(QStringLiteral("#abc")) << Tone::info << ThemeID::night << 0x64D2FFu;
    }
    void serverColor() {
        QFETCH(QVariant, text);
        QFETCH(Tone, fallback);
        QFETCH(ThemeID, theme);
        QFETCH(unsigned, rgb);
        // The theme is made current as well as passed in, and put back before the comparison so
        // that a mismatch cannot leave it behind for later slots.
        const ThemeID before = currentTheme();
        setCurrentTheme(theme);
        const QColor c = Theme::instance()->serverColor(text, int(fallback), int(theme));
        setCurrentTheme(before);
        compareColor(c, rgba(rgb, 1));
    }

    // Every tone is a palette row in every theme, the same through QML's theme (which passes
    // the theme in) as in C++; QML's names for the tones are the same numbers.
    void everyToneHasARow_data() {
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<Palette::Row>("row");
        // The literals streamed into this column become QString on the way in, because QtTest
        // converts a const char* cell itself.
        QTest::addColumn<QString>("qmlName");
        QTest::newRow("pos") << Tone::pos << Palette::Row::positive << "Pos";
        QTest::newRow("neg") << Tone::neg << Palette::Row::negative << "Neg";
        QTest::newRow("warn") << Tone::warn << Palette::Row::warning << "Warn";
        // The gold tone uses the highlight row, not Palette::gold(): on day that is 0x6B4C06
        // against 0xC4921A.
        QTest::newRow("gold") << Tone::gold << Palette::Row::highlight << "Gold";
        // Easy to confuse with the muted tone below: mute takes the textSecondary row, muted the
        // row of its own name.
        QTest::newRow("mute") << Tone::mute << Palette::Row::textSecondary << "Mute";
        QTest::newRow("be") << Tone::be << Palette::Row::blue << "Be";
        QTest::newRow("info") << Tone::info << Palette::Row::cyan << "Info";
        QTest::newRow("primary") << Tone::primary << Palette::Row::textPrimary << "Primary";
        QTest::newRow("muted") << Tone::muted << Palette::Row::muted << "Muted";
        QTest::newRow("accent") << Tone::accent << Palette::Row::accent << "Accent";
    }
    void everyToneHasARow() {
        QFETCH(Tone, tone);
        QFETCH(Palette::Row, row);
        QFETCH(QString, qmlName);
        for (const ThemeID theme : allThemeIDs) {
            const QColor expected = Palette::color(row, theme);
            // Comes first because two invalid colours would compare equal and let the checks below
            // pass with no colour at all.
            QVERIFY(expected.isValid());
            QCOMPARE(expected.alpha(), 255);
            QCOMPARE(toneColor(tone, theme), expected);
            QCOMPARE(Theme::instance()->tone(int(tone), int(theme)), expected);
            compareColor(Theme::instance()->toneTint(int(tone), int(theme)), toneTint(tone, theme));
        }
        const QMetaEnum names = QMetaEnum::fromType<ToneName::Name>();
        // keyToValue gives -1 for a name the enum lacks, so a renamed key shows up as a wrong
        // number.
        QCOMPARE(names.keyToValue(qPrintable(qmlName)), int(tone));
        // Counts on accent being the last tone. A tone added after it has to take its place here,
        // and a name added to the QML enum alone makes the count too high.
        QCOMPARE(names.keyCount(), int(Tone::accent) + 1);
    }

    // A number QML hands in that is no theme or tone reads as gold and mute.
    void outOfRangeNumbers() {
        // -1 and 4 lie just outside the valid 0 to 3 on either side; 2 shows that a number inside
        // still finds its own theme.
        QCOMPARE(themeIDFromIndex(-1), ThemeID::gold);
        QCOMPARE(themeIDFromIndex(4), ThemeID::gold);
        QCOMPARE(themeIDFromIndex(2), ThemeID::day);
        // The two arguments fall back separately. An unknown tone becomes mute, hence
        // textSecondary, but keeps night; an unknown theme becomes gold but keeps pos.
        QCOMPARE(Theme::instance()->tone(99, int(ThemeID::night)),
                 Palette::textSecondary(ThemeID::night));
        QCOMPARE(Theme::instance()->tone(int(Tone::pos), 17), Palette::positive(ThemeID::gold));
    }

    // A tint is normally the tone's own colour made transparent, at 0.13 on day and 0.15 on the
    // dark themes.
    void tones_data() {
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("pos day") << Tone::pos << ThemeID::day << rgba(0x0A6B48, 1)
                                 << rgba(0x0A6B48, 0.13);
        QTest::newRow("pos graphite")
            << Tone::pos << ThemeID::graphite << rgba(0x4FD8A0, 1) << rgba(0x4FD8A0, 0.15);
        QTest::newRow("neg gold") << Tone::neg << ThemeID::gold << rgba(0xFF6B6B, 1)
                                  << rgba(0xFF6B6B, 0.15);
        QTest::newRow("warn night")
            << Tone::warn << ThemeID::night << rgba(0xFF9F0A, 1) << rgba(0xFF9F0A, 0.15);
        QTest::newRow("gold day") << Tone::gold << ThemeID::day << rgba(0x6B4C06, 1)
                                  << rgba(0x6B4C06, 0.13);
        QTest::newRow("be graphite")
            << Tone::be << ThemeID::graphite << rgba(0x8FB4FF, 1) << rgba(0x8FB4FF, 0.15);
        QTest::newRow("info day") << Tone::info << ThemeID::day << rgba(0x06607F, 1)
                                  << rgba(0x06607F, 0.13);
        // Mute breaks the pattern: its tint is not its own colour but the same as muteFill, dark
        // 0x1A1408 on day and white on gold, both at 0.07.
        QTest::newRow("mute day") << Tone::mute << ThemeID::day << rgba(0x4F4838, 1)
                                  << rgba(0x1A1408, 0.07);
        QTest::newRow("mute gold")
            << Tone::mute << ThemeID::gold << rgba(0xAAB4C8, 1) << rgba(0xFFFFFF, 0.07);
        QTest::newRow("primary day")
            << Tone::primary << ThemeID::day << rgba(0x201C14, 1) << rgba(0x201C14, 0.13);
        QTest::newRow("muted gold")
            << Tone::muted << ThemeID::gold << rgba(0x7C88A1, 1) << rgba(0x7C88A1, 0.15);
        QTest::newRow("accent graphite")
            << Tone::accent << ThemeID::graphite << rgba(0xC9CED8, 1) << rgba(0xC9CED8, 0.15);
    }
    // Expected values are literals here. everyToneHasARow compares two ways through the code, so a
    // wrong number in the palette would pass there and fail here.
    void tones() {
        QFETCH(Tone, tone);
        QFETCH(ThemeID, theme);
        QFETCH(QColor, color);
        QFETCH(QColor, tint);
        compareColor(toneColor(tone, theme), color);
        compareColor(toneTint(tone, theme), tint);
    }

    // The guidelines' contrast ratio, either way round, and a ring of two strokes judged by it:
    // a gold ring alone on the gold fill is lost, with a dark stroke beside it it is not.
    void contrast_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white against
        // black gives 1.05 / 0.05 = 21, the highest possible. Equal colours give 1, the lowest.
        QTest::newRow("black on white") << rgba(0x000000, 1) << rgba(0xFFFFFF, 1) << 21.0;
        QTest::newRow("white on black") << rgba(0xFFFFFF, 1) << rgba(0x000000, 1) << 21.0;
        QTest::newRow("same colour") << rgba(0xE2B14A, 1) << rgba(0xE2B14A, 1) << 1.0;
        QTest::newRow("mid grey on white") << rgba(0x777777, 1) << rgba(0xFFFFFF, 1) << 4.48;
        QTest::newRow("gold accent on the gold page")
            << rgba(0xE2B14A, 1) << rgba(0x050D1E, 1) << 9.81;
    }
    // The expected ratios are written to two decimals, hence the tolerance of 0.01. The message
    // prints the ratio actually computed.
    void contrast() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(Palette::contrast(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(Palette::contrast(a, b))));
    }

    void ringStrokes() {
        const QColor accent = Palette::accent(ThemeID::gold);
        // Strokes in the very colour of the fill have no contrast with it or with each other.
        QVERIFY(!Palette::ringStandsOut(accent, accent, accent));
        QVERIFY(Palette::ringStandsOut(Palette::focusRing(ThemeID::gold),
                                       Palette::focusRingInner(ThemeID::gold), accent));
        // Two strokes that do not stand apart are one blurred line, whatever they sit on.
        QVERIFY(!Palette::ringStandsOut(rgba(0xFFFFFF, 1), rgba(0xEEEEEE, 1), rgba(0x000000, 1)));
        // Flattens a transparent colour onto an opaque one: 255 × 0.5 = 127.5 rounds to 128, or
        // 0x80, and the result is opaque.
        compareColor(Palette::over(rgba(0xFFFFFF, 0.5), rgba(0x000000, 1)), rgba(0x808080, 1));
    }
};

// Runs on a QCoreApplication without a window system, which is enough because QColor needs no GUI
// application. The moc include follows since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTheme)
#include "tst_theme.moc"

/*
 * Checks how a raw exit code from a trade becomes the chip shown for it: label, short label, tone,
 * capitals flag, original code, spoken phrase and hint. Codes are first normalized, then info
 * picks a chip from the code alone, while infoWithBE also looks at the trade's net result and
 * signalInfo decides from a signal's status whether a chip is due at all. The tables spell out
 * full Info values, so a change in one field fails the row.
 */
#include "interpret/exittag.h"

#include <QtTest>

using ExitTag::Info;
using ExitTag::Tone;

namespace {

using OptText = std::optional<QString>;

Info chip(const char* label, const char* compact, Tone tone, bool caps, OptText original,
          const char* a11y, OptText hint) {
    // The fields of Info come in another order than the parameters: tone, caps and original sit
    // between the two labels. This call has to follow the order in which Info declares them.
    return Info{QString::fromUtf8(label), tone, caps, original, QString::fromUtf8(compact),
                QString::fromUtf8(a11y),  hint};
}

OptText journal(const QString& code) {
    return QStringLiteral("В журнале бота: ") + code;
}

Trade trade(const char* via, std::optional<double> net = std::nullopt,
            std::optional<double> fees = std::nullopt) {
    Trade t;
    // QString::fromUtf8 turns a null pointer into a null string, which inside an optional would
    // still count as present. The check keeps "no code" apart from "blank code", and both cases
    // have a row below.
    if (via)
        t.via = QString::fromUtf8(via);
    t.net = net;
    t.feesUsd = fees;
    return t;
}

} // namespace

class TestExitTag : public QObject {
    Q_OBJECT
private slots:
    void normalize();
    void info_data();
    void info();
    void infoWithBE_data();
    void infoWithBE();
    void signalInfo();
    void closedPhrase();
};

// Case, surrounding white space and the separators space, hyphen, underscore, slash and backslash
// all disappear, so " sl-be\n" and "SL_BE" meet in SLBE. The plus sign must survive, because it
// tells "Б/У+" from "Б/У".
void TestExitTag::normalize() {
    QCOMPARE(ExitTag::normalize(QStringLiteral(" sl-be\n")), QStringLiteral("SLBE"));
    QCOMPARE(ExitTag::normalize(QStringLiteral("SL_BE")), QStringLiteral("SLBE"));
    QCOMPARE(ExitTag::normalize(QStringLiteral("Б/У+")), QStringLiteral("БУ+"));
    QCOMPARE(ExitTag::normalize(QStringLiteral("a\\b c")), QStringLiteral("ABC"));
}

void TestExitTag::info_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Info>("expected");

    // The expected original is the code exactly as given, so " SL " keeps its blanks there and in
    // the hint even though matching ignores them.
    const auto stop = [](const QString& code) {
        return chip("Стоп", "Стоп", Tone::neg, true, code, "закрыта по стопу", journal(code));
    };
    for (const char* code : {"sl", " SL ", "Stop-Loss", "stop_loss"}) {
        const QString c = QString::fromUtf8(code);
        QTest::newRow(code) << c << stop(c);
    }
    // The original code and the hint are there to show what the label hides. When the code already
    // reads like the label, as here and in the "Оценка" row, both stay empty; "manual" differs
    // from "Вручную" and so keeps them.
    QTest::newRow("russian manual has no original")
        << QStringLiteral("Вручную")
        << chip("Вручную", "Вручную", Tone::mute, true, OptText(), "закрыта вручную", OptText());
    QTest::newRow("english manual")
        << QStringLiteral("manual")
        << chip("Вручную", "Вручную", Tone::mute, true, QStringLiteral("manual"), "закрыта вручную",
                journal(QStringLiteral("manual")));
    const auto signalExit = [](const QString& code) {
        return chip("Выход по сигналу бота", "По сигналу", Tone::mute, false, code,
                    "закрыта по сигналу",
                    QStringLiteral("Бот закрыл сделку сам, обычно из-за смены сигнала."));
    };
    // These codes begin with MANUAL or mean a reversal, yet belong to the bot's own exits. A test
    // for the MANUAL prefix that ran first would wrongly label three of them as closed by hand.
    for (const char* code : {"MANUALEXIT", "MANUALEXIT_2", "MANUAL EXIT", "reversal"})
        QTest::newRow(code) << QString::fromUtf8(code) << signalExit(QString::fromUtf8(code));
    QTest::newRow("flatten") << QStringLiteral("FLATTEN_NOSTOP")
                             << chip("Сведение", "Сведение", Tone::warn, true,
                                     QStringLiteral("FLATTEN_NOSTOP"), "закрыта сведением",
                                     QStringLiteral("Позиция закрыта принудительно (например, "
                                                    "не было рабочего стопа)."));
    QTest::newRow("session") << QStringLiteral("EOD")
                             << chip("Закрытие сессии", "Сессия", Tone::mute, false,
                                     QStringLiteral("EOD"), "закрыта по сессии",
                                     journal(QStringLiteral("EOD")));
    QTest::newRow("target") << QStringLiteral("take-profit")
                            << chip("Цель", "Цель", Tone::pos, true, QStringLiteral("take-profit"),
                                    "закрыта по цели", journal(QStringLiteral("take-profit")));
    QTest::newRow("estimate") << QStringLiteral("Оценка")
                              << chip("Оценка", "Оценка", Tone::mute, true, OptText(),
                                      "закрыта, оценка", OptText());
    // An unrecognized code passes through as its own label and spoken phrase in a neutral tone, so
    // nothing is lost and no hint is made up.
    QTest::newRow("unknown") << QStringLiteral("XYZ")
                             << chip("XYZ", "XYZ", Tone::mute, false, OptText(), "XYZ", OptText());
}

void TestExitTag::info() {
    QFETCH(QString, code);
    QFETCH(Info, expected);
    QCOMPARE(ExitTag::info(code), expected);
}

void TestExitTag::infoWithBE_data() {
    QTest::addColumn<Trade>("trade");
    QTest::addColumn<std::optional<Info>>("expected");

    const QString sl = QStringLiteral("SL");
    QTest::newRow("stop in profit") << trade("SL", 5, 2.5)
                                    << std::optional(chip("Стоп в плюсе", "Стоп +", Tone::pos,
                                                          false, sl, "Стоп в плюсе", journal(sl)));
    // With no fees given, a net of 1.5 already counts as a stop in profit.
    QTest::newRow("stop in profit, default threshold")
        << trade("SL", 1.5)
        << std::optional(
               chip("Стоп в плюсе", "Стоп +", Tone::pos, false, sl, "Стоп в плюсе", journal(sl)));
    QTest::newRow("stop at a loss") << trade("SL", -60)
                                    << std::optional(chip("Стоп", "Стоп", Tone::neg, true, sl,
                                                          "закрыта по стопу", journal(sl)));
    // Without a net result nothing shows that the stop was in profit, so the plain stop chip
    // applies, as it does for a loss.
    QTest::newRow("stop without net") << trade("SL")
                                      << std::optional(chip("Стоп", "Стоп", Tone::neg, true, sl,
                                                            "закрыта по стопу", journal(sl)));
    // A code that itself says break-even outranks the amount: a net of 40 would turn plain SL into
    // "Стоп в плюсе", but not this one.
    QTest::newRow("stop moved to break-even whatever the outcome")
        << trade("sl-be", 40)
        << std::optional(chip("Стоп в Б/У", "Б/У", Tone::be, false, QStringLiteral("sl-be"),
                              "закрыта в безубыток (Б/У)", journal(QStringLiteral("sl-be"))));
    // The lower-case code still counts as equal to the label "Б/У", hence no original and no hint.
    QTest::newRow("russian break-even")
        << trade("б/у", 0.5)
        << std::optional(chip("Б/У", "Б/У", Tone::be, true, OptText(), "закрыта в безубыток (Б/У)",
                              OptText()));
    QTest::newRow("break-even plus")
        << trade("BE+", 12)
        << std::optional(chip("Б/У+", "Б/У+", Tone::be, true, QStringLiteral("BE+"),
                              "закрыта в безубыток (Б/У)", journal(QStringLiteral("BE+"))));
    QTest::newRow("target") << trade("TP", 80)
                            << std::optional(chip("Цель", "Цель", Tone::pos, true,
                                                  QStringLiteral("TP"), "закрыта по цели",
                                                  journal(QStringLiteral("TP"))));
    // A via of nothing but white space is treated as absent, so exitReason supplies the code.
    // Testing only for presence would lose the TP.
    Trade blankVia = trade(" \t ");
    blankVia.exitReason = QStringLiteral("TP");
    QTest::newRow("blank via gives way to the exit reason")
        << blankVia
        << std::optional(chip("Цель", "Цель", Tone::pos, true, QStringLiteral("TP"),
                              "закрыта по цели", journal(QStringLiteral("TP"))));
    // The expected value comes from info itself, so this row states that the two functions agree
    // and that a net of -10 changes nothing for such a code.
    QTest::newRow("other kinds use the code")
        << trade("FLATTEN", -10) << std::optional(ExitTag::info(QStringLiteral("FLATTEN")));
    QTest::newRow("no code") << trade(nullptr, 10) << std::optional<Info>();
}

void TestExitTag::infoWithBE() {
    QFETCH(Trade, trade);
    QFETCH(std::optional<Info>, expected);
    QCOMPARE(ExitTag::infoWithBE(trade), expected);
}

void TestExitTag::signalInfo() {
    const Info open =
        chip("Открыта", "Открыта", Tone::info, true, OptText(), "сделка открыта", OptText());
    QCOMPARE(ExitTag::signalInfo(QStringLiteral(" OPEN\n"), std::nullopt), std::optional(open));
    // A "trade" status needs a trade to describe; without one there is no chip. Given one, the
    // result is whatever infoWithBE returns, and the status matches in either case.
    QCOMPARE(ExitTag::signalInfo(QStringLiteral("trade"), std::nullopt), std::optional<Info>());
    QCOMPARE(ExitTag::signalInfo(QStringLiteral("Trade"), trade("TP", 80)),
             ExitTag::infoWithBE(trade("TP", 80)));
    // The status decides first: a rejected or absent one yields no chip even when a trade with a
    // valid code is passed along.
    QCOMPARE(ExitTag::signalInfo(QStringLiteral("rejected"), trade("TP", 80)),
             std::optional<Info>());
    QCOMPARE(ExitTag::signalInfo(std::nullopt, trade("TP", 80)), std::optional<Info>());
}

// Takes the long and the short label and returns the spoken phrase. "Стоп в плюсе" has no phrase
// of its own and comes back unchanged, which agrees with the a11y text expected for that chip
// above.
void TestExitTag::closedPhrase() {
    QCOMPARE(ExitTag::closedPhrase(QStringLiteral("Закрытие сессии"), QStringLiteral("Сессия")),
             QStringLiteral("закрыта по сессии"));
    QCOMPARE(ExitTag::closedPhrase(QStringLiteral("Стоп в плюсе"), QStringLiteral("Стоп +")),
             QStringLiteral("Стоп в плюсе"));
    QCOMPARE(ExitTag::closedPhrase(QStringLiteral("Открыта"), QStringLiteral("Открыта")),
             QStringLiteral("сделка открыта"));
    QCOMPARE(ExitTag::raw(Tone::warn), QStringLiteral("warn"));
    // Raw tone names are matched with case, unlike exit codes: "be" is a tone and "BE" is not.
    QCOMPARE(ExitTag::toneFromRaw(u"be"), std::optional(Tone::be));
    QCOMPARE(ExitTag::toneFromRaw(u"BE"), std::optional<Tone>());
}

QTEST_APPLESS_MAIN(TestExitTag)
#include "tst_exittag.moc"

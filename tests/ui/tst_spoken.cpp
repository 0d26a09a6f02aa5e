/*
 * Checks the Russian phrases that put amounts, ages, positions and trade charts into words. The
 * pairs of slots feed rows of raw values to one spoken function and compare the whole sentence, so
 * number rounding, word endings and punctuation are pinned together. initTestCase changes the
 * process locale first, and the later slots run under it. The profit and loss wording tested in
 * pnl reappears inside the position and chart sentences, so a change to it shows up in several
 * tests.
 */
#include "ui/spoken.h"

#include <QLocale>
#include <QtTest>

#include <clocale>
#include <limits>

namespace {

using OptDouble = std::optional<double>;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Sets the two values the chart phrase is tested on: net decides whether the trade won or lost,
// and cum is the running total after it.
Insights::DayTrade trade(double net, double cum) {
    Insights::DayTrade t;
    t.trade.net = net;
    t.cum = cum;
    return t;
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template at global
// scope. It lets OptDouble values travel through test data columns.
Q_DECLARE_METATYPE(OptDouble)

class TestSpoken : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the setting holds for the rows below.
    // setlocale affects C formatting, while setDefault affects QLocale objects built without an
    // explicit locale.
    void initTestCase() {
        // A Russian process locale writes "," and groups digits: the phrases must not follow it.
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Russian));
    }

    void dollars_data() {
        QTest::addColumn<double>("amount");
        // Qt Test stores a plain string literal in a row as a QString, so the text columns must be
        // declared as QString.
        QTest::addColumn<QString>("text");
        // The sign is dropped here; spokenPnl turns it into the word for profit or loss.
        QTest::newRow("negative whole") << -7.0 << "7 долларов";
        QTest::newRow("below half a cent") << 0.004 << "0 долларов";
        QTest::newRow("half a cent") << 0.005 << "0,01 доллара";
        QTest::newRow("one decimal") << 1.1 << "1,10 доллара";
        QTest::newRow("half cent up") << 12.345 << "12,35 доллара";
        QTest::newRow("one") << 1.0 << "1 доллар";
        QTest::newRow("few") << 3.0 << "3 доллара";
        // 11 and 112 take the plural form although they end in 1 and 2, whereas 21 and 101 go back
        // to the singular.
        QTest::newRow("teen") << 11.0 << "11 долларов";
        QTest::newRow("twenty-one") << 21.0 << "21 доллар";
        QTest::newRow("hundred and one") << 101.0 << "101 доллар";
        QTest::newRow("hundred and twelve") << 112.0 << "112 долларов";
        QTest::newRow("thousands ungrouped") << 12345.0 << "12345 долларов";
        // Rounding to cents comes before the choice of wording: 299.9 cents become 300, a whole
        // amount, so no decimals are spoken.
        QTest::newRow("cents round to whole") << 2.999 << "3 доллара";
        QTest::newRow("not finite") << inf << "нет данных";
        QTest::newRow("beyond 64 bits") << 1e300 << "нет данных";
    }

    void dollars() {
        QFETCH(double, amount);
        QTEST(spokenDollars(amount), "text");
    }

    void pnl_data() {
        // The cells below are wrapped in OptDouble because a cell's type must match its column; a
        // bare 125 would be stored as an int.
        QTest::addColumn<OptDouble>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << OptDouble() << "нет данных";
        QTest::newRow("infinite") << OptDouble(-inf) << "нет данных";
        QTest::newRow("nan") << OptDouble(notANumber) << "нет данных";
        // Amounts that round to 0 cents become the word for zero, without profit or loss, on both
        // sides of zero.
        QTest::newRow("tiny profit") << OptDouble(0.004) << "ноль";
        QTest::newRow("tiny loss") << OptDouble(-0.004) << "ноль";
        QTest::newRow("loss") << OptDouble(-12.5) << "убыток 12,50 доллара";
        QTest::newRow("profit") << OptDouble(125) << "прибыль 125 долларов";
    }

    void pnl() {
        QFETCH(OptDouble, amount);
        QTEST(spokenPnl(amount), "text");
    }

    void age_data() {
        QTest::addColumn<OptDouble>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << OptDouble() << "возраст неизвестен";
        QTest::newRow("not finite") << OptDouble(notANumber) << "возраст неизвестен";
        QTest::newRow("zero") << OptDouble(0.4) << "0 секунд назад";
        QTest::newRow("one") << OptDouble(1) << "1 секунду назад";
        QTest::newRow("half up") << OptDouble(1.5) << "2 секунды назад";
        QTest::newRow("twenty-two") << OptDouble(22) << "22 секунды назад";
        QTest::newRow("last seconds") << OptDouble(119.4) << "119 секунд назад";
        // Seconds are rounded before the unit is chosen: 119.5 becomes 120 and switches to
        // minutes, while 119.4 stays at 119 seconds.
        QTest::newRow("first minutes") << OptDouble(119.5) << "2 минуты назад";
        // Minutes are cut, not rounded: 179 / 60 = 2.98 gives 2.
        QTest::newRow("minutes round down") << OptDouble(179) << "2 минуты назад";
        QTest::newRow("eleven minutes") << OptDouble(660) << "11 минут назад";
        QTest::newRow("twenty-one minutes") << OptDouble(1260) << "21 минуту назад";
        QTest::newRow("negative") << OptDouble(-2.5) << "-3 секунды назад";
        // A negative age stays in seconds even at -600, although 600 seconds would be spoken as
        // minutes.
        QTest::newRow("far negative") << OptDouble(-600) << "-600 секунд назад";
    }

    void age() {
        QFETCH(OptDouble, seconds);
        QTEST(spokenAge(seconds), "text");
    }

    void position_data() {
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<std::optional<qint64>>("qty");
        QTest::addColumn<OptDouble>("price");
        QTest::addColumn<OptDouble>("unreal");
        QTest::addColumn<QString>("text");
        QTest::newRow("full")
            << true << std::optional<qint64>(2) << OptDouble(2345.6) << OptDouble(125)
            << "Позиция: Лонг, 2 контракта. Нереализованный P&L: прибыль 125 долларов, цена "
               "2345,6.";
        // A missing quantity or price drops out together with its separator, but a missing P&L is
        // still announced as having no data.
        QTest::newRow("bare short")
            << false << std::optional<qint64>() << OptDouble() << OptDouble()
            << "Позиция: Шорт. Нереализованный P&L: нет данных.";
        // Prices get one decimal and keep a trailing zero: 2000.04 is spoken as 2000,0.
        QTest::newRow("one contract")
            << false << std::optional<qint64>(1) << OptDouble(2000.04) << OptDouble(-30)
            << "Позиция: Шорт, 1 контракт. Нереализованный P&L: убыток 30 долларов, цена 2000,0.";
        QTest::newRow("twelve contracts")
            << true << std::optional<qint64>(12) << OptDouble() << OptDouble(0)
            << "Позиция: Лонг, 12 контрактов. Нереализованный P&L: ноль.";
    }

    void position() {
        Calc::Position p;
        QFETCH(bool, isLong);
        QFETCH(std::optional<qint64>, qty);
        QFETCH(OptDouble, price);
        QFETCH(OptDouble, unreal);
        p.isLong = isLong;
        // An absent quantity leaves the default of Calc::Position in place, and the "bare short"
        // row expects that to produce no contract count.
        if (qty)
            p.qty = *qty;
        p.price = price;
        p.unreal = unreal;
        QTEST(spokenPosition(p), "text");
    }

    void tradesChart_data() {
        QTest::addColumn<std::vector<Insights::DayTrade>>("trades");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << std::vector<Insights::DayTrade>{} << "График сделок: сделок нет";
        QTest::newRow("two won, one lost")
            << std::vector{trade(30, 30), trade(-10, 20), trade(25.5, 45.5)}
            << "График сделок дня: 3 сделки, прибыльных 2, убыточных 1. Итог прибыль 45,50 "
               "доллара.";
        QTest::newRow("one lost") << std::vector{trade(-30, -30)}
                                  << "График сделок дня: 1 сделка, прибыльных 0, убыточных 1. "
                                     "Итог убыток 30 долларов.";
        // A scratch within the fee threshold is neither a winner nor a loser.
        QTest::newRow("scratch")
            << std::vector{trade(0.5, 0.5), trade(-0.5, 0.0), trade(10, 10), trade(4, 14),
                           trade(1, 15)}
            << "График сделок дня: 5 сделок, прибыльных 2, убыточных 0. Итог прибыль 15 "
               "долларов.";
        QTest::newRow("flat end") << std::vector{trade(5, 5), trade(-5, 0.001)}
                                  << "График сделок дня: 2 сделки, прибыльных 1, убыточных 1. "
                                     "Итог ноль.";
        // The total is read from the last cum and not added up from the nets: net 5 still counts
        // as a win while the NaN total is spoken as no data.
        QTest::newRow("unreadable end") << std::vector{trade(5, notANumber)}
                                        << "График сделок дня: 1 сделка, прибыльных 1, "
                                           "убыточных 0. Итог нет данных.";
    }

    void tradesChart() {
        QFETCH(std::vector<Insights::DayTrade>, trades);
        QTEST(spokenTradesChart(trades), "text");
    }

    // No dangling separator where a part is missing.
    void figure_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::newRow("label and value") << "Комиссии"
                                         << "4.50 $"
                                         << ""
                                         << "Комиссии: 4.50 $";
        // The third part is trimmed before it follows the comma, so a blank one counts as missing.
        QTest::newRow("with the line below") << "Риск до стопа"
                                             << "120 $"
                                             << " 2 тика "
                                             << "Риск до стопа: 120 $, 2 тика";
        QTest::newRow("blank line below") << "R:R"
                                          << "1:2"
                                          << "  "
                                          << "R:R: 1:2";
        QTest::newRow("no label") << ""
                                  << "—"
                                  << ""
                                  << "—";
    }

    void figure() {
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QString, sub);
        QTEST(spokenFigure(label, value, sub), "text");
    }
};

QTEST_GUILESS_MAIN(TestSpoken)
#include "tst_spoken.moc"

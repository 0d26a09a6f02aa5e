/*
 * Checks what the trades screen shows, from the choice between content and empty states to the
 * summary card, filters, list rows, curve readout and coloured text. The tests build days or
 * single trades from JSON, pass them through Insights and then to the functions of TradesView or
 * to TradeRow::make, and compare the finished strings. Segment and direction are plain integers: 0
 * is everything, 1 winning or long, 2 losing or short. Rows can also be made from the previous
 * day's rows, and one test proves that this reuse equals making them anew.
 */
#include "screens/trades/traderow.h"
#include "screens/trades/tradesview.h"
#include "tradesfixture.h"
#include "ui/exitchip.h"
#include "ui/palette.h"

#include <QtTest>

using namespace TradesFixture;

namespace {
// Amounts use three characters that are hard to tell from plain ones in an editor: the no-break
// space before the currency, the true minus sign, and the narrow no-break space between thousands.
// Naming them here keeps the expected strings readable.
const QString nbsp = QString(QChar(0x00A0));
const QString minus = QString(QChar(0x2212));
const QString thin = QString(QChar(0x202F));

// Drops roles and values and keeps only the text, so wording and colouring can be checked apart.
QString joined(const std::vector<TextRun>& runs) {
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

QString joined(const TextRuns& runs) {
    return joined(runs.runs);
}

// The title begins with the trade's number and a space, as in "#3 · …", so the first word is
// enough to name the row and check the order.
QStringList rowIds(const std::vector<TradeRow>& rows) {
    QStringList titles;
    for (const TradeRow& row : rows)
        titles << row.title.section(u' ', 0, 0);
    return titles;
}
} // namespace

// Qt Test runs a slot once for each row added by the `_data` slot of the same name. The streamed
// values must have exactly the column's type, so whole numbers in double columns are written as
// 60.0.
class TestTradesView : public QObject {
    Q_OBJECT

private slots:
    // The states are tried from the least data to the most: no answer at all, an answer marked
    // empty, an answer whose trades all closed before the trading day, and one with a trade of the
    // day. The third differs from the fourth only in the closing date, so it shows that the day's
    // trades decide and not the length of the list.
    void contentStates_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("emptyTitle");
        QTest::addColumn<QVariant>("emptyText");
        QTest::newRow("no data") << QByteArray() << int(TradesView::Content::placeholder)
                                 << QString() << QString() << QVariant();
        QTest::newRow("empty without reason")
            << QByteArray(R"({"empty": true, "tradingDay": "2024-03-05"})")
            << int(TradesView::Content::noBotData)
            << QStringLiteral("Торговый день 5 марта · все запуски бота")
            << QStringLiteral("Нет данных бота") << QVariant();
        QTest::newRow("empty with reason")
            << QByteArray(R"({"empty": true, "emptyReason": "нет журнала"})")
            << int(TradesView::Content::noBotData)
            << QStringLiteral("Торговый день — · все запуски бота")
            << QStringLiteral("Нет данных бота") << QVariant(QStringLiteral("нет журнала"));
        QTest::newRow("trades before the day")
            << QByteArray(R"({"tradingDay": "2024-03-05", "trades": [
                   {"idx": 1, "net": 5, "closeUtc": "2024-03-04 12:00:00"}]})")
            << int(TradesView::Content::noTrades)
            << QStringLiteral("Торговый день 5 марта · все запуски бота")
            << QStringLiteral("Сделок за день пока нет")
            << QVariant(QStringLiteral("Бот ещё не закрыл ни одной сделки в этот торговый день."));
        QTest::newRow("a trade of the day")
            << QByteArray(R"({"tradingDay": "2024-03-05", "trades": [
                   {"idx": 1, "net": 5, "closeUtc": "2024-03-05 12:00:00"}]})")
            << int(TradesView::Content::trades)
            << QStringLiteral("Торговый день 5 марта · все запуски бота") << QString()
            << QVariant();
    }

    void contentStates() {
        QFETCH(QByteArray, json);
        QFETCH(int, content);
        QFETCH(QString, subtitle);
        QFETCH(QString, emptyTitle);
        QFETCH(QVariant, emptyText);
        // Empty JSON in the table means that no answer has arrived, which is a different state
        // from an answer that says it is empty.
        std::optional<DashboardData> data;
        if (!json.isEmpty())
            data = CoreTest::day(json.constData());
        QCOMPARE(int(TradesView::content(data)), content);
        QCOMPARE(TradesView::subtitle(data).value_or(QString()), subtitle);
        // The subtitle is absent exactly when there is no data. With data but no trading day it is
        // still present, with a dash in place of the date.
        QCOMPARE(TradesView::subtitle(data).has_value(), data.has_value());
        // Rows without an expected title have no empty state to check, so emptyState is called
        // only for the two empty kinds.
        if (!emptyTitle.isEmpty()) {
            const TradesView::EmptyState empty = TradesView::emptyState(data);
            QCOMPARE(empty.title, emptyTitle);
            QCOMPARE(empty.text, emptyText);
            QCOMPARE(empty.icon, content == int(TradesView::Content::noBotData)
                                     ? QStringLiteral("doc.text.magnifyingglass")
                                     : QStringLiteral("list.bullet.rectangle"));
        }
    }

    // Small results are scratches: 0.5 and 2 count as neither win nor loss, while 10 and −40 do
    // count. In the mixed day this gives a win rate of 1 / 2 = 50% and a profit factor of 120 / 40
    // = 3.00, with the 0.5 left out of both. The net and the expectancy do include it: 80.50, and
    // 80.50 / 3 = 26.83.
    void summaryCard_data() {
        QTest::addColumn<QJsonArray>("trades");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("winRate");
        QTest::addColumn<QString>("winsLosses");
        QTest::addColumn<QString>("profitFactor");
        QTest::addColumn<QString>("expectancy");
        QTest::addColumn<QString>("fees");
        QTest::newRow("mixed") << QJsonArray{trade(1, "LONG", 120, 1, {{"feesUsd", 0}}),
                                             trade(2, "SHORT", -40, 2, {{"feesUsd", 0}}),
                                             trade(3, "LONG", 0.5, 3, {{"feesUsd", 0}})}
                               << "+80.50" + nbsp + "$"
                               << "3"
                               << "50%"
                               << "1/1"
                               << "3.00"
                               << "+26.83" + nbsp + "$"
                               << "0.00" + nbsp + "$";
        // Without a loss the profit factor has no divisor and shows a dash. The fees are stated on
        // each trade, so their total is a plain sum: 2 + 2.5 = 4.50.
        QTest::newRow("winners only") << QJsonArray{trade(1, "LONG", 10, 1, {{"feesUsd", 2}}),
                                                    trade(2, "LONG", 20, 2, {{"feesUsd", 2.5}})}
                                      << "+30.00" + nbsp + "$"
                                      << "2"
                                      << "100%"
                                      << "2/0"
                                      << "—"
                                      << "+15.00" + nbsp + "$"
                                      << "4.50" + nbsp + "$";
        // With neither wins nor losses the win rate is a dash and not 0%. Fees never get a plus
        // sign, but a negative total keeps its minus.
        QTest::newRow("scratches only") << QJsonArray{trade(1, "LONG", 0.5, 1, {{"feesUsd", 0}}),
                                                      trade(2, "LONG", 2, 2, {{"feesUsd", -2.5}})}
                                        << "+2.50" + nbsp + "$"
                                        << "2"
                                        << "—"
                                        << "0/0"
                                        << "—"
                                        << "+1.25" + nbsp + "$" << minus + "2.50" + nbsp + "$";
        // With a loss and no win the ratios are defined, so they read 0% and 0.00 instead of a
        // dash. With a single trade the expectancy equals the net.
        QTest::newRow("losing day") << QJsonArray{trade(1, "LONG", -1234.5, 1, {{"feesUsd", 0}})}
                                    << minus + "1" + thin + "234.50" + nbsp + "$"
                                    << "1"
                                    << "0%"
                                    << "0/1"
                                    << "0.00" << minus + "1" + thin + "234.50" + nbsp + "$"
                                    << "0.00" + nbsp + "$";
    }

    void summaryCard() {
        QFETCH(QJsonArray, trades);
        QFETCH(QString, net);
        QFETCH(QString, count);
        QFETCH(QString, winRate);
        QFETCH(QString, winsLosses);
        QFETCH(QString, profitFactor);
        QFETCH(QString, expectancy);
        QFETCH(QString, fees);
        // The moment passed to the summary is noon UTC of the trading day, after the trades, which
        // close shortly after 10:00. No open result is given, so the card must not have the extra
        // line.
        const DashboardData data = day(trades);
        const TradesView::SummaryCard card = TradesView::summaryCard(
            Insights::summary(data, CoreTest::utc(2024, 3, 5, 12, 0)), std::nullopt);
        QCOMPARE(card.headline, QStringLiteral("Итог дня · закрытые, после комиссий"));
        QCOMPARE(card.netText, net);
        QCOMPARE(card.countText, count);
        QCOMPARE(card.winRateText, winRate);
        QCOMPARE(card.winsText + u'/' + card.lossesText, winsLosses);
        QCOMPARE(card.profitFactorText, profitFactor);
        QCOMPARE(card.expectancyText, expectancy);
        QCOMPARE(card.feesText, fees);
        QVERIFY(!card.hasOpenLine);
    }

    // The position's own unrealised result comes first, and the day's figure is used only when the
    // position has none. The steps reuse the same two objects, so their order matters: 7.5 comes
    // from the day, −42.5 then overrides it, and after both are cleared nothing is left to show.
    void openPnl() {
        Insights::Summary day;
        QCOMPARE(TradesView::openPnl(std::nullopt, day), std::nullopt);
        day.openPnl = 7.5;
        // No open position: no line, whatever the day data still say.
        QCOMPARE(TradesView::openPnl(std::nullopt, day), std::nullopt);
        Calc::Position position;
        QCOMPARE(TradesView::openPnl(position, day), std::optional<double>(7.5));
        position.unreal = -42.5;
        QCOMPARE(TradesView::openPnl(position, day), std::optional<double>(-42.5));
        day.openPnl.reset();
        position.unreal.reset();
        QCOMPARE(TradesView::openPnl(position, day), std::nullopt);
    }

    // The shown and the spoken text differ on purpose. The spoken one names profit or loss in
    // words and uses a decimal comma. For 0.003 the line shows +0.00, and speech says zero, so
    // that no gain is announced for an amount that rounds to nothing.
    void openPositionLine_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("loss")
            << -42.5 << "Открытая позиция: " + minus + "42.50" + nbsp + "$ · не входит в итог"
            << QStringLiteral("Открытая позиция: убыток 42,50 доллара, не входит в итог дня");
        QTest::newRow("near zero")
            << 0.003 << "Открытая позиция: +0.00" + nbsp + "$ · не входит в итог"
            << QStringLiteral("Открытая позиция: ноль, не входит в итог дня");
    }

    void openPositionLine() {
        QFETCH(double, x);
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        const std::vector<TextRun> runs = TradesView::openPositionLine(x);
        QCOMPARE(joined(runs), text);
        // The amount is the second run. It carries the unrounded number, from which the pnl role
        // takes its colour, so the value must be x itself and not the printed figure.
        QCOMPARE(runs[1].role, TextRun::Role::pnl);
        QCOMPARE(runs[1].value, QVariant(x));
        QVERIFY(runs[1].bold);
        QCOMPARE(TradesView::openPositionSpoken(x), spoken);
        // The card must contain the same line and phrase as the separate functions; the earlier
        // comparisons then hold for the card too.
        Insights::Summary day;
        day.net = 1;
        const TradesView::SummaryCard card = TradesView::summaryCard(day, x);
        QVERIFY(card.hasOpenLine);
        QCOMPARE(joined(card.openLine), text);
        QCOMPARE(card.openSpoken, spoken);
    }

    // The day has a long at +120, a short at −40 and a long at +0.5, listed with the latest first.
    // The last is a scratch, so it appears under "all" but under neither winning nor losing. That
    // is why the losing longs are empty even though the day has a loss, which belongs to the
    // short. The side counts follow both filters.
    void filters_data() {
        QTest::addColumn<int>("seg");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<QString>("direction");
        QTest::newRow("all") << 0 << 0 << QStringList{"#3", "#2", "#1"}
                             << QStringLiteral("Лонг 2 · Шорт 1")
                             << QStringLiteral("Направление: все");
        QTest::newRow("longs") << 0 << 1 << QStringList{"#3", "#1"}
                               << QStringLiteral("Лонг 2 · Шорт 0")
                               << QStringLiteral("Направление: лонг");
        QTest::newRow("winning longs")
            << 1 << 1 << QStringList{"#1"} << QStringLiteral("Лонг 1 · Шорт 0")
            << QStringLiteral("Направление: лонг");
        QTest::newRow("losing longs")
            << 2 << 1 << QStringList{} << QStringLiteral("Лонг 0 · Шорт 0")
            << QStringLiteral("Направление: лонг");
        QTest::newRow("shorts") << 0 << 2 << QStringList{"#2"} << QStringLiteral("Лонг 0 · Шорт 1")
                                << QStringLiteral("Направление: шорт");
    }

    void filters() {
        QFETCH(int, seg);
        QFETCH(int, dir);
        QFETCH(QStringList, rows);
        QFETCH(QString, sides);
        QFETCH(QString, direction);
        const auto day = abc();
        const TradesView::Filters f =
            TradesView::filters(day, seg, dir, QStringLiteral("2024-03-05"));
        // The segment counts are the whole day's, whatever the direction.
        QStringList counts;
        // Segments are maps inside variants, so their fields are read by key. A misspelt key would
        // give an empty text and fail the comparison.
        for (const QVariant& s : f.segments)
            counts << s.toMap().value("title").toString() + u' ' +
                          s.toMap().value("count").toString();
        QCOMPARE(counts, (QStringList{"Все 3", "Прибыль 1", "Убыток 1"}));
        QCOMPARE(rowIds(TradesView::listRows(day, seg, dir)), rows);
        QCOMPARE(f.sidesText, sides);
        QCOMPARE(f.directionLabel, direction);
        QCOMPARE(f.directionItems, (QStringList{"Все направления", "Только лонг", "Только шорт"}));
        QCOMPARE(f.listEmpty, rows.isEmpty());
        // Only the losing longs reach this branch. The list title keeps its date and count but has
        // no win rate, and the best and worst tiles are disabled because there is no trade they
        // could open.
        if (rows.isEmpty()) {
            QCOMPARE(f.emptyTitle, QStringLiteral("Нет сделок под фильтр"));
            QCOMPARE(f.emptyIcon, QStringLiteral("line.3.horizontal.decrease.circle"));
            QCOMPARE(f.listTitle, QStringLiteral("5 марта · 0 сделок"));
            QCOMPARE(f.listTrailing, QStringLiteral("—"));
            QVERIFY(!f.best.enabled && !f.worst.enabled);
            QCOMPARE(f.best.moneyText, QStringLiteral("—"));
            QCOMPARE(f.best.sub, QStringLiteral("—"));
        }
    }

    void bestAndWorst() {
        // The fixture's day() needs its namespace here, since the variable being declared has the
        // same name and hides it.
        const auto day = Insights::dayTrades(
            TradesFixture::day({trade(1, "LONG", 50, 1, {{"closeTk", "03-05 15:01:00"}}),
                                trade(2, "LONG", -20, 2), trade(3, "SHORT", 50, 3)}));
        // Trades 1 and 3 both made 50, which sets up the tie for the best result. Two wins out of
        // three give 67%, and 50 − 20 + 50 gives the total of 80. Without a trading day the title
        // starts with a dash.
        const TradesView::Filters f = TradesView::filters(day, 0, 0, std::nullopt);
        // Equal best results: the one that closed first.
        QCOMPARE(f.best.sub, QStringLiteral("#1 · 15:01"));
        QCOMPARE(f.best.tradeId, day[0].id());
        QCOMPARE(f.best.moneyText, "+50.00" + nbsp + "$");
        QVERIFY(f.best.enabled);
        // Trade 2 has only a UTC closing time. The tile shows the closeTk time and does not
        // convert another one, so a dash takes its place.
        QCOMPARE(f.worst.sub, QStringLiteral("#2 · —"));
        QCOMPARE(f.worst.tradeId, day[1].id());
        QCOMPARE(f.listTitle, QStringLiteral("— · 3 сделки · 67%"));
        QCOMPARE(f.listTrailing, "+80.00" + nbsp + "$");
        QCOMPARE(f.listValue, QVariant(80.0));
    }

    // The noun follows the last two digits and not just the last: 21 takes the singular, but 11
    // and 111 take the same form as 5.
    void listTitle_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 1 << "13 декабря · 1 сделка";
        QTest::newRow("2") << 2 << "13 декабря · 2 сделки";
        QTest::newRow("5") << 5 << "13 декабря · 5 сделок";
        QTest::newRow("11") << 11 << "13 декабря · 11 сделок";
        QTest::newRow("21") << 21 << "13 декабря · 21 сделка";
        QTest::newRow("22") << 22 << "13 декабря · 22 сделки";
        QTest::newRow("111") << 111 << "13 декабря · 111 сделок";
    }

    void listTitle() {
        QFETCH(int, count);
        QFETCH(QString, title);
        Insights::Summary list;
        list.count = count;
        QCOMPARE(TradesView::listTitle(QStringLiteral("2023-12-13"), list), title);
        // The win rate is optional and was unset in the comparison above. It is appended only when
        // known, so a list without one does not claim 0%.
        list.winRate = 60;
        QCOMPARE(TradesView::listTitle(QStringLiteral("2023-12-13"), list), title + " · 60%");
    }

    // The height is the rows plus half a point between neighbours: 2 * 60 + 0.5 = 120.5 and 7 * 60
    // + 6 * 0.5 = 423. From the eighth trade on the height stays at seven rows and the list
    // scrolls. A row counts as at least 60, so 50 gives the same 120.5.
    void listHeight_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("height");
        QTest::newRow("none") << 0 << 60.0 << 0.0;
        QTest::newRow("one") << 1 << 60.0 << 60.0;
        QTest::newRow("two") << 2 << 60.0 << 120.5;
        QTest::newRow("seven") << 7 << 60.0 << 423.0;
        QTest::newRow("eight scroll") << 8 << 60.0 << 423.0;
        QTest::newRow("large text: taller rows") << 2 << 68.0 << 136.5;
        QTest::newRow("never under 60") << 2 << 50.0 << 120.5;
    }

    void listHeight() {
        QFETCH(int, count);
        QFETCH(double, row);
        QFETCH(double, height);
        QCOMPARE(TradesView::listHeight(count, row), height);
    }

    // The expected height is the two line heights plus 25, but not under 60. 20 + 16 + 25 gives 61
    // and 26 + 21 + 25 gives 72, while 14 + 11 + 25 = 50 is raised to 60.
    void rowHeight_data() {
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("detail");
        QTest::addColumn<double>("height");
        QTest::newRow("small text: the badge and the 60 pt floor") << 14.0 << 11.0 << 60.0;
        QTest::newRow("default text: the lines") << 20.0 << 16.0 << 61.0;
        QTest::newRow("largest text") << 26.0 << 21.0 << 72.0;
    }

    void rowHeight() {
        QFETCH(double, title);
        QFETCH(double, detail);
        QFETCH(double, height);
        QCOMPARE(TradesView::rowHeight(title, detail), height);
    }

    // The title takes both times from the Tk fields, cut to hours and minutes. The last row has a
    // UTC closing time only, so its title shows dashes although the trade is closed. A trade with
    // no closing time counts as open even when it has a result. Prices keep one decimal, and a
    // missing quantity counts as 1.
    void tradeRow_data() {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("r");
        QTest::addColumn<bool>("open");
        const QString detail = "2" + thin + "345.6 → 2" + thin + "351.2 · ";
        QTest::newRow("full") << QJsonObject{{"openTk", "06-14 09:31:05"},
                                             {"closeTk", "06-14 10:05:40"},
                                             {"qty", 2},
                                             {"entry", 2345.6},
                                             {"exit", 2351.2},
                                             {"net", 125},
                                             {"via", "TP"}}
                              << "#1 · 09:31 → 10:05" << detail + "2 контр."
                              << "+125.00" + nbsp + "$" << QString() << false;
        QTest::newRow("no close times") << QJsonObject{{"closeUtc", QJsonValue::Null},
                                                       {"qty", QJsonValue::Null},
                                                       {"entry", QJsonValue::Null},
                                                       {"net", -40.5}}
                                        << "#1 · — → —"
                                        << "— → 2" + thin + "302.0 · 1 контр."
                                        << minus + "40.50" + nbsp + "$" << QString() << true;
        QTest::newRow("close time in UTC only")
            << QJsonObject{{"net", -30}, {"via", "SL"}, {"qty", 3}} << "#1 · — → —"
            << "2" + thin + "301.0 → 2" + thin + "302.0 · 3 контр." << minus + "30.00" + nbsp + "$"
            << QString() << false;
    }

    void tradeRow() {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(QString, result);
        QFETCH(QString, r);
        QFETCH(bool, open);
        // trade() copies a null field as a JSON null. The loop below removes those keys, so the
        // row is tested with fields that are truly absent, including defaults such as `entry`.
        QJsonObject o = trade(1, "LONG", std::nullopt, 1, extra);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            if (it.value().isNull())
                o.remove(it.key());
        const std::optional<Trade> t = Trade::fromJson(o);
        QVERIFY(t);
        Insights::DayTrade dt;
        dt.n = 1;
        dt.trade = *t;
        const TradeRow row = TradeRow::make(dt);
        QCOMPARE(row.title, title);
        QCOMPARE(row.detail, detail);
        QCOMPARE(row.resultText, result);
        QCOMPARE(row.rText, r);
        QCOMPARE(row.tradeId, t->id());
        // The expected chip is made with the table's open flag, while the row has to find out by
        // itself whether the trade is open. Equality shows that both came to the same answer.
        const std::optional<ExitChip> chip = ExitChip::forTrade(*t, open);
        QVERIFY(chip);
        QCOMPARE(row.chip.value<ExitChip>(), *chip);
        if (open)
            QCOMPARE(chip->text(), QStringLiteral("ОТКРЫТА"));
        // Read once, in the order shown: the side, the texts, the chip's phrase, the R value.
        QCOMPARE(row.accessibleName, QStringList({QStringLiteral("LONG"), title,
                                                  chip->accessibilityLabel(), detail, result})
                                         .join(QStringLiteral(", ")));
        // The R value is optional. Without it the text is empty and the accessible name ends with
        // the result; with it the value is added at the end, so no empty item is ever read out.
        dt.r = 1.25;
        QCOMPARE(TradeRow::make(dt).rText, QStringLiteral("+1.25 R"));
        QVERIFY(TradeRow::make(dt).accessibleName.endsWith(QStringLiteral(", +1.25 R")));
        // The direction is spoken in capitals even if the data hold it in lower case.
        dt.trade.dir = QStringLiteral("short");
        QVERIFY(TradeRow::make(dt).accessibleName.startsWith(QStringLiteral("SHORT, ")));
    }

    // A new answer formats only the trades it changed; every other row is the one made before,
    // and the rows always equal those made from scratch.
    void dayRowsKeepUnchangedTrades_data() {
        // `kept` lists the positions in the new day whose row must be the earlier one. A row may
        // be kept only if the trade, its number and its running sum are all unchanged. Changing
        // the second result from −40 to −42 therefore also renews the third row, although that
        // trade itself is the same.
        QTest::addColumn<QJsonArray>("before");
        QTest::addColumn<QJsonArray>("after");
        QTest::addColumn<QList<int>>("kept");
        const QJsonObject a = trade(1, "LONG", 120, 1);
        const QJsonObject b = trade(2, "SHORT", -40, 2);
        const QJsonObject c = trade(3, "LONG", 0.5, 3);
        const QJsonObject d = trade(4, "SHORT", 12, 4);
        const QJsonObject bMoved = trade(2, "SHORT", -42, 2);
        QTest::newRow("first answer") << QJsonArray{} << QJsonArray{a, b, c} << QList<int>{};
        QTest::newRow("same day") << QJsonArray{a, b, c} << QJsonArray{a, b, c}
                                  << QList<int>{0, 1, 2};
        QTest::newRow("one trade closes")
            << QJsonArray{a, b, c} << QJsonArray{a, b, c, d} << QList<int>{0, 1, 2};
        // The running sum of every later trade moves with it.
        QTest::newRow("a result corrected")
            << QJsonArray{a, b, c} << QJsonArray{a, bMoved, c} << QList<int>{0};
        // Later trades are renumbered and their running sums move: all of them are new rows.
        QTest::newRow("an earlier trade arrives late")
            << QJsonArray{b, c} << QJsonArray{a, b, c} << QList<int>{};
        QTest::newRow("the last trade leaves")
            << QJsonArray{a, b, c} << QJsonArray{a, b} << QList<int>{0, 1};
        QTest::newRow("every trade leaves") << QJsonArray{a, b} << QJsonArray{} << QList<int>{};
    }

    void dayRowsKeepUnchangedTrades() {
        QFETCH(QJsonArray, before);
        QFETCH(QJsonArray, after);
        QFETCH(QList<int>, kept);
        const auto previous = Insights::dayTrades(day(before));
        const auto next = Insights::dayTrades(day(after));
        // Marked so that a kept row shows where it came from.
        std::vector<TradeRow> previousRows = TradesView::dayRows(previous);
        for (TradeRow& row : previousRows)
            row.accessibleName += QStringLiteral(" (before)");
        const std::vector<TradeRow> rows = TradesView::dayRows(next, previous, previousRows);
        const std::vector<TradeRow> fresh = TradesView::dayRows(next);
        QCOMPARE(rows.size(), next.size());
        QList<int> reused;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A kept row still carries the mark in its accessible name, so it cannot equal a fresh
            // row as a whole; its title and result are compared instead. Rows without the mark
            // must match completely.
            if (rows[i].accessibleName.endsWith(QStringLiteral(" (before)"))) {
                reused << int(i);
                QCOMPARE(rows[i].title, fresh[i].title);
                QCOMPARE(rows[i].resultText, fresh[i].resultText);
            } else {
                QCOMPARE(rows[i], fresh[i]);
            }
        }
        QCOMPARE(reused, kept);
        // The list picks its rows from the day's rows as it would from the trades.
        for (int seg : {0, 1, 2})
            for (int dir : {0, 1, 2})
                QCOMPARE(TradesView::listRows(next, fresh, seg, dir),
                         TradesView::listRows(next, seg, dir));
    }

    // The rest of the trade stays at its defaults, so this also shows that a row can be made from
    // a trade with almost no fields. A missing tag becomes an empty text.
    void rowInstrumentTag() {
        Insights::DayTrade dt;
        dt.trade.instTag = QStringLiteral("MGC");
        QCOMPARE(TradeRow::make(dt).instTag, QStringLiteral("MGC"));
        dt.trade.instTag.reset();
        QCOMPARE(TradeRow::make(dt).instTag, QString());
    }

    // At rest the readout describes the last trade and says so; while scrubbing it names only the
    // trade under the finger. Both lines come from the same trade, with its own result and the
    // running sum after it. A missing time becomes a dash, while a missing direction leaves
    // nothing before the separator. No-break spaces tie each time to its zone.
    void readouts_data() {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("scrubbing");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("last trade")
            << QJsonObject{{"closeTk", "2024-03-05 16:40:12"}, {"closeEt", "2024-03-05 06:40:12"}}
            << false
            << "Последняя · сделка 7 ·" + nbsp + "16:40" + nbsp + "Ташкент ·" + nbsp + "06:40" +
                   nbsp + "ET"
            << "LONG · P&L −40.00" + nbsp + "$ · накопительно +80.50" + nbsp + "$";
        QTest::newRow("scrubbed, no times, no direction")
            << QJsonObject{{"dir", QJsonValue::Null}} << true
            << "Сделка 7 ·" + nbsp + "—" + nbsp + "Ташкент ·" + nbsp + "—" + nbsp + "ET"
            << " · P&L −40.00" + nbsp + "$ · накопительно +80.50" + nbsp + "$";
    }

    void readouts() {
        QFETCH(QJsonObject, extra);
        QFETCH(bool, scrubbing);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // As in tradeRow, null marks a field to be taken out. It is the only way the table can
        // remove the direction that trade() sets.
        QJsonObject o = trade(7, "LONG", -40, 1, extra);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            if (it.value().isNull())
                o.remove(it.key());
        Insights::DayTrade dt;
        dt.n = 7;
        dt.cum = 80.5;
        dt.trade = *Trade::fromJson(o);
        const TradesView::CurveReadout readout = TradesView::curveReadout(dt, scrubbing);
        QVERIFY(readout.shown);
        QCOMPARE(joined(readout.first), first);
        QCOMPARE(joined(readout.second), second.replace(QStringLiteral("−"), minus));
        // Without a trade there is nothing to describe, and the readout reports itself as not
        // shown.
        QVERIFY(!TradesView::curveReadout(std::nullopt, false).shown);
    }

    // The switch to thousands looks at the value before rounding: 999.6 is below 1000, so it is
    // printed as +1000 and not as +1.0k. From there on one decimal is kept, so −1260 becomes
    // −1.3k. The sign is always written.
    void compactMoney_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 2500.0 << "+2.5k";
        QTest::newRow("negative") << -340.0 << minus + "340";
        QTest::newRow("below the threshold") << 999.6 << "+1000";
        QTest::newRow("negative thousands") << -1260.0 << minus + "1.3k";
    }

    void compactMoney() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TradesView::compactMoney(value), text);
    }

    // The runs' styled text: each run in its role's colour of the given theme, bold where
    // asked, and a dashboard text that looks like markup shown as written.
    void runsMarkup_data() {
        // Each theme gets a gain, a loss and a missing value, since only the pnl run changes its
        // colour with the value. Without a value it uses the primary text colour and not that of a
        // gain or a loss.
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pnlInk");
        const auto hex = [](const QColor& c) { return c.name(); };
        for (ThemeID theme : allThemeIDs) {
            const QByteArray name = raw(theme).toUtf8();
            QTest::newRow(name + " gain")
                << theme << QVariant(12.5) << hex(Palette::positive(theme));
            QTest::newRow(name + " loss")
                << theme << QVariant(-3.0) << hex(Palette::negative(theme));
            QTest::newRow(name + " missing")
                << theme << QVariant() << hex(Palette::textPrimary(theme));
        }
    }

    void runsMarkup() {
        QFETCH(ThemeID, theme);
        QFETCH(QVariant, value);
        QFETCH(QString, pnlInk);
        // One run for each role. The first holds markup characters that must come out escaped, or
        // the text would be taken for tags. It is bold like the last one, which shows that bold is
        // independent of the role.
        const std::vector<TextRun> runs{
            {QStringLiteral("Сделка <1> & "), TextRun::Role::primary, {}, true},
            {QStringLiteral("итог "), TextRun::Role::secondary, {}, false},
            {QStringLiteral("· "), TextRun::Role::muted, {}, false},
            {QStringLiteral("+12"), TextRun::Role::pnl, value, true}};
        const QString expected = "<font color=\"" + Palette::textPrimary(theme).name() +
                                 "\"><b>Сделка &lt;1&gt; &amp; </b></font><font color=\"" +
                                 Palette::textSecondary(theme).name() +
                                 "\">итог </font><font color=\"" + Palette::muted(theme).name() +
                                 "\">· </font><font color=\"" + pnlInk + "\"><b>+12</b></font>";
        QCOMPARE(TradesView::runsMarkup(runs, theme), expected);
        // QML names the theme by its raw value.
        QCOMPARE(TextRuns{runs}.markup(raw(theme)), expected);
        // No runs give an empty string, without any leftover tags.
        QVERIFY(TradesView::runsMarkup({}, theme).isEmpty());
    }
};

// QColor works without a GUI application, so even the colour checks run under the plain core
// application started here.
QTEST_GUILESS_MAIN(TestTradesView)
#include "tst_tradesview.moc"

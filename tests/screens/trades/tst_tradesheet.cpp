/*
 * Checks the texts and values of the sheet that shows one trade. The tests build a day whose
 * fourth trade carries the fields under test, take that trade's id from Insights::dayTrades, and
 * pass the id with the data to TradeSheet::lookup or TradeSheet::view. The id is the only link
 * between an open sheet and newer data, so several cases look up an id in data other than that it
 * came from. Smaller tests call the subtitle and opening time formatters directly.
 */
#include "tradesfixture.h"
#include "ui/exitchip.h"
#include "ui/tradesheet.h"

#include <QtTest>

using namespace TradesFixture;

namespace {
// The sheet joins amounts and times with no-break spaces, which look like plain ones in the source
// but compare as different.
const QString nbsp = QString(QChar(0x00A0));

QStringList rowTexts(const TradeSheet::View& view) {
    QStringList out;
    for (const QVariant& row : view.rows) {
        const auto r = row.value<TradeSheet::Row>();
        out << r.k + ": " + r.v;
    }
    return out;
}

// An index past the end gives a default Row, so a missing row shows up as a failed comparison and
// not as a crash.
TradeSheet::Row row(const TradeSheet::View& view, int i) {
    return view.rows.value(i).value<TradeSheet::Row>();
}

// Four trades of the day and one of the day before, the fourth with the given fields.
DashboardData dayWithFourth(const QJsonObject& fourth) {
    // The given fields are inserted last and replace the defaults, so a "net" in them wins over
    // 125. With the defaults the day's running total ends at 10 + 20 − 5 + 125 = 150. The trade of
    // 4 March is last in the list but is not among the day trades, so index 3 is always the fourth
    // trade.
    return day({trade(1, "LONG", 10, 1), trade(2, "LONG", 20, 2), trade(3, "SHORT", -5, 3),
                trade(4, "LONG", 125, 4, fourth),
                QJsonObject{
                    {"idx", 9}, {"dir", "LONG"}, {"net", 3}, {"closeUtc", "2024-03-04 12:00:00"}}});
}
} // namespace

class TestTradeSheet : public QObject {
    Q_OBJECT

private slots:
    // The number in the title is the trade's place in the day. A trade outside the day is still
    // found, but its R row is empty and its running total is a dash.
    void lookup() {
        const DashboardData data = dayWithFourth({});
        const auto day = Insights::dayTrades(data);
        const QString fourth = day[3].id();
        TradeSheet::Lookup found = TradeSheet::lookup(data, fourth);
        QCOMPARE(found.title, QStringLiteral("Сделка #4"));
        QVERIFY(found.dayTrade);
        QCOMPARE(found.dayTrade->n, 4);

        // A trade of the answer outside the trading day: no number, no R, no running total.
        const QString before = data.trades->back().id();
        found = TradeSheet::lookup(data, before);
        QCOMPARE(found.title, QStringLiteral("Сделка"));
        QVERIFY(found.trade && !found.dayTrade);
        const TradeSheet::View view = TradeSheet::view(data, before);
        QVERIFY(view.found);
        QCOMPARE(row(view, 4).v, QString());
        QCOMPARE(row(view, 5).v, QStringLiteral("—"));

        // An unknown id and absent data must end in the same "not found" view, because the sheet
        // can stay open while its trade disappears.
        for (const TradeSheet::View& gone :
             {TradeSheet::view(data, QStringLiteral("7|x|LONG|1.0|2.0")),
              TradeSheet::view(std::nullopt, fourth)}) {
            QVERIFY(!gone.found);
            QCOMPARE(gone.title, QStringLiteral("Сделка"));
            QCOMPARE(gone.notFoundTitle, QStringLiteral("Сделка не найдена"));
            QCOMPARE(gone.notFoundText, QStringLiteral("Её уже нет в текущих данных дашборда."));
            QCOMPARE(gone.notFoundIcon, QStringLiteral("questionmark.circle"));
        }
    }

    // The id depends on the net, so a corrected result no longer matches it exactly. The lookup
    // then accepts a trade that agrees in everything but the net: the id made with 125 finds the
    // trade now at 121.50.
    void correctedNetKeepsTheSheet() {
        const QString opened = Insights::dayTrades(dayWithFourth({}))[3].id();
        // The bot corrected the result from the account while the sheet was open.
        const DashboardData corrected = dayWithFourth({{"net", 121.5}, {"corrected", true}});
        const TradeSheet::View view = TradeSheet::view(corrected, opened);
        QVERIFY(view.found);
        QCOMPARE(view.title, QStringLiteral("Сделка #4"));
        QCOMPARE(view.resultText, "+121.50" + nbsp + "$");
        QCOMPARE(view.bannerTitle, QStringLiteral("Результат исправлен по счёту"));

        // An exact identity wins over an earlier trade that differs only in its net.
        const DashboardData twins = day({trade(4, "LONG", 99, 4), trade(4, "LONG", 125, 4)});
        const QString second = Insights::dayTrades(twins)[1].id();
        QCOMPARE(TradeSheet::lookup(twins, second).dayTrade->n, 2);

        // A trade really gone (another close time) is not found.
        const DashboardData moved = dayWithFourth({{"closeUtc", "2024-03-05 11:59:00"}});
        QVERIFY(!TradeSheet::view(moved, opened).found);
    }

    // Russian picks the noun by the last digits: 1 and 21 take one form, 2 to 4 and 22 another,
    // and 5 as well as 11 to 14 a third. A missing quantity counts as one contract, and a missing
    // direction becomes a dash.
    void subtitle_data() {
        QTest::addColumn<QJsonValue>("dir");
        QTest::addColumn<QJsonValue>("qty");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << QJsonValue("LONG") << QJsonValue(1) << "LONG · 1 контракт";
        QTest::newRow("3") << QJsonValue("LONG") << QJsonValue(3) << "LONG · 3 контракта";
        QTest::newRow("5") << QJsonValue("LONG") << QJsonValue(5) << "LONG · 5 контрактов";
        QTest::newRow("11") << QJsonValue("LONG") << QJsonValue(11) << "LONG · 11 контрактов";
        QTest::newRow("12") << QJsonValue("LONG") << QJsonValue(12) << "LONG · 12 контрактов";
        QTest::newRow("14") << QJsonValue("LONG") << QJsonValue(14) << "LONG · 14 контрактов";
        QTest::newRow("21") << QJsonValue("LONG") << QJsonValue(21) << "LONG · 21 контракт";
        QTest::newRow("22") << QJsonValue("LONG") << QJsonValue(22) << "LONG · 22 контракта";
        QTest::newRow("no qty") << QJsonValue("LONG") << QJsonValue() << "LONG · 1 контракт";
        QTest::newRow("no dir") << QJsonValue() << QJsonValue() << "— · 1 контракт";
    }

    void subtitle() {
        QFETCH(QJsonValue, dir);
        QFETCH(QJsonValue, qty);
        QFETCH(QString, text);
        // A default QJsonValue is null and not undefined, so the rows without a quantity or
        // direction insert an explicit JSON null. Decoding has to treat that like an absent key.
        QJsonObject o;
        if (!dir.isUndefined())
            o.insert("dir", dir);
        if (!qty.isUndefined())
            o.insert("qty", qty);
        QCOMPARE(TradeSheet::subtitle(*Trade::fromJson(o)), text);
    }

    // The input is month-day and a clock time. The date is written out only when the month exists
    // and the text has seconds; otherwise only the time remains.
    void openTime_data() {
        QTest::addColumn<QString>("openTk");
        QTest::addColumn<QString>("text");
        QTest::newRow("month and day") << "06-14 09:31:05"
                                       << "14 июня, 09:31:05";
        QTest::newRow("day without zero") << "12-05 23:01:00"
                                          << "5 декабря, 23:01:00";
        QTest::newRow("no month 13") << "13-14 09:31:05"
                                     << "09:31:05";
        QTest::newRow("13 characters") << "06-14 09:31"
                                       << "09:31";
        QTest::newRow("missing") << QString() << "—";
    }

    void openTime() {
        QFETCH(QString, openTk);
        QFETCH(QString, text);
        // A null QString in the table stands for a missing value. isNull() is used because an
        // empty but present text would be a different input.
        QCOMPARE(TradeSheet::openTimeText(openTk.isNull() ? std::nullopt
                                                          : std::optional<QString>(openTk)),
                 text);
    }

    // The rows have a fixed order, which the other tests rely on when they pick one by index. The
    // opening lies in June, after the closing in March, so the duration is a dash and not a
    // negative time. The missing closeEt leaves a dash before "ET", and the gross is 125 + 4.20 =
    // 129.20.
    void rows() {
        const DashboardData data = dayWithFourth({{"openTk", "06-14 09:31:05"},
                                                  {"openEt", "06-14 00:31:05"},
                                                  {"closeTk", "06-14 10:05:40"},
                                                  {"openUtc", "2024-06-14 04:31:05"},
                                                  {"closeUtc", "2024-03-05 10:04:00"},
                                                  {"feesUsd", 4.2},
                                                  {"gross", 129.2}});
        const QString id = Insights::dayTrades(data)[3].id();
        const TradeSheet::View view = TradeSheet::view(data, id);
        QCOMPARE(rowTexts(view),
                 (QStringList{"Открыта: 14" + nbsp + "июня," + nbsp + "09:31:05" + nbsp +
                                  "· 00:31" + nbsp + "ET",
                              "Закрыта: 10:05:40" + nbsp + "· —" + nbsp + "ET", "Длительность: —",
                              "Брутто · комиссия: +129.20" + nbsp + "$ · 4.20" + nbsp + "$",
                              "Результат в R: ", "Накопительно за день: +150.00" + nbsp + "$"}));
        // Only signed results carry the pnl flag; `value` keeps the number behind the formatted
        // text.
        QVERIFY(row(view, 4).pnl && row(view, 5).pnl && !row(view, 0).pnl);
        QCOMPARE(row(view, 5).value, QVariant(150.0));
        QCOMPARE(view.subtitle, QStringLiteral("LONG · 1 контракт"));
        QCOMPARE(view.resultText, "+125.00" + nbsp + "$");
        QCOMPARE(view.bar.entry, std::optional<double>(2304.0));
        QVERIFY(!view.bar.sl);
    }

    // From 09:29:25 to 10:04:00 is 34 min 35 s, and both the spaced and the ISO form of the time
    // are read. An unreadable opening costs only the duration; the money still appears, and a fee
    // of 0 is a known fee.
    void durationAndMoney_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("grossAndFees");
        QTest::newRow("gross from fees")
            << QJsonObject{{"openUtc", "2024-03-05 09:29:25"}, {"feesUsd", 4.2}} << "34 мин 35 с"
            << "+129.20" + nbsp + "$ · 4.20" + nbsp + "$";
        // entry 2304, exit 2305, one contract at 100 $ a point: 100 − 125 = −25 implied.
        QTest::newRow("fees implied by the prices")
            << QJsonObject{{"openUtc", "2024-03-05T09:29:25Z"}} << "34 мин 35 с"
            << "+100.00" + nbsp + "$ · −25.00" + nbsp + "$";
        QTest::newRow("unreadable open") << QJsonObject{{"openUtc", "soon"}, {"feesUsd", 0}} << "—"
                                         << "+125.00" + nbsp + "$ · 0.00" + nbsp + "$";
    }

    void durationAndMoney() {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, duration);
        QFETCH(QString, grossAndFees);
        // The fourth trade closes at 10:04:00 UTC.
        const DashboardData data = dayWithFourth(fields);
        const TradeSheet::View view = TradeSheet::view(data, Insights::dayTrades(data)[3].id());
        QCOMPARE(row(view, 2).v, duration);
        QCOMPARE(row(view, 3).v, QString(grossAndFees).replace(u'−', QChar(0x2212)));
    }

    // An estimated result takes precedence over a corrected one, and a note supplies the title
    // only when neither flag is set. The note's text is masked, so 12345678 keeps just its last
    // four digits. A false flag with an empty note gives no banner.
    void banner_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVariant>("text");
        QTest::newRow("estimated before corrected")
            << QJsonObject{{"est", true}, {"corrected", true}, {"note", "счёт 12345678"}}
            << "Результат оценочный" << QVariant(QStringLiteral("счёт ••5678"));
        QTest::newRow("corrected")
            << QJsonObject{{"corrected", true}} << "Результат исправлен по счёту" << QVariant();
        QTest::newRow("note alone")
            << QJsonObject{{"note", "x"}} << "Примечание" << QVariant(QStringLiteral("x"));
        QTest::newRow("nothing") << QJsonObject{{"est", false}, {"note", ""}} << QString()
                                 << QVariant();
    }

    void banner() {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, title);
        QFETCH(QVariant, text);
        const DashboardData data = dayWithFourth(fields);
        const TradeSheet::View view = TradeSheet::view(data, Insights::dayTrades(data)[3].id());
        QCOMPARE(view.hasBanner, !title.isEmpty());
        QCOMPARE(view.bannerTitle, title);
        QCOMPARE(view.bannerText, text);
        // The icon is the same in each row, even when there is no banner to show it.
        QCOMPARE(view.bannerIcon, QStringLiteral("info.circle"));
    }

    // Masking replaces long digit runs by their last four digits, but the price 2345.6 has to stay
    // readable. The file path in the exit text is reduced to an ellipsis.
    void botTexts() {
        DashboardData data =
            dayWithFourth({{"reason", "level 2345.6 account 1234567890"},
                           {"exitReason", "SL hit, acct 9876543210 C:\\bot\\x.csv"},
                           {"tag", "fallback"},
                           {"via", "TP"}});
        TradeSheet::View view = TradeSheet::view(data, Insights::dayTrades(data)[3].id());
        QCOMPARE(view.reasonTitle, QStringLiteral("Почему бот вошёл"));
        QCOMPARE(view.reasonText, QStringLiteral("level 2345.6 account ••7890"));
        // The exit text is redacted like the other bot texts.
        QCOMPARE(view.exitTitle, QStringLiteral("Выход"));
        QCOMPARE(view.exitKind, QStringLiteral("trade"));
        QCOMPARE(view.exitText, QStringLiteral("SL hit, acct ••3210 …"));
        QCOMPARE(view.source, QStringLiteral("Тренд (запасной)"));
        QVERIFY(view.chip.canConvert<ExitChip>());
        QVERIFY(!view.chip.value<ExitChip>().compact);

        // An empty reason counts as none. Without `via` the chip is not an ExitChip at all, so a
        // reader of the view must test it before use.
        data = dayWithFourth({{"reason", ""}});
        view = TradeSheet::view(data, Insights::dayTrades(data)[3].id());
        QCOMPARE(view.reasonText, QString());
        QCOMPARE(view.exitText, QString());
        QCOMPARE(view.source, QString());
        QVERIFY(!view.chip.canConvert<ExitChip>());
    }
};

// No GUI application is started, so the view has to be computable without fonts or a screen.
QTEST_GUILESS_MAIN(TestTradeSheet)
#include "tst_tradesheet.moc"

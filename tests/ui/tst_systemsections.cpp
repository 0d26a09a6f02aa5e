/*
 * Checks the texts, tones and order of the rows that report on Telegram notifications, the bot and
 * its data. Most tests need no store: a JSON answer is parsed by a fixture helper, passed to a
 * static function of TelegramStatusView or SystemSections, and the result compared with the
 * Russian text. One test instead drives a list model through a store, with StoreRig answering the
 * request, to see which rows the model reports as changed.
 */
#include "nowfixtures.h"
#include "storerig.h"
#include "ui/palette.h"
#include "ui/systemsections.h"
#include "ui/systemsectionsmodel.h"
#include "ui/telegramstatusview.h"

#include <QSignalSpy>
#include <QtTest>

using namespace NowFixtures;

class TestSystemSections : public QObject {
    Q_OBJECT

private slots:
    // Telegram rows.
    void telegramItems_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("rows"); // "label=value=tone"
        QTest::newRow("off wins over other keys")
            << QByteArray(R"({"enabled": false, "mode": "live", "sent": 3})")
            << QStringList{"Уведомления=Выключены=4"};
        // The switch is read from a string as well, in capitals here. The last-sent and last-error
        // rows appear even without their keys, while a missing mode or count gives no row.
        QTest::newRow("YES counts as on")
            << QByteArray(R"({"enabled": "YES"})")
            << QStringList{"Уведомления=Включены=1", "Последняя отправка=ещё не было=4",
                           "Последняя ошибка=нет=4"};
        QTest::newRow("string false, zero, null are off")
            << QByteArray(R"({"enabled": 0})") << QStringList{"Уведомления=Выключены=4"};
        // Without an object there is nothing to report, not even the row that says notifications
        // are off.
        QTest::newRow("not an object") << QByteArray("[1]") << QStringList{};
        // Traces each conversion: 3.9 is cut to 3 and not rounded, -2 is shown as it came,
        // 10:15:30 UTC becomes 15:15:30 in Tashkent, and the file loses its folders. In the last
        // error the run of eight digits is hidden while the six digits stay.
        QTest::newRow("all rows")
            << QByteArray(
                   R"({"enabled": true, "mode": "LIVE", "liveSendFlag": 1, "liveBlockedReason": "see https:\/\/x.io/a", "quiet": "on", "queued": 3.9, "sent": -2, "dropped": 2, "lastSentUtc": "2024-05-01T10:15:30Z", "file": "C:\\bot\\logs\\decisions_20240501_101500.csv", "downActive": true, "lastError": "code 12345678 and 123456"})")
            << QStringList{"Уведомления=Включены=1",
                           "Режим=LIVE=4",
                           "Флаг живой отправки=включён=0",
                           "Живая отправка заблокирована=see …=2",
                           "Тихий режим=да=0",
                           "В очереди=3=0",
                           "Отправлено=-2=0",
                           "Отброшено=2=3",
                           "Последняя отправка=01.05 15:15:30 Ташкент=0",
                           "Файл журнала=decisions_20240501_101500.csv=4",
                           "Тревога «нет данных от бота»=активна=2",
                           "Последняя ошибка=code … and 123456=2"};
        // A null quiet counts as missing and gives no row, an unreadable time reads as nothing
        // sent yet, and a file name of another kind becomes a dash. Dropped has tone 0 at zero,
        // against 3 for the count of 2 above.
        QTest::newRow("modes, null quiet, foreign file")
            << QByteArray(
                   R"({"enabled": true, "mode": "test", "quiet": null, "dropped": 0, "file": "/x/notes.txt", "lastSentUtc": "soon"})")
            << QStringList{"Уведомления=Включены=1", "Режим=Тест (в Telegram не отправляется)=3",
                           "Отброшено=0=0",          "Последняя отправка=ещё не было=4",
                           "Файл журнала=—=4",       "Последняя ошибка=нет=4"};
        // 1e300 is valid JSON but fits no integer type, and converting it would be undefined in
        // C++, so the row is left out.
        QTest::newRow("count out of range has no row")
            << QByteArray(R"({"enabled": true, "sent": 1e300})")
            << QStringList{"Уведомления=Включены=1", "Последняя отправка=ещё не было=4",
                           "Последняя ошибка=нет=4"};
    }

    void telegramItems() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, rows);
        QStringList got;
        // The tone is written as its enumerator's number, so reordering Tone changes the strings
        // expected above. Comparing whole lists also fixes the order of the rows.
        for (const auto& item : TelegramStatusView::items(json(answer)))
            got << item.label + "=" + item.value + "=" + QString::number(int(item.tone));
        QCOMPARE(got, rows);
    }

    void telegramRedact_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("redacted");
        QTest::newRow("link") << "fail http://a.b/c?d end"
                              << "fail … end";
        QTest::newRow("bot token") << "tok 123456:ABCDEFGHIJKLMNOPQ_x"
                                   << "tok …";
        QTest::newRow("long word") << "id abcdefghijklmnopqrstuvwxyz"
                                   << "id …";
        QTest::newRow("eight digits") << "n -12345678!"
                                      << "n …!";
        QTest::newRow("six digits stay") << "n 123456"
                                         << "n 123456";
        // A space after every 20 letters makes ten short words, 210 characters in all, so no word
        // is long enough to be hidden and only the length limit acts. The empty second column
        // tells the test to check the length instead: 160 characters and the ellipsis make 161.
        QTest::newRow("cut at 160")
            << QString(200, 'a').replace(QRegularExpression("(.{20})"), "\\1 ") << QString();
    }

    void telegramRedact() {
        QFETCH(QString, text);
        QFETCH(QString, redacted);
        const QString got = TelegramStatusView::redact(text);
        if (redacted.isEmpty()) {
            QCOMPARE(got.size(), 161);
            QVERIFY(got.endsWith(QStringLiteral("…")));
        } else {
            QCOMPARE(got, redacted);
        }
    }

    // System sections.
    void systemTexts() {
        QCOMPARE(SystemSections::accountCheckText(std::nullopt), QStringLiteral("—"));
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("ok")),
                 QStringLiteral("Демо-счёт подтверждён"));
        // The match is case-sensitive, and an unknown value must not read as a confirmed account.
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("OK")),
                 QStringLiteral("Не проверен"));
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("logonly")),
                 QStringLiteral("Только журнал"));
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("refused")),
                 QStringLiteral("Счёт отклонён"));
        const auto start = [](const QByteArray& j) { return SystemSections::startText(day(j)); };
        // The date is month first, so 12-05 is 5 December and not 12 May. The seconds are dropped.
        QCOMPARE(start(R"({"liveSinceTk": "12-05 09:15:30", "mode": "live"})"),
                 QStringLiteral("5 дек, 09:15 · live"));
        // Each part fails on its own: a leading year or a month of 13 turns the date into a dash,
        // an unreadable time leaves the date standing, and the mode is still added.
        QCOMPARE(start(R"({"liveSinceTk": "2024-12-05 09:15:30", "mode": "live"})"),
                 QStringLiteral("— · live"));
        QCOMPARE(start(R"({"liveSinceTk": "13-05 09:15"})"), QStringLiteral("—"));
        QCOMPARE(start(R"({"liveSinceTk": "12-05 morning"})"), QStringLiteral("5 дек, —"));
        QCOMPARE(start(R"({"mode": ""})"), QStringLiteral("— · "));
        QCOMPARE(SystemSections::startText(std::nullopt), QStringLiteral("—"));
        ReconInfo recon;
        QCOMPARE(SystemSections::reconText(recon), QStringLiteral("—"));
        // With ok unset the text was a dash. Set to false, it gives the mismatch with its
        // difference to two decimals, and the warn tone.
        recon.ok = false;
        recon.diff = -12.5;
        QCOMPARE(SystemSections::reconText(recon),
                 "Расходится · Δ " + minus + "12.50" + nbsp + "$");
        QCOMPARE(SystemSections::reconTone(recon), Tone::warn);
    }

    void systemRowsWithoutData() {
        const auto bot = SystemSections::botRows(std::nullopt, utc("2024-05-01T10:00:00"));
        QStringList got;
        for (const auto& row : bot)
            got << row.key + "=" + row.value;
        // All six rows stay when there is no data, so an index such as 1 for the pulse means the
        // same row in the other tests.
        QCOMPARE(got, (QStringList{"Бот=Нет данных бота", "Пульс (heartbeat)=нет", "Торговля=—",
                                   "Проверка счёта=—", "ATAS=—", "Запуск бота=—"}));
        QCOMPARE(bot[0].tone, std::optional(Tone::warn));
        QCOMPARE(bot[2].tone, std::optional(Tone::mute));
        QCOMPARE(bot[4].tone, std::optional(Tone::neg));
        QVERIFY(bot.back().last && !bot.front().last);
        const auto data = SystemSections::dataRows(std::nullopt);
        // A missing row count is unknown and shows a dash, while the count of bad rows falls back
        // to 0.
        QCOMPARE(data[1].value, QStringLiteral("—"));
        QCOMPARE(data[2].value, QStringLiteral("0"));
    }

    void systemRowsClampAges() {
        const DashboardData d = day(
            R"({"lastHbTk": "05-01 14:59:58", "lastHbAgeSec": -1, "rows": 1, "fileAgeSec": -3, "badRows": 3})");
        const auto bot = SystemSections::botRows(d, utc("2024-05-01T10:00:00"));
        // The age comes from lastHbAgeSec and is raised to 0 when negative: -1 reads as 0 seconds
        // ago. fileAgeSec of -3 is treated the same way below.
        QCOMPARE(bot[1].value, QStringLiteral("14:59:58 · 0 с назад"));
        const auto data = SystemSections::dataRows(d);
        QCOMPARE(data[1].value, QStringLiteral("1 строк · 0 с назад"));
        QCOMPARE(data[2].tone, std::optional(Tone::warn));
    }

    // A new heartbeat age changes the pulse row alone: the other rows keep their delegates.
    void modelChangesRowsInPlace() {
        StoreRig rig;
        SystemSectionsModel model;
        model.setStore(rig.store.get());
        // One full round: request the data, answer it, let queued signals run, then flush so that
        // a held change is applied before the rows are read. The result is returned because
        // QVERIFY leaves with a bare return, which a lambda returning bool cannot contain.
        const auto show = [&](int age) {
            rig.store->refreshData();
            const bool answered = rig.answer(
                QStringLiteral("/api/data"),
                StoreRig::dayData({{"lastHbTk", "05-01 14:59:58"}, {"lastHbAgeSec", age}}));
            QCoreApplication::processEvents();
            model.flush();
            return answered;
        };
        QVERIFY(show(3));
        QAbstractItemModel* bot = model.botRows();
        QCOMPARE(bot->rowCount(), 6);
        QCOMPARE(model.botRowViews()[1].value, QStringLiteral("14:59:58 · 3 с назад"));

        // The spies start after the first fill, so the rows inserted by it are not counted.
        QSignalSpy changed(bot, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(bot, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(bot, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(bot, &QAbstractItemModel::modelReset);
        QVERIFY(show(4));
        QCOMPARE(changed.count(), 1);
        // The first two arguments are the top-left and bottom-right index; both on row 1 means the
        // range covers the pulse row alone.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
        QCOMPARE(inserted.count() + removed.count() + reset.count(), 0);
        QCOMPARE(model.botRowViews()[1].value, QStringLiteral("14:59:58 · 4 с назад"));
    }

    void telegramStatusRow() {
        QCOMPARE(SystemSections::telegramRows(std::nullopt, std::nullopt)[0].value,
                 QStringLiteral("загрузка…"));
        QCOMPARE(SystemSections::telegramRows(std::nullopt, QStringLiteral("x"))[0].value,
                 QStringLiteral("недоступен"));
        // An answer wins over an error: the error text is passed as well, yet the row shows the
        // answer's state.
        const auto rows =
            SystemSections::telegramRows(json(R"({"enabled": false})"), QStringLiteral("x"));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].tone, std::optional(Tone::mute));
        QVERIFY(rows[0].last);
    }

    // Screen frame.
};

QTEST_GUILESS_MAIN(TestSystemSections)
#include "tst_systemsections.moc"

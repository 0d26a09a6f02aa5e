/*
 * Checks the content of the Now screen's cards, sheets and status rows as plain values, without
 * drawing them. A test builds its input from a short JSON text or by filling a struct, passes it
 * to a view function and compares the texts, tones, colours or positions that come back. Where a
 * result depends on the current time, that time is passed in as a fixed UTC moment, so the
 * expected texts hold on a machine in any time zone. Table-driven tests take their cases from the
 * function of the same name with the _data suffix.
 */
#include "alarmscard.h"
#include "alarmssheet.h"
#include "alltimeblock.h"
#include "alltimecurve.h"
#include "nextsessions.h"
#include "nowscreen.h"
#include "positioncard.h"
#include "riskcard.h"
#include "statuscards.h"
#include "store/alarmidentity.h"
#include "store/syntheticalarms.h"
#include "ui/palette.h"
#include "ui/systemsections.h"
#include "ui/telegramstatusview.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// Built from code points because in the source they would look like a plain space and a hyphen,
// and a text with the wrong one would fail for no visible reason.
const QString nbsp = QString(QChar(0x00A0));
const QString minus = QString(QChar(0x2212));
const ThemeID gold = ThemeID::gold;

// Text without a zone parses as local time. setTimeZone then keeps the clock reading and only
// replaces the zone, so "2024-05-01T10:00:00" means 10:00 UTC on any machine.
QDateTime utc(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// The text must be one that fromJson accepts, because the result is dereferenced at once.
DashboardData day(const QByteArray& json) {
    return *DashboardData::fromJson(QJsonDocument::fromJson(json).object());
}

// The text is wrapped in an array and taken out again, so a value that is not an object can be
// passed too: "[1]" is parsed as "[[1]]" and comes back as the array [1].
JSONValue json(const QByteArray& text) {
    return JSONValue(QJsonDocument::fromJson("[" + text + "]").array().at(0));
}

// The kind is "warn" unless a test changes it afterwards. An empty ms stands for an alarm without
// a time.
Alarm alarm(std::optional<qint64> ms, const QString& level, const QString& text = "x") {
    Alarm a;
    a.kind = QStringLiteral("warn");
    a.level = level;
    a.ms = ms;
    a.text = text;
    return a;
}

// Points are numbered from 1 while the vector counts from 0. The index fills a single digit of the
// minute, so the close times are well formed and distinct for up to ten points. An empty list
// leaves `last` unset.
AllTime::Curve curveOf(const std::vector<double>& cums) {
    AllTime::Curve c;
    for (std::size_t i = 0; i < cums.size(); ++i) {
        AllTime::Point p;
        p.n = std::int64_t(i + 1);
        p.cum = cums[i];
        p.trade.closeUtc = QStringLiteral("2024-05-01 10:0%1:00").arg(i);
        c.points.push_back(p);
    }
    if (!c.points.empty())
        c.last = c.points.back();
    return c;
}

} // namespace

// QTest pairs a slot with its table by name, and QFETCH finds a column by the name given to
// addColumn, so a rename has to be made in both places.
class TestNowCards : public QObject {
    Q_OBJECT

private slots:
    // Telegram rows.
    void telegramItems_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("rows"); // "label=value=tone"
        // A disabled answer gives this one row only: mode and sent are present in the JSON, yet
        // they add nothing.
        QTest::newRow("off wins over other keys")
            << QByteArray(R"({"enabled": false, "mode": "live", "sent": 3})")
            << QStringList{"Уведомления=Выключены=4"};
        // The last two rows appear although the answer has neither key, so a missing send time
        // reads as "not yet" and a missing error as "none".
        QTest::newRow("YES counts as on")
            << QByteArray(R"({"enabled": "YES"})")
            << QStringList{"Уведомления=Включены=1", "Последняя отправка=ещё не было=4",
                           "Последняя ошибка=нет=4"};
        QTest::newRow("string false, zero, null are off")
            << QByteArray(R"({"enabled": 0})") << QStringList{"Уведомления=Выключены=4"};
        QTest::newRow("not an object") << QByteArray("[1]") << QStringList{};
        // Covers the order of the rows and the treatment of values: 3.9 is cut to 3, −2 keeps its
        // sign, 10:15:30 UTC becomes 15:15:30 in Tashkent, the path shrinks to its file name, and
        // the link and the eight-digit number are masked while 123456 stays. Inside the raw string
        // the backslashes belong to JSON, so "C:\\bot" arrives with one.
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
        // A null "quiet" gives no row. A file name of another pattern shows a dash, and a send
        // time that cannot be parsed reads as never sent. The tone of the dropped count follows
        // its value: 0 here, but 3 for the two dropped messages above.
        QTest::newRow("modes, null quiet, foreign file")
            << QByteArray(
                   R"({"enabled": true, "mode": "test", "quiet": null, "dropped": 0, "file": "/x/notes.txt", "lastSentUtc": "soon"})")
            << QStringList{"Уведомления=Включены=1", "Режим=Тест (в Telegram не отправляется)=3",
                           "Отброшено=0=0",          "Последняя отправка=ещё не было=4",
                           "Файл журнала=—=4",       "Последняя ошибка=нет=4"};
        // 1e300 does not fit an integer, so the row is left out instead of showing a wrong count.
        QTest::newRow("count out of range has no row")
            << QByteArray(R"({"enabled": true, "sent": 1e300})")
            << QStringList{"Уведомления=Включены=1", "Последняя отправка=ещё не было=4",
                           "Последняя ошибка=нет=4"};
    }

    void telegramItems() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, rows);
        QStringList got;
        // Joining label, value and tone lets one comparison check the content, the number and the
        // order of the rows. The tone is compared as its enum number, so reordering Tone changes
        // the expected rows.
        for (const auto& item : TelegramStatusView::items(json(answer)))
            got << item.label + "=" + item.value + "=" + QString::number(int(item.tone));
        QCOMPARE(got, rows);
    }

    void telegramRedact_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("redacted");
        // The whole link goes, query included, up to the next space.
        QTest::newRow("link") << "fail http://a.b/c?d end"
                              << "fail … end";
        // One ellipsis replaces the digits, the colon and the letters together. The six digits
        // alone would stay, as a later row shows.
        QTest::newRow("bot token") << "tok 123456:ABCDEFGHIJKLMNOPQ_x"
                                   << "tok …";
        QTest::newRow("long word") << "id abcdefghijklmnopqrstuvwxyz"
                                   << "id …";
        // The minus sign is swallowed with the digits, while the exclamation mark after them
        // stays.
        QTest::newRow("eight digits") << "n -12345678!"
                                      << "n …!";
        QTest::newRow("six digits stay") << "n 123456"
                                         << "n 123456";
        // A space after every 20 letters gives 210 characters. Words of that length are not
        // masked, unlike the 26 letters above, so the text reaches the length limit intact.
        QTest::newRow("cut at 160")
            << QString(200, 'a').replace(QRegularExpression("(.{20})"), "\\1 ") << QString();
    }

    void telegramRedact() {
        QFETCH(QString, text);
        QFETCH(QString, redacted);
        const QString got = TelegramStatusView::redact(text);
        if (redacted.isEmpty()) {
            // 160 kept characters and the ellipsis make 161.
            QCOMPARE(got.size(), 161);
            QVERIFY(got.endsWith(QStringLiteral("…")));
        } else {
            QCOMPARE(got, redacted);
        }
    }

    // System sections.
    void systemTexts() {
        QCOMPARE(SystemSections::accountCheckText(std::nullopt), QStringLiteral("—"));
        // The match is exact: "ok" is confirmed, but "OK" falls through to "not checked".
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("ok")),
                 QStringLiteral("Демо-счёт подтверждён"));
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("OK")),
                 QStringLiteral("Не проверен"));
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("logonly")),
                 QStringLiteral("Только журнал"));
        QCOMPARE(SystemSections::accountCheckText(QStringLiteral("refused")),
                 QStringLiteral("Счёт отклонён"));
        const auto start = [](const QByteArray& j) { return SystemSections::startText(day(j)); };
        // The text is month-day, so "12-05" is 5 December, and the seconds are dropped.
        QCOMPARE(start(R"({"liveSinceTk": "12-05 09:15:30", "mode": "live"})"),
                 QStringLiteral("5 дек, 09:15 · live"));
        // With a year in front the start time is not recognised and becomes a dash; the mode is
        // still shown.
        QCOMPARE(start(R"({"liveSinceTk": "2024-12-05 09:15:30", "mode": "live"})"),
                 QStringLiteral("— · live"));
        // Month 13 loses the whole text, while in the next case a valid day survives an unreadable
        // time.
        QCOMPARE(start(R"({"liveSinceTk": "13-05 09:15"})"), QStringLiteral("—"));
        QCOMPARE(start(R"({"liveSinceTk": "12-05 morning"})"), QStringLiteral("5 дек, —"));
        QCOMPARE(start(R"({"mode": ""})"), QStringLiteral("— · "));
        QCOMPARE(SystemSections::startText(std::nullopt), QStringLiteral("—"));
        ReconInfo recon;
        QCOMPARE(SystemSections::reconText(recon), QStringLiteral("—"));
        // The difference is written with U+2212, two decimals and a no-break space before the
        // dollar sign. A failed check warns; it does not use the negative tone.
        recon.ok = false;
        recon.diff = -12.5;
        QCOMPARE(SystemSections::reconText(recon),
                 "Расходится · Δ " + minus + "12.50" + nbsp + "$");
        QCOMPARE(SystemSections::reconTone(recon), Tone::warn);
    }

    void systemRowsWithoutData() {
        // Without data the six rows stay and fill with placeholders, so the section keeps its
        // shape.
        const auto bot = SystemSections::botRows(std::nullopt, utc("2024-05-01T10:00:00"));
        QStringList got;
        for (const auto& row : bot)
            got << row.key + "=" + row.value;
        QCOMPARE(got, (QStringList{"Бот=Нет данных бота", "Пульс (heartbeat)=нет", "Торговля=—",
                                   "Проверка счёта=—", "ATAS=—", "Запуск бота=—"}));
        // Missing data gets a different tone by row: a warning for the bot, a quiet tone for
        // trading and a negative one for ATAS.
        QCOMPARE(bot[0].tone, std::optional(Tone::warn));
        QCOMPARE(bot[2].tone, std::optional(Tone::mute));
        QCOMPARE(bot[4].tone, std::optional(Tone::neg));
        QVERIFY(bot.back().last && !bot.front().last);
        // The third data row is a count and reads 0 without data, where the second shows a dash.
        const auto data = SystemSections::dataRows(std::nullopt);
        QCOMPARE(data[1].value, QStringLiteral("—"));
        QCOMPARE(data[2].value, QStringLiteral("0"));
    }

    void systemRowsClampAges() {
        // The heartbeat is two seconds before `now`, which is 15:00:00 in Tashkent, yet the
        // expected age is 0. The age therefore comes from lastHbAgeSec, with −1 raised to 0, and
        // not from subtracting the times. The file age of −3 is raised the same way, and three bad
        // rows turn their row to a warning.
        const DashboardData d = day(
            R"({"lastHbTk": "05-01 14:59:58", "lastHbAgeSec": -1, "rows": 1, "fileAgeSec": -3, "badRows": 3})");
        const auto bot = SystemSections::botRows(d, utc("2024-05-01T10:00:00"));
        QCOMPARE(bot[1].value, QStringLiteral("14:59:58 · 0 с назад"));
        const auto data = SystemSections::dataRows(d);
        QCOMPARE(data[1].value, QStringLiteral("1 строк · 0 с назад"));
        QCOMPARE(data[2].tone, std::optional(Tone::warn));
    }

    void telegramStatusRow() {
        // With neither an answer nor an error the row says it is loading; an error alone makes it
        // unavailable.
        QCOMPARE(SystemSections::telegramRows(std::nullopt, std::nullopt)[0].value,
                 QStringLiteral("загрузка…"));
        QCOMPARE(SystemSections::telegramRows(std::nullopt, QStringLiteral("x"))[0].value,
                 QStringLiteral("недоступен"));
        // An answer wins over an error that is passed along with it. The disabled answer has a
        // single row, which must therefore also be marked as the last one.
        const auto rows =
            SystemSections::telegramRows(json(R"({"enabled": false})"), QStringLiteral("x"));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].tone, std::optional(Tone::mute));
        QVERIFY(rows[0].last);
    }

    // Screen frame.
    void dataTimeText_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        // On the same day as `now` only the time is shown; another day adds the date.
        QTest::newRow("today") << utc("2024-05-01T09:03:07") << "14:03:07 Ташкент";
        // Two seconds before midnight in Tashkent: 18:59:58 UTC plus five hours is 23:59:58, still
        // 12 December.
        QTest::newRow("other day") << utc("2023-12-12T18:59:58") << "12.12 23:59:58 Ташкент";
    }

    void dataTimeText() {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        // The same moment goes in as the first and then as the second argument, so the second one
        // has to serve when the first is absent.
        QCOMPARE(NowScreen::dataTimeText(at, std::nullopt, utc("2024-05-01T10:00:00")), text);
        QCOMPARE(NowScreen::dataTimeText(std::nullopt, at, utc("2024-05-01T10:00:00")), text);
        QCOMPARE(NowScreen::dataTimeText(std::nullopt, std::nullopt, utc("2024-05-01T10:00:00")),
                 QStringLiteral("—"));
    }

    void frameTexts() {
        // With true the text names both periods and does not show the 5 that was passed; with
        // false the number passed is the one shown.
        QCOMPARE(NowScreen::pollText(true, 5), QStringLiteral("позиция 1,5 с · данные 10 с"));
        QCOMPARE(NowScreen::pollText(false, 10), QStringLiteral("каждые 10 с"));
        QCOMPARE(NowScreen::footerText(std::nullopt, "каждые 5 с"),
                 QStringLiteral("Обновлено — Ташкент · каждые 5 с\nПотяните вниз, чтобы "
                                "обновить сейчас"));
        const QDateTime t = utc("2024-05-01T10:00:00");
        // Being offline takes precedence over the saved time, which is passed in both calls.
        QCOMPARE(NowScreen::connectionBanner(true, t), NowScreen::ConnectionBanner::offline);
        QCOMPARE(NowScreen::connectionBanner(false, t), NowScreen::ConnectionBanner::saved);
        QCOMPARE(NowScreen::connectionBanner(false, std::nullopt),
                 NowScreen::ConnectionBanner::none);
        // Either reason alone dims the cards, and the value is the same for both.
        QCOMPARE(NowScreen::cardsOpacity(true, std::nullopt), 0.55);
        QCOMPARE(NowScreen::cardsOpacity(false, t), 0.55);
        QCOMPARE(NowScreen::cardsOpacity(false, std::nullopt), 1.0);
    }

    void contentStates() {
        NowScreen::Inputs in;
        in.now = utc("2024-05-01T10:00:00");
        // No data at all gives the placeholder. Data marked "empty" is a different state with its
        // own text.
        QCOMPARE(NowScreen::view(in).content, int(NowScreen::Content::placeholder));
        in.data = day(R"({"empty": true})");
        NowScreen::View v = NowScreen::view(in);
        QCOMPARE(v.content, int(NowScreen::Content::empty));
        QCOMPARE(v.emptyText, QStringLiteral("Журнал бота ещё не найден на сервере."));
        in.data = day(R"({"empty": true, "emptyReason": ""})");
        QCOMPARE(NowScreen::view(in).emptyText, QString());
        // Real data keeps the cards on screen even when offline; the connection shows only in the
        // banner. The banner text has a dash for the time although cachedAt is set, so its time is
        // not taken from there.
        in.data = day(R"({"empty": false})");
        in.offline = true;
        in.cachedAt = in.now;
        v = NowScreen::view(in);
        QCOMPARE(v.content, int(NowScreen::Content::cards));
        QCOMPARE(v.connectionBanner, int(NowScreen::ConnectionBanner::offline));
        QCOMPARE(v.offlineText, QStringLiteral("Показаны последние данные от —.\nПовтор позиция "
                                               "1,5 с · данные 10 с."));
    }

    void instrumentChip_data() {
        QTest::addColumn<InstrumentChoice>("choice");
        QTest::addColumn<QByteArray>("data"); // empty: no data
        QTest::addColumn<QString>("text");
        QTest::newRow("all, no data") << InstrumentChoice::all << QByteArray() << "GC + MGC";
        // For both instruments together an "ok" guard is enough for the demo mark. A single
        // instrument needs an account as well, as the "no account" row shows.
        QTest::newRow("all, demo")
            << InstrumentChoice::all << QByteArray(R"({"guard": {"state": "ok"}})")
            << "GC + MGC · Демо";
        QTest::newRow("MGC, no data") << InstrumentChoice::mgc << QByteArray() << "MGC";
        // Only the last four characters of the account are shown.
        QTest::newRow("guard account")
            << InstrumentChoice::gc
            << QByteArray(R"({"guard": {"state": "ok", "account": "DEMO12345678"}})")
            << "GC · Демо ••5678";
        // An account shorter than four characters is shown whole. It comes from "live" and there
        // is no guard, so the demo mark is missing.
        QTest::newRow("two characters")
            << InstrumentChoice::gc << QByteArray(R"({"live": {"account": "ab"}})") << "GC · ••ab";
        // An account of blanks counts as present but has nothing to show, so a dash takes its
        // place. Without an account the chip ends after "GC".
        QTest::newRow("blanks") << InstrumentChoice::gc
                                << QByteArray(
                                       R"({"live": {"account": " \t "}, "guard": {"state": "ok"}})")
                                << "GC · Демо —";
        QTest::newRow("no account")
            << InstrumentChoice::gc << QByteArray(R"({"guard": {"state": "ok"}})") << "GC";
        // The state is compared exactly: "OK" drops the demo mark, but the guard's account is
        // still used.
        QTest::newRow("OK is not ok")
            << InstrumentChoice::gc
            << QByteArray(R"({"guard": {"state": "OK", "account": "1234"}})") << "GC · ••1234";
    }

    void instrumentChip() {
        QFETCH(InstrumentChoice, choice);
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        const std::optional<DashboardData> d =
            data.isEmpty() ? std::nullopt : std::optional<DashboardData>(day(data));
        QCOMPARE(NowScreen::instrumentChipText(choice, d), text);
    }

    void policyBannersFollowReadMarks() {
        const DashboardData d = day(R"({"live": {"fallback": true}})");
        const QDateTime now = utc("2024-05-01T10:00:00");
        AlarmInbox inbox;
        auto banners = NowScreen::policyBanners(d, inbox, now);
        QCOMPARE(banners.size(), std::size_t(1));
        QCOMPARE(banners[0].title, QStringLiteral("Запасной режим (fallback)"));
        QCOMPARE(banners[0].tone, int(Tone::warn));
        // The banner and the alarm share an identity made of time, level and text. Marking that ID
        // as read must remove the banner at once, here ten seconds after the reading. If the
        // identity were built differently in the two places, the banner would stay.
        const Alarm fallback = *fallbackAlarm(d);
        inbox.markRead({alarmID(fallback.ms, fallback.level, fallback.text)}, now.addSecs(-10));
        QVERIFY(NowScreen::policyBanners(d, inbox, now).empty());
    }

    // Status cards.
    void statusToneAndIcon_data() {
        // Health and phase are stored as plain ints, and the test turns them back into their
        // types.
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("phase"); // 0 weekend, 1 closed, 2 outside, 3 waiting
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("icon");
        using H = Insights::Health;
        // While the bot runs, the phase picks both tone and icon. The three unhealthy states below
        // ignore it: "stopped" is paired with the weekend and still shows the triangle, not the
        // moon.
        QTest::newRow("running waiting")
            << int(H::running) << 3 << int(Tone::pos) << "waveform.path.ecg";
        QTest::newRow("running outside") << int(H::running) << 2 << int(Tone::info) << "clock.fill";
        QTest::newRow("stale") << int(H::stale) << 3 << int(Tone::warn)
                               << "exclamationmark.triangle.fill";
        QTest::newRow("stopped") << int(H::stopped) << 0 << int(Tone::neg)
                                 << "exclamationmark.triangle.fill";
        QTest::newRow("no data") << int(H::noData) << 2 << int(Tone::neg)
                                 << "exclamationmark.triangle.fill";
        // With the market closed the phase decides again. Outside trading hours the icon is the
        // same clock as for a running bot, but the tone is mute instead of info.
        QTest::newRow("weekend") << int(H::marketClosed) << 0 << int(Tone::be) << "moon.zzz.fill";
        QTest::newRow("CME break")
            << int(H::marketClosed) << 1 << int(Tone::gold) << "cup.and.saucer.fill";
        QTest::newRow("closed, outside")
            << int(H::marketClosed) << 2 << int(Tone::mute) << "clock.fill";
    }

    void statusToneAndIcon() {
        QFETCH(int, health);
        QFETCH(int, phase);
        QFETCH(int, tone);
        QFETCH(QString, icon);
        // The first field of Closed tells the weekend from the daily break. A phase number other
        // than 0, 1 or 2 becomes Waiting.
        const FlatState flat = phase == 0   ? FlatState{FlatState::Closed{true, {}, {}}}
                               : phase == 1 ? FlatState{FlatState::Closed{false, {}, {}}}
                               : phase == 2 ? FlatState{FlatState::Outside{}}
                                            : FlatState{FlatState::Waiting{}};
        QCOMPARE(int(StatusCards::statusTone(Insights::Health(health), flat)), tone);
        QCOMPARE(StatusCards::statusIcon(Insights::Health(health), flat), icon);
    }

    void marketChips() {
        // Both flags are present and false, which is what brings up the crossed chips. With the
        // keys missing and no phase text there are no chips at all, as the "{}" case checks.
        const DashboardData d = day(R"({"atasRunning": false, "recon": {"ok": false}})");
        const auto chips = StatusCards::marketChips(d, QStringLiteral("Лондон · не торгует"));
        QCOMPARE(chips.size(), std::size_t(3));
        QCOMPARE(chips[0].text, QStringLiteral("ATAS ✗"));
        QCOMPARE(chips[0].tone, int(Tone::neg));
        QCOMPARE(chips[1].text, QStringLiteral("Сверка ✗"));
        QCOMPARE(chips[1].tone, int(Tone::warn));
        // The short text is the part after the separator, without the session's name.
        QCOMPARE(chips[2].shortText, QStringLiteral("не торгует"));
        QCOMPARE(chips[2].icon, QStringLiteral("clock.fill"));
        QVERIFY(StatusCards::marketChips(day("{}"), std::nullopt).empty());
        // The icon is chosen from the phase text itself, and a plain session name gets the globe.
        // Changing the wording of a phase can therefore change its icon.
        QCOMPARE(StatusCards::phaseIcon("Рынок закрыт"), QStringLiteral("moon.zzz.fill"));
        QCOMPARE(StatusCards::phaseIcon("Перерыв"), QStringLiteral("cup.and.saucer.fill"));
        QCOMPARE(StatusCards::phaseIcon("Азия"), QStringLiteral("globe"));
    }

    void offlineStatusCard() {
        // The heartbeat here carries a year and lies on another day than `now`; the subtitle still
        // shows only its time.
        const DashboardData d =
            day(R"({"lastHbTk": "2025-01-03 14:05:09", "guard": {"state": "ok"}})");
        const auto v = StatusCards::statusCard(d, true, std::nullopt, utc("2024-05-01T10:00:00"));
        QCOMPARE(v.title, QStringLiteral("Бот работал"));
        QCOMPARE(v.subtitle, QStringLiteral("Торговля разрешена · последний пульс 14:05:09"));
        QCOMPARE(v.icon, QStringLiteral("wifi.slash"));
        QCOMPARE(v.tone, int(Tone::mute));
        // Without a guard and a heartbeat both parts of the subtitle stay and show dashes.
        const auto noBeat =
            StatusCards::statusCard(day("{}"), true, std::nullopt, utc("2024-05-01T10:00:00"));
        QCOMPARE(noBeat.subtitle, QStringLiteral("Торговля — · последний пульс —"));
    }

    // Position cards.
    void positionTexts() {
        Calc::Position p;
        p.isLong = true;
        p.qty = 2;
        p.unreal = 150;
        p.price = 2345.6;
        p.pnlSource = QStringLiteral("ATAS");
        p.pnlAge = 4;
        // A price newer than the last tick has a negative age, which the source line shows as 0.
        p.priceAge = -1; // recorded after the last tick
        p.beText = QStringLiteral("Выключен");
        p.method = QStringLiteral("Уровень");
        auto v = PositionCard::view(p, gold);
        QCOMPARE(v.pillText, QStringLiteral("▲ LONG · 2 контр."));
        QCOMPARE(v.amountText, "+150.00" + nbsp + "$");
        QCOMPARE(v.sourceText, QStringLiteral("P&L · ATAS 4 с · цена 0 с"));
        QCOMPARE(v.sourceColor, Palette::muted(gold));
        // The break-even text "Выключен" is set, but it makes no state line.
        QVERIFY(!v.stateLine.isValid());
        QCOMPARE(v.methodText, QStringLiteral("Метод: Уровень"));
        // The suffix makes both sides float, as alphaF() returns one in Qt 6, and QCOMPARE then
        // compares them with a tolerance.
        QCOMPARE(v.borderColor.alphaF(), 0.45f);
        // From here the position is an unfilled order without a quantity, so the pill loses its
        // count and the caption says that the order waits.
        p.filled = false;
        p.isLong = false;
        p.qty.reset();
        p.pnlAge = 30;
        // A price age of 70 seconds turns the source line to the warning colour. Below, a P&L age
        // of 60 with no price age leaves it muted, so a missing age does not count as an old one.
        p.priceAge = 70;
        // The opening time is already in Tashkent time: 14:05:09 appears as 14:05 with no shift.
        p.openTk = QStringLiteral("05-01 14:05:09");
        p.trailText = QStringLiteral("Трейлинг активен");
        v = PositionCard::view(p, gold);
        QCOMPARE(v.pillText, QStringLiteral("▼ SHORT"));
        QCOMPARE(v.sourceColor, Palette::warning(gold));
        QVERIFY(
            v.priceRowAccessibility.startsWith(QStringLiteral("Заявка ждёт исполнения. Позиция")));
        QCOMPARE(v.caption, QStringLiteral("Заявка ждёт исполнения"));
        QCOMPARE(v.methodText, QStringLiteral("Метод: Уровень · открыта 14:05 Ташкент"));
        QCOMPARE(v.stateLine.toString(), QStringLiteral("Трейлинг активен"));
        p.pnlAge = 60;
        p.priceAge.reset();
        QCOMPARE(PositionCard::view(p, gold).sourceColor, Palette::muted(gold));
    }

    void barWhileTrailing() {
        Calc::Position p;
        p.beLevel = 2990;
        p.beTriggered = true;
        p.trailOn = true;
        auto bar = PositionCard::bar(p);
        // While trailing is on, the break-even mark and its triggered flag are withheld although
        // the position has both, and the stop shows as locked. Switching trailing off brings the
        // level 2990 back from the same position.
        QVERIFY(!bar.be.isValid());
        QVERIFY(!bar.beTriggered);
        QVERIFY(bar.stopLocked);
        p.trailOn = false;
        bar = PositionCard::bar(p);
        QCOMPARE(bar.be.toDouble(), 2990.0);
        QVERIFY(bar.beTriggered);
    }

    void combinedTotal_data() {
        QTest::addColumn<QVariant>("gc");
        QTest::addColumn<QVariant>("mgc");
        QTest::addColumn<QVariant>("total");
        // The sum 0.375 is rounded to cents and gives 0.38. Both addends are exact in binary, so
        // the half is a true half and the result is stable.
        QTest::newRow("both") << QVariant(0.125) << QVariant(0.25) << QVariant(0.38);
        // A single side is passed through as it is: 1.005 must not become 1.00 or 1.01.
        QTest::newRow("one unrounded") << QVariant(1.005) << QVariant() << QVariant(1.005);
        QTest::newRow("other one") << QVariant() << QVariant(-2.5) << QVariant(-2.5);
        QTest::newRow("none") << QVariant() << QVariant() << QVariant();
    }

    void combinedTotal() {
        QFETCH(QVariant, gc);
        QFETCH(QVariant, mgc);
        QFETCH(QVariant, total);
        // An invalid QVariant in the table stands for a missing value.
        const auto opt = [](const QVariant& v) {
            return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
        };
        const auto got = PositionCard::combinedTotal(opt(gc), opt(mgc));
        QCOMPARE(got.has_value(), total.isValid());
        if (got)
            QCOMPARE(*got, total.toDouble());
    }

    void combinedCards() {
        Calc::Position p;
        p.isLong = true;
        // With one position there is no total, and the MGC card takes index 0; a card's index does
        // not tell its instrument.
        auto v = PositionCard::combined(std::nullopt, p, gold);
        QVERIFY(!v.hasTotal);
        QCOMPARE(v.cards.size(), 1);
        QCOMPARE(v.cards[0].value<PositionCard::CompactView>().inst, QStringLiteral("MGC"));
        QCOMPARE(v.cards[0].value<PositionCard::CompactView>().accent, Palette::blue(gold));
        v = PositionCard::combined(p, p, gold);
        // Two positions switch the total on even when neither has a result yet; its text is then a
        // dash, not zero. GC comes first.
        QVERIFY(v.hasTotal);
        QCOMPARE(v.totalText, QStringLiteral("—"));
        QCOMPARE(v.totalDetail, QStringLiteral("GC — · MGC —"));
        QCOMPARE(v.cards[0].value<PositionCard::CompactView>().inst, QStringLiteral("GC"));
        const auto gcCard = v.cards[0].value<PositionCard::CompactView>();
        QCOMPARE(gcCard.agoText, QStringLiteral("в сделке —"));
        QCOMPARE(gcCard.openText, QStringLiteral("открыть GC →"));
        QCOMPARE(gcCard.hint, QStringLiteral("Открыть вкладку GC"));
    }

    // All-time block.
    void usageColor_data() {
        QTest::addColumn<QVariant>("pct");
        QTest::addColumn<QColor>("color");
        QTest::newRow("missing") << QVariant() << Palette::muted(gold);
        QTest::newRow("59.9") << QVariant(59.9) << Palette::positive(gold);
        // The limits belong to the higher band: exactly 60 already warns and exactly 85 is already
        // negative.
        QTest::newRow("60") << QVariant(60.0) << Palette::warning(gold);
        QTest::newRow("84.9") << QVariant(84.9) << Palette::warning(gold);
        QTest::newRow("85") << QVariant(85.0) << Palette::negative(gold);
        // NaN is a present value that fails every comparison with a limit, so it ends in the
        // lowest band, unlike a missing value, which is muted.
        QTest::newRow("NaN") << QVariant(std::nan("")) << Palette::positive(gold);
    }

    void usageColor() {
        QFETCH(QVariant, pct);
        QFETCH(QColor, color);
        QCOMPARE(AllTimeBlock::usageColor(
                     pct.isValid() ? std::optional<double>(pct.toDouble()) : std::nullopt, gold),
                 color);
    }

    void dailyLimit() {
        Insights::Risk risk;
        risk.dailyUsed = 0;
        risk.dailyLimit = 500;
        // 59.6 is shown as 60% but keeps the positive colour. The colour is chosen from the
        // unrounded percentage, so text and colour may seem to disagree just below a limit.
        risk.dailyPct = 59.6;
        auto d = AllTimeBlock::dailyLimit(risk, gold);
        QCOMPARE(d.usedText, "0" + nbsp + "$");
        QCOMPARE(d.detail, "из 500" + nbsp + "$ · 60%");
        QCOMPARE(d.color, Palette::positive(gold));
        // Without a limit the used amount still reads 0, while the limit and the percentage become
        // dashes.
        d = AllTimeBlock::dailyLimit(Insights::Risk{}, gold);
        QVERIFY(!d.hasLimit);
        QCOMPARE(d.accessibility, "Дневной лимит: 0" + nbsp + "$ из —, —");
    }

    void tiles() {
        AllTime::Totals t;
        t.balance = 25340.6;
        t.winRate = 50;
        t.wins = 12;
        // The amount is rounded to whole dollars. Thousands are grouped with the narrow U+202F,
        // but the space before the dollar sign is U+00A0.
        QCOMPARE(AllTimeBlock::balanceTile(t, gold).value,
                 "25" + QString(QChar(0x202F)) + "341" + nbsp + "$");
        // Exactly 50 counts as positive; 49.9 is already negative.
        QCOMPARE(AllTimeBlock::winRateTile(t, gold).valueColor, Palette::positive(gold));
        t.winRate = 49.9;
        QCOMPARE(AllTimeBlock::winRateTile(t, gold).valueColor, Palette::negative(gold));
        // Only `wins` is set here. Without the number of trades the tile shows a dash and reports
        // no wins, although that value is known.
        const auto trades = AllTimeBlock::tradesTile(t);
        QVERIFY(!trades.hasWins);
        QCOMPARE(trades.value, QStringLiteral("—"));
        QCOMPARE(trades.spoken, QStringLiteral("Сделки —. прибыльных нет данных. —"));
        const auto total = AllTimeBlock::totalTile(AllTime::Totals{}, gold);
        QCOMPARE(total.value, QStringLiteral("—"));
        QVERIFY(total.spoken.startsWith(QStringLiteral("P&L всего после комиссий: нет данных. ")));
        AllTime::TodayCounts today;
        // A zero result has its own spoken word and the neutral text colour, so it reads as
        // neither profit nor loss.
        today.net = 0;
        const auto todayTile = AllTimeBlock::todayTile(today, gold);
        QCOMPARE(todayTile.valueColor, Palette::textPrimary(gold));
        QVERIFY(todayTile.spoken.startsWith(QStringLiteral("Сегодня ноль. ")));
    }

    // The curve's geometry.
    void curveGeometry() {
        const AllTime::Curve c = curveOf({5, 8, 8, -2, -2});
        const auto l = AllTimeCurve::layout(c, 300, 148);
        // The expected values follow from 300 by 148: a margin of 4 on both sides leaves 292, and
        // the plot is 72 high from y = 30. The sums run from −2 to 8, a span of 10, so 8 lies at
        // 30 and −2 at 30 + 72 = 102.
        QCOMPARE(l.plotH, 72.0);
        QCOMPARE(l.width, 292.0);
        QCOMPARE(l.x(0), 4.0);
        QCOMPARE(l.x(4), 296.0);
        QCOMPARE(l.span, 10.0);
        QCOMPARE(l.y(8), 30.0);
        QCOMPARE(l.y(-2), 102.0);
        // Both extremes occur twice in the list; the first occurrence must be returned.
        QCOMPARE(*AllTimeCurve::maxIndex(AllTimeCurve::cums(c)), std::size_t(1));
        QCOMPARE(*AllTimeCurve::minIndex(AllTimeCurve::cums(c)), std::size_t(3));
        QVERIFY(!AllTimeCurve::maxIndex({}));
        // A single point stands in the middle, at 4 + 292 / 2 = 150, and the span is raised to 1,
        // so scaling does not divide by zero.
        const auto one = AllTimeCurve::layout(curveOf({-0.4}), 300, 148);
        QCOMPARE(one.x(0), 150.0);
        QCOMPARE(one.span, 1.0);
        // The line runs from the top of the view to the bottom of the plot, at 30 + 120 = 150.
        const QLineF line = AllTimeCurve::scrubLine(50, AllTimeCurve::Layout{4, 100, 30, 120, 2});
        QCOMPARE(line, QLineF(50, 0, 50, 150));
    }

    void nearestPoint_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("index");
        // Three points at 4, 150 and 296.
        QTest::newRow("left edge") << -20.0 << 0;
        // 77 is exactly halfway between 4 and 150. The far values in the first and last rows land
        // on the end points.
        QTest::newRow("tie goes to the earlier") << 77.0 << 0;
        QTest::newRow("middle") << 160.0 << 1;
        QTest::newRow("right") << 400.0 << 2;
    }

    void nearestPoint() {
        QFETCH(double, x);
        QFETCH(int, index);
        const auto l = AllTimeCurve::layout(curveOf({1, 2, 3}), 300, 148);
        QCOMPARE(int(*AllTimeCurve::nearestPoint(l, x)), index);
        QVERIFY(!AllTimeCurve::nearestPoint(AllTimeCurve::layout(curveOf({}), 300, 148), x));
        // At a width of 8 the two margins of 4 leave no room, so even an existing point is not
        // found.
        QVERIFY(!AllTimeCurve::nearestPoint(AllTimeCurve::layout(curveOf({1}), 8, 148), x));
    }

    void scrubIndexAndLabels() {
        AllTime::Curve c = curveOf({1, 2});
        // With the close times gone, the trade number has to tell the points apart: number 2 is
        // found at index 1 and number 7 nowhere.
        c.points[0].trade.closeUtc.reset();
        c.points[1].trade.closeUtc.reset();
        QCOMPARE(*AllTimeCurve::scrubIndex(c, c.points[1]), std::size_t(1));
        AllTime::Point gone = c.points[1];
        gone.n = 7;
        QVERIFY(!AllTimeCurve::scrubIndex(c, gone));
        // The label is kept inside the view: 20 plus a margin of 4 gives 24 on the left, and 300 −
        // 24 = 276 on the right. A position between these limits stays unchanged.
        QCOMPARE(AllTimeCurve::dayLabelCenter(20, 0, 300), 24.0);
        QCOMPARE(AllTimeCurve::dayLabelCenter(20, 290, 300), 276.0);
        QCOMPARE(AllTimeCurve::dayLabelCenter(20, 100, 300), 100.0);
        c.points[1].isPeak = true;
        QCOMPARE(*AllTimeCurve::peakIndex(c), std::size_t(1));
    }

    // Alarms card.
    void alarmsCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // Russian picks the noun form by the last digit: 1, then 2 to 4, then the rest. The
        // numbers 11 to 14 are exceptions that take the last form, and 111 checks that the
        // exception looks at the last two digits and not at the whole number.
        for (auto [n, word] :
             std::initializer_list<std::pair<int, const char*>>{{1, "предупреждение"},
                                                                {2, "предупреждения"},
                                                                {5, "предупреждений"},
                                                                {11, "предупреждений"},
                                                                {14, "предупреждений"},
                                                                {21, "предупреждение"},
                                                                {22, "предупреждения"},
                                                                {111, "предупреждений"}})
            QTest::newRow(qPrintable(QString::number(n)))
                << n << QString::number(n) + " " + QString::fromUtf8(word);
    }

    void alarmsCount() {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(AlarmsCard::countText(n), text);
    }

    void alarmsSummary() {
        const QDateTime now = utc("2024-05-01T10:00:00");
        AlarmInbox inbox;
        QVERIFY(!AlarmsCard::view({}, inbox, now).tappable);
        // The newest alarm is in the middle of the list, so the subtitle has to search by time and
        // not take the first or last entry: 1714557900000 is 10:05 UTC, 15:05 in Tashkent. The
        // entry with level "RED" and no time counts in the title but not among the red ones.
        std::vector<Alarm> list{alarm(std::nullopt, "RED", "a"),
                                alarm(1714557900000, "yellow", "b"),
                                alarm(1714557600000, "red", "c")};
        auto v = AlarmsCard::view(list, inbox, now);
        QCOMPARE(v.title, QStringLiteral("3 предупреждения"));
        QCOMPARE(v.sub.toString(), QStringLiteral("последнее в 15:05 · красных 1"));
        QCOMPARE(v.tone, int(Tone::neg));
        QCOMPARE(v.icon, QStringLiteral("exclamationmark.octagon.fill"));
        // Reading the only red alarm lowers the tone from negative to a warning. The time in the
        // subtitle does not change, as the yellow alarm is the newest.
        inbox.markRead({alarmID(list[2].ms, list[2].level, list[2].text)}, now);
        v = AlarmsCard::view(list, inbox, now);
        QCOMPARE(v.sub.toString(), QStringLiteral("последнее в 15:05 · красных нет"));
        QCOMPARE(v.tone, int(Tone::warn));
        QCOMPARE(AlarmsCard::subtitle({alarm(std::nullopt, "x")}, now),
                 QStringLiteral("последнее в — · красных нет"));
        // An alarm from another day gets its date: 18:58 UTC on 13 December is 23:58 in Tashkent,
        // still the same date.
        QCOMPARE(AlarmsCard::subtitle(
                     {alarm(QDateTime(QDate(2023, 12, 13), QTime(18, 58), QTimeZone::utc())
                                .toMSecsSinceEpoch(),
                            "x")},
                     now),
                 QStringLiteral("последнее в 13 декабря 23:58 · красных нет"));
    }

    // Risk card.
    void limitColor_data() {
        QTest::addColumn<QVariant>("pct");
        QTest::addColumn<QColor>("color");
        // A missing percentage takes the colour passed in by the caller, here the accent. The
        // limits 50 and 80 belong to the higher band and are lower than those of the all-time
        // block.
        QTest::newRow("missing") << QVariant() << Palette::accent(gold);
        QTest::newRow("49.99") << QVariant(49.99) << Palette::accent(gold);
        QTest::newRow("50") << QVariant(50.0) << Palette::warning(gold);
        QTest::newRow("79.99") << QVariant(79.99) << Palette::warning(gold);
        QTest::newRow("80") << QVariant(80.0) << Palette::negative(gold);
    }

    void limitColor() {
        QFETCH(QVariant, pct);
        QFETCH(QColor, color);
        QCOMPARE(RiskCard::limitColor(pct.isValid() ? std::optional<double>(pct.toDouble())
                                                    : std::nullopt,
                                      Palette::accent(gold), gold),
                 color);
    }

    void riskTexts() {
        // Empty data reads as no loss: 0.00 used, a day in profit, no lock, and 5 as the longest
        // losing streak in place of the missing limit.
        auto v = RiskCard::view(day("{}"), gold);
        QCOMPARE(v.daily.usedText + v.daily.limitText, "0.00" + nbsp + "$ / —");
        QCOMPARE(v.daily.subtitle, QStringLiteral("лимит не задан · день в плюсе"));
        QCOMPARE(v.drawdown.subtitle, QStringLiteral("—"));
        QCOMPARE(v.maxText, QStringLiteral(" / 5"));
        QCOMPARE(v.pillText, QStringLiteral("Блокировки нет"));
        // A net result of −300 counts as 300 used. That is 60% of the 500 limit, which falls in
        // the warning band.
        v = RiskCard::view(
            day(R"({"stats": {"net": -300, "locked": true, "consecutiveLosses": 7}, "limits": {"dailyLoss": 500, "dailyLossPct": 3, "peakDrawdownPct": 4}})"),
            gold);
        QCOMPARE(v.daily.usedText + v.daily.limitText, "300.00" + nbsp + "$ / 500.00" + nbsp + "$");
        QCOMPARE(v.daily.meterColor, Palette::warning(gold));
        QCOMPARE(v.daily.subtitle, QStringLiteral("3% баланса старта дня"));
        QCOMPARE(v.drawdown.subtitle, QStringLiteral("— · лимит 4.0% баланса"));
        QCOMPARE(v.pillText, QStringLiteral("Блокировка"));
        // Locked without a given reason: the pill shows the lock, and the reason stays invalid
        // instead of becoming a blank line.
        QVERIFY(!v.lockReason.isValid());
        // The streak is not capped at the maximum.
        QCOMPARE(v.streakText + v.maxText, QStringLiteral("7 / 5"));
        QVERIFY(!RiskCard::dayInPlus(day(R"({"stats": {"net": -0.01}})")));
    }

    // Next sessions.
    void nextSessions() {
        MarketsData markets;
        markets.nowMs = 1700000000000;
        const QDateTime ok = QDateTime::fromMSecsSinceEpoch(1700000000000, QTimeZone::utc());
        // The server's clock is carried forward by the time since the answer arrived: 3500 ms on
        // top of nowMs. Without market data the device's time is used.
        QCOMPARE(NextSessions::upcomingNowMs(markets, ok, ok.addMSecs(3500)),
                 std::int64_t(1700000003500));
        QCOMPARE(NextSessions::upcomingNowMs(std::nullopt, std::nullopt, ok),
                 std::int64_t(1700000000000));
        Insights::Upcoming u;
        u.title = QStringLiteral("CPI");
        // 40 minutes after 10:00 UTC. That is 15:40 in Tashkent and 06:40 in New York, which is
        // four hours behind UTC in May.
        u.ms = 1714557600000 + 40 * 60000; // 10:40 UTC
        u.isCalendar = true;
        u.imp = 5;
        auto r = NextSessions::row(u, 1714557600000, gold);
        // An importance of 5 is limited to three dots.
        QCOMPARE(r.dots, QStringLiteral("●●●"));
        QCOMPARE(r.countdown, QStringLiteral("40 мин"));
        QCOMPARE(r.timesText, QStringLiteral("15:40 Ташкент · 06:40 ET"));
        QCOMPARE(r.color, Palette::warning(gold));
        u.isCalendar = false;
        u.imp.reset();
        // The three-digit colour is not taken over; the row falls back to the palette's cyan.
        u.colorHex = QStringLiteral("#abc");
        // One second after the start the countdown stays at 0 and does not go negative.
        r = NextSessions::row(u, u.ms + 1000, gold);
        QCOMPARE(r.countdown, QStringLiteral("0 мин"));
        QCOMPARE(r.color, Palette::cyan(gold));
        QVERIFY(r.dots.isEmpty());
        QVERIFY(NextSessions::rows(std::nullopt, std::nullopt, std::nullopt, ok, gold).isEmpty());
    }

    // Alarms sheet.
    void alarmsSheetOrderAndSegments() {
        const QDateTime now = utc("2024-05-01T12:00:00");
        std::vector<Alarm> list{
            alarm(1714557600000 + 3600000, "yellow", "11"), alarm(1714557600000, "red", "10"),
            alarm(std::nullopt, "RED", "none"), alarm(1714557600000 + 7200000, "yellow", "12")};
        AlarmInbox inbox;
        auto v = AlarmsSheet::view(list, inbox, now, 0, gold);
        QStringList order;
        for (const QVariant& row : v.rows)
            order << row.value<AlarmsSheet::Row>().text.toString();
        // The red alarm leads although it is older than two others; after it come the rest from
        // newest to oldest, and the one without a time is last.
        QCOMPARE(order, (QStringList{"10", "12", "11", "none"}));
        QCOMPARE(v.title, QStringLiteral("Предупреждения · 4"));
        QVERIFY(v.actionEnabled);
        // Segment 1 holds the red alarm only. Segment 2 holds the other three, the one with level
        // "RED" among them.
        QCOMPARE(AlarmsSheet::view(list, inbox, now, 1, gold).rows.size(), 1);
        QCOMPARE(AlarmsSheet::view(list, inbox, now, 2, gold).rows.size(), 3);
        // Read alarms do not vanish at once: 200 seconds later the rows are still there, dimmed
        // and with a countdown, while the action has nothing left to mark.
        for (const Alarm& a : list)
            inbox.markRead({alarmID(a.ms, a.level, a.text)}, now.addSecs(-200));
        v = AlarmsSheet::view(list, inbox, now, 0, gold);
        QVERIFY(!v.actionEnabled);
        const auto row = v.rows[0].value<AlarmsSheet::Row>();
        QVERIFY(!row.unread);
        QCOMPARE(row.opacity, 0.55);
        QCOMPARE(row.countdown, QStringLiteral("скроется через 2 мин"));
        QCOMPARE(row.accessibility, QStringLiteral("Предупреждение. 10. скроется через 2 мин"));
        // 101 seconds more make 301 since the reading, and by then all rows are gone.
        QVERIFY(AlarmsSheet::view(list, inbox, now.addSecs(101), 0, gold).rows.isEmpty());
    }

    void alarmTimeText() {
        Alarm a = alarm(
            QDateTime(QDate(2024, 12, 13), QTime(7, 34), QTimeZone::utc()).toMSecsSinceEpoch(),
            "red");
        // The kind "lock" sets the label here, although the level is "red".
        a.kind = QStringLiteral("lock");
        const auto [first, second] = AlarmsSheet::timeText(a);
        QCOMPARE(first, QStringLiteral("13 декабря, 12:34 Ташкент"));
        QCOMPARE(second, QStringLiteral(" · 02:34 ET"));
        QCOMPARE(AlarmsSheet::row(a, AlarmReadStatus::unread(), gold).levelLabel,
                 QStringLiteral("БЛОКИРОВКА"));
        QCOMPARE(AlarmsSheet::timeText(alarm(std::nullopt, "red")).first, QStringLiteral("—"));
    }
};

// This main creates a QCoreApplication only, so the tests run without a display, and code that
// needs a window or a GUI application cannot be tested here. The moc file below is included
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestNowCards)
#include "tst_nowcards.moc"

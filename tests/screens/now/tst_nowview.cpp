/*
 * Checks the frame of the Now tab: its time and polling texts, which content it shows, the
 * connection banner, the instrument chip and the policy banners. Small functions are tested alone
 * first, then NowView::view is given whole inputs to see them combined. Inputs are filled step by
 * step within a test, so a later check builds on the fields set before it. Day data comes from
 * short JSON texts that hold just the keys a case needs.
 */
#include "nowfixtures.h"
#include "screens/now/nowview.h"
#include "store/alarmidentity.h"
#include "store/syntheticalarms.h"
#include "ui/palette.h"

#include <QtTest>

using OptError = std::optional<APIError>;
// Lets a test table hold an optional error, as QtTest keeps its columns through Qt's meta-type
// system. The macro has to stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(OptError)

using namespace NowFixtures;

class TestNowView : public QObject {
    Q_OBJECT

private slots:
    void dataTimeText_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        // Both expected texts are five hours ahead of UTC. The date is added when the local day
        // differs from that of now: 18:59:58 UTC on 12 December is 23:59:58, still the 12th.
        QTest::newRow("today") << utc("2024-05-01T09:03:07") << "14:03:07 Ташкент";
        QTest::newRow("other day") << utc("2023-12-12T18:59:58") << "12.12 23:59:58 Ташкент";
    }

    void dataTimeText() {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QCOMPARE(NowView::dataTimeText(at, std::nullopt, utc("2024-05-01T10:00:00")), text);
        // The second moment stands in when the first is missing, and gives the same text.
        QCOMPARE(NowView::dataTimeText(std::nullopt, at, utc("2024-05-01T10:00:00")), text);
        QCOMPARE(NowView::dataTimeText(std::nullopt, std::nullopt, utc("2024-05-01T10:00:00")),
                 QStringLiteral("—"));
    }

    void frameTexts() {
        // With the position feed on, the given 5 does not show: the text names 1.5 s for the
        // position and 10 s for the data. Without the feed the given seconds are used.
        QCOMPARE(NowView::pollText(true, 5), QStringLiteral("позиция 1,5 с · данные 10 с"));
        QCOMPARE(NowView::pollText(false, 10), QStringLiteral("каждые 10 с"));
        QCOMPARE(NowView::footerText(std::nullopt, "каждые 5 с"),
                 QStringLiteral("Обновлено — Ташкент · каждые 5 с\nПотяните вниз, чтобы "
                                "обновить сейчас"));
        const QDateTime t = utc("2024-05-01T10:00:00");
        // Being offline outranks having saved data, as both hold here. The cards are dimmed to
        // 0.55 for either reason.
        QCOMPARE(NowView::connectionBanner(true, t), NowView::ConnectionBanner::offline);
        QCOMPARE(NowView::connectionBanner(false, t), NowView::ConnectionBanner::saved);
        QCOMPARE(NowView::connectionBanner(false, std::nullopt), NowView::ConnectionBanner::none);
        QCOMPARE(NowView::cardsOpacity(true, std::nullopt), 0.55);
        QCOMPARE(NowView::cardsOpacity(false, t), 0.55);
        QCOMPARE(NowView::cardsOpacity(false, std::nullopt), 1.0);
    }

    void contentStates() {
        NowView::Inputs in;
        in.now = utc("2024-05-01T10:00:00");
        QCOMPARE(NowView::view(in).content, int(NowView::Content::placeholder));
        // Content goes from placeholder, with no data, to empty and then to cards as the data
        // changes.
        in.data = day(R"({"empty": true})");
        NowView::View v = NowView::view(in);
        QCOMPARE(v.content, int(NowView::Content::empty));
        QCOMPARE(v.emptyText, QStringLiteral("Журнал бота ещё не найден на сервере."));
        // A reason that is present but empty is kept as it is; the default sentence is for a
        // missing one.
        in.data = day(R"({"empty": true, "emptyReason": ""})");
        QCOMPARE(NowView::view(in).emptyText, QString());
        in.data = day(R"({"empty": false})");
        in.offline = true;
        // The saved moment does not stand in for the time of the data, so the banner still shows a
        // dash. The feed is left at its default, which gives the two-part pace.
        in.cachedAt = in.now;
        v = NowView::view(in);
        QCOMPARE(v.content, int(NowView::Content::cards));
        QCOMPARE(v.connectionBanner, int(NowView::ConnectionBanner::offline));
        QCOMPARE(v.offlineText, QStringLiteral("Показаны последние данные от —.\nПовтор позиция "
                                               "1,5 с · данные 10 с."));
    }

    // The offline banner names the failure as the live pill does, and the pace the store asks
    // again at: an answer refused as too large only at the failure pace.
    void offlineBanner_data() {
        QTest::addColumn<OptError>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("retry");
        const QString lost = QStringLiteral("Нет связи с дашбордом");
        const QString unread = QStringLiteral("Ответ не прочитан");
        const QString poll = QStringLiteral("Повтор каждые 5 с.");
        QTest::newRow("no kind known") << OptError() << lost << poll;
        QTest::newRow("time-out") << OptError(APIError::network(QStringLiteral("x"))) << lost
                                  << poll;
        QTest::newRow("HTTP 500") << OptError(APIError::http(500)) << lost << poll;
        QTest::newRow("not decodable")
            << OptError(APIError::decoding(QStringLiteral("x"))) << unread << poll;
        QTest::newRow("not JSON") << OptError(APIError::notJSON(std::nullopt)) << unread << poll;
        QTest::newRow("too large") << OptError(APIError::answerTooLarge(QStringLiteral("x")))
                                   << unread << QStringLiteral("Повтор каждые 30 с.");
    }

    void offlineBanner() {
        QFETCH(OptError, failure);
        QFETCH(QString, title);
        QFETCH(QString, retry);
        NowView::Inputs in;
        in.now = utc("2024-05-01T10:00:00");
        in.data = day(R"({"empty": false})");
        in.offline = true;
        in.failure = failure;
        // Turned off so that the pace is the plain number of seconds. Of the failures in the
        // table, the one too large waits 30 s instead of these 5.
        in.usesPositionFeed = false;
        in.pollSeconds = 5;
        const NowView::View v = NowView::view(in);
        QCOMPARE(v.offlineTitle, title);
        // Just the end is compared, since a line about the time of the data comes before the retry
        // line.
        QVERIFY2(v.offlineText.endsWith(u'\n' + retry), qPrintable(v.offlineText));
    }

    void instrumentChip_data() {
        QTest::addColumn<InstrumentChoice>("choice");
        QTest::addColumn<QByteArray>("data"); // empty: no data
        QTest::addColumn<QString>("text");
        QTest::newRow("all, no data") << InstrumentChoice::all << QByteArray() << "GC + MGC";
        // With all instruments chosen the chip adds the demo mark without needing an account; for
        // a single one, the same guard adds nothing.
        QTest::newRow("all, demo")
            << InstrumentChoice::all << QByteArray(R"({"guard": {"state": "ok"}})")
            << "GC + MGC · Демо";
        QTest::newRow("MGC, no data") << InstrumentChoice::mgc << QByteArray() << "MGC";
        // The account is cut to its last four characters, so DEMO12345678 becomes 5678 behind two
        // bullets. A shorter one is shown whole after the bullets.
        QTest::newRow("guard account")
            << InstrumentChoice::gc
            << QByteArray(R"({"guard": {"state": "ok", "account": "DEMO12345678"}})")
            << "GC · Демо ••5678";
        QTest::newRow("two characters")
            << InstrumentChoice::gc << QByteArray(R"({"live": {"account": "ab"}})") << "GC · ••ab";
        // An account made of blanks is not the same as a missing one: it keeps its place as a
        // dash, and the demo mark stays.
        QTest::newRow("blanks") << InstrumentChoice::gc
                                << QByteArray(
                                       R"({"live": {"account": " \t "}, "guard": {"state": "ok"}})")
                                << "GC · Демо —";
        QTest::newRow("no account")
            << InstrumentChoice::gc << QByteArray(R"({"guard": {"state": "ok"}})") << "GC";
        // The state is compared by case, so this account is shown without the demo mark.
        QTest::newRow("OK is not ok")
            << InstrumentChoice::gc
            << QByteArray(R"({"guard": {"state": "OK", "account": "1234"}})") << "GC · ••1234";
    }

    void instrumentChip() {
        QFETCH(InstrumentChoice, choice);
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        // An empty text becomes an absent value here and is never passed to the JSON helper.
        const std::optional<DashboardData> d =
            data.isEmpty() ? std::nullopt : std::optional<DashboardData>(day(data));
        QCOMPARE(NowView::instrumentChipText(choice, d), text);
    }

    // A policy banner shares its read state with the alarm made from the same data, so reading
    // that alarm also removes the banner.
    void policyBannersFollowReadMarks() {
        const DashboardData d = day(R"({"live": {"fallback": true}})");
        const QDateTime now = utc("2024-05-01T10:00:00");
        AlarmInbox inbox;
        auto banners = NowView::policyBanners(d, inbox, now);
        QCOMPARE(banners.size(), std::size_t(1));
        QCOMPARE(banners[0].title, QStringLiteral("Запасной режим (fallback)"));
        QCOMPARE(banners[0].tone, int(Tone::warn));
        // Built from the same data as the banner, so that time, level and text give the identity
        // the banner is looked up by. Ten seconds after reading the banner is already gone,
        // whereas a read row in the alarms sheet lingers for minutes.
        const Alarm fallback = *fallbackAlarm(d);
        inbox.markRead({alarmID(fallback.ms, fallback.level, fallback.text)}, now.addSecs(-10));
        QVERIFY(NowView::policyBanners(d, inbox, now).empty());
    }

    // Status cards.
};

// Runs without a GUI application, which is enough because the tests compare plain values and
// create no windows.
QTEST_GUILESS_MAIN(TestNowView)
#include "tst_nowview.moc"

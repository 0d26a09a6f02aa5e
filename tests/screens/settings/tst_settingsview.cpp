/*
 * Checks the texts, tones and rows that the Settings tab's presenter functions return, mostly as
 * tables of input and expected output. A slot ending in `_data` fills the table, and the slot of
 * the same name without the ending fetches one row at a time and compares. Ages are measured from
 * one fixed moment instead of the machine's clock, so results such as "42 с" are exact. The
 * functions are called directly with plain values, with no store, network or QML engine.
 */
#include "screens/settings/cloudflareeditor.h"
#include "screens/settings/settingsview.h"

#include "client/apierror.h"
#include "ui/palette.h"

#include <QTest>
#include <QTimeZone>

using namespace SettingsView;
using OptState = std::optional<EndpointState>;
using OptTime = std::optional<QDateTime>;
using OptText = std::optional<QString>;
// The tables below carry these types in their columns, and Qt Test stores column values through
// the meta-type system.
Q_DECLARE_METATYPE(OptState)
Q_DECLARE_METATYPE(OptTime)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(APIEndpoint)
Q_DECLARE_METATYPE(Tone)
Q_DECLARE_METATYPE(LockOutcome)
Q_DECLARE_METATYPE(ThemeID)

namespace {

// Noon UTC on a fixed day. The tests pass it as the current time, so no result depends on when or
// in which time zone they run.
const QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0), QTimeZone::utc());

// A negative argument gives a moment after `now`: ago(-1) is 12:00:01, the case of a success
// recorded ahead of the clock.
OptTime ago(qint64 seconds) {
    return now.addSecs(-seconds);
}

// A default-built state counts as a success. An empty OptState is a different case: no request has
// finished yet.
EndpointState ok() {
    return {};
}

// The text is the message for the user and may be absent. Leaving out the kind gives a failure
// that cannot be classified, which has its own row in the connection table.
EndpointState failed(const std::optional<QString>& text, std::optional<APIError> kind = {}) {
    return EndpointState{false, text, kind};
}

} // namespace

// Qt Test pairs the slots by name, so a test and its `_data` slot must be renamed together;
// otherwise the fetches find no table and the test aborts.
class TestSettingsView : public QObject {
    Q_OBJECT

private slots:
    void address_data();
    void address();
    void connectionStatus_data();
    void connectionStatus();
    void freshness_data();
    void freshness();
    void freshErrorLine();
    void refreshRows_data();
    void refreshRows();
    void lockNotes_data();
    void lockNotes();
    void cloudflareSaveRule_data();
    void cloudflareSaveRule();
    void versionFallbacks_data();
    void versionFallbacks();
    void themeRows();
    void texts_data();
    void texts();
    void pollChoices();
};

// The host is shown only when a configured address has one; the other two rows fall back to the
// stored text.
void TestSettingsView::address_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::optional<QUrl>>("configured");
    QTest::addColumn<QString>("expected");
    // Scheme, port 8443 and path are all dropped, leaving the bare host.
    QTest::newRow("host alone") << QStringLiteral("https://dash.example:8443/x/")
                                << std::optional<QUrl>(QUrl("https://dash.example:8443/x"))
                                << QStringLiteral("dash.example");
    // The fallback is not trimmed: two blanks stored come back as two blanks.
    QTest::newRow("no configuration: stored text")
        << QStringLiteral("  ") << std::optional<QUrl>() << QStringLiteral("  ");
    // This URL is present but its host is empty, so having a configuration is not enough to
    // replace the stored text.
    QTest::newRow("address without host: stored text")
        << QStringLiteral("https:///path") << std::optional<QUrl>(QUrl("https:///path"))
        << QStringLiteral("https:///path");
}

void TestSettingsView::address() {
    QFETCH(QString, stored);
    QFETCH(std::optional<QUrl>, configured);
    QFETCH(QString, expected);
    QCOMPARE(addressText(stored, configured), expected);
}

// The text depends on the outcome first: nothing finished, success with its age, refused access,
// no connection, or an unreadable answer. Only a success gets the positive tone.
void TestSettingsView::connectionStatus_data() {
    QTest::addColumn<OptState>("state");
    QTest::addColumn<OptTime>("lastOk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Tone>("tone");
    // Qt Test converts a plain literal to QString when it is streamed into a row, so text columns
    // accept literals directly.
    QTest::newRow("no request finished") << OptState() << OptTime() << "—" << Tone::warn;
    // The state is wrapped in OptState because a streamed value must have exactly the column's
    // type.
    QTest::newRow("success just now")
        << OptState(ok()) << ago(0) << "Подключено · 0 с" << Tone::pos;
    QTest::newRow("success 42 s ago")
        << OptState(ok()) << ago(42) << "Подключено · 42 с" << Tone::pos;
    // The clock lags the success by up to a second: never "−1 с".
    QTest::newRow("success after the clock's last tick")
        << OptState(ok()) << ago(-1) << "Подключено · 0 с" << Tone::pos;
    // With no time the age is left out but the separator stays, so the expected text ends in a
    // blank.
    QTest::newRow("success without a time")
        << OptState(ok()) << OptTime() << "Подключено · " << Tone::pos;
    // Four ways of being refused share one text. The kind's number goes into the row name to tell
    // the rows apart in a failure report.
    for (auto kind : {APIError::Kind::unauthorized, APIError::Kind::forbidden,
                      APIError::Kind::redirected, APIError::Kind::accessLogin})
        QTest::newRow(qPrintable(QStringLiteral("refusal %1").arg(int(kind))))
            << OptState(failed(QStringLiteral("x"), APIError{kind, std::nullopt, 0})) << ago(30)
            << "Доступ не разрешён" << Tone::warn;
    // The last success was 30 s ago, yet neither that age nor the error's own message appears
    // after a failure.
    QTest::newRow("time-out") << OptState(failed(QStringLiteral("x"),
                                                 APIError::network(QStringLiteral("x"))))
                              << ago(30) << "Нет связи" << Tone::warn;
    // Without a kind the failure is reported as a lost connection, the same text as a network
    // error.
    QTest::newRow("failure of no known kind")
        << OptState(failed(QStringLiteral("x"))) << OptTime() << "Нет связи" << Tone::warn;
    // The server answered with nothing that could be read: as the live pill says it.
    const QString unread = QStringLiteral("Ответ не прочитан");
    QTest::newRow("answer too large")
        << OptState(failed(QStringLiteral("x"), APIError::answerTooLarge(QStringLiteral("x"))))
        << ago(30) << unread << Tone::warn;
    QTest::newRow("answer not decodable")
        << OptState(failed(QStringLiteral("x"), APIError::decoding(QStringLiteral("x")))) << ago(30)
        << unread << Tone::warn;
    // No earlier success is given here, and the text is the same as in the two rows above that
    // have one.
    QTest::newRow("answer not JSON")
        << OptState(failed(QStringLiteral("x"), APIError::notJSON(std::nullopt))) << OptTime()
        << unread << Tone::warn;
}

void TestSettingsView::connectionStatus() {
    QFETCH(OptState, state);
    QFETCH(OptTime, lastOk);
    QFETCH(QString, text);
    QFETCH(Tone, tone);
    // The namespace must be spelled out: inside this class the bare name finds the test slot,
    // which hides the presenter function.
    QCOMPARE(SettingsView::connectionStatus(state, lastOk, now), line(text, tone));
}

// Two results are checked separately: the status text gives the age, and the dot tells whether
// that age is acceptable for the endpoint.
void TestSettingsView::freshness_data() {
    QTest::addColumn<APIEndpoint>("endpoint");
    QTest::addColumn<bool>("feed");
    QTest::addColumn<OptState>("state");
    QTest::addColumn<OptTime>("lastOk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Tone>("dot");

    QTest::newRow("before any answer") << APIEndpoint::position << true << OptState() << OptTime()
                                       << "ещё не загружено" << Tone::muted;
    // The text is the same as before any answer, but the dot already follows the successful state.
    QTest::newRow("success without a time") << APIEndpoint::info << true << OptState(ok())
                                            << OptTime() << "ещё не загружено" << Tone::pos;
    // Each limit: equal is current, one second past is late.
    struct Limit {
        // Becomes the start of the row names, so it must be unique in the list below.
        const char* name;
        APIEndpoint endpoint;
        // Whether the live feed is on. In this list it separates the two limits for the full data.
        bool feed;
        // The greatest age in seconds that still gets the positive dot.
        int limit;
    };
    // The full data may be 60 s old while the feed is on but only 30 s without it. The six entries
    // give twelve rows, two per limit.
    for (const Limit& l : {Limit{"position", APIEndpoint::position, true, 6},
                           Limit{"data with feed", APIEndpoint::data, true, 60},
                           Limit{"data without feed", APIEndpoint::data, false, 30},
                           Limit{"markets", APIEndpoint::markets, true, 90},
                           Limit{"telegram", APIEndpoint::telegram, false, 90},
                           Limit{"info", APIEndpoint::info, true, 180}}) {
        // Ages under 120 s are written in seconds and longer ones in minutes. Only the 180 s limit
        // crosses over, and 180 / 60 gives the 3 minutes written out here.
        QTest::newRow(qPrintable(QStringLiteral("%1 at limit").arg(l.name)))
            << l.endpoint << l.feed << OptState(ok()) << ago(l.limit)
            << (l.limit < 120 ? QStringLiteral("%1 с назад").arg(l.limit)
                              : QStringLiteral("3 мин назад"))
            << Tone::pos;
        // For the 180 s limit this is 181 s, which still reads as 3 minutes because the remainder
        // is dropped. The dot alone shows the change there; the 90 s limits turn to "91 с назад".
        QTest::newRow(qPrintable(QStringLiteral("%1 past limit").arg(l.name)))
            << l.endpoint << l.feed << OptState(ok()) << ago(l.limit + 1)
            << (l.limit + 1 < 120 ? QStringLiteral("%1 с назад").arg(l.limit + 1)
                                  : QStringLiteral("3 мин назад"))
            << Tone::warn;
    }
    // An age of 45 s lies between the two limits for the full data, so this row and the next
    // differ only in the feed and the dot.
    QTest::newRow("data 45 s, feed on")
        << APIEndpoint::data << true << OptState(ok()) << ago(45) << "45 с назад" << Tone::pos;
    QTest::newRow("data 45 s, feed off")
        << APIEndpoint::data << false << OptState(ok()) << ago(45) << "45 с назад" << Tone::warn;
    // 150 s is two and a half minutes and is shown as 2. The age is also past the 90 s limit for
    // markets, but the failure's negative dot wins over the late one.
    QTest::newRow("failure after success")
        << APIEndpoint::markets << true << OptState(failed(QStringLiteral("Нет сети"))) << ago(150)
        << "ошибка · данные 2 мин назад" << Tone::neg;
    // With no earlier data to date, the status is the bare word and the part after the separator
    // disappears.
    QTest::newRow("failure without success")
        << APIEndpoint::telegram << true << OptState(failed(QStringLiteral("Нет сети")))
        << OptTime() << "ошибка" << Tone::neg;
    // The age would be -1 s; it is raised to 0 and counts as current.
    QTest::newRow("success recorded after the clock's tick")
        << APIEndpoint::position << true << OptState(ok()) << ago(-1) << "0 с назад" << Tone::pos;
}

void TestSettingsView::freshness() {
    QFETCH(APIEndpoint, endpoint);
    QFETCH(bool, feed);
    QFETCH(OptState, state);
    QFETCH(OptTime, lastOk);
    QFETCH(QString, text);
    QFETCH(Tone, dot);
    // The closing `false` says that this is not the last row of the list; freshErrorLine covers
    // the other value.
    const FreshRow row = freshRow(endpoint, state, lastOk, now, feed, false);
    QCOMPARE(row.path, raw(endpoint));
    QCOMPARE(row.status, text);
    // The row holds the tone as a plain integer, so the expected enum value is cast before
    // comparing.
    QCOMPARE(row.dot, int(dot));
}

// The second line depends on the message, not on the failure alone: a failed state without text
// has no error line.
void TestSettingsView::freshErrorLine() {
    const FreshRow withText = freshRow(
        APIEndpoint::data, failed(QStringLiteral("Сервер не отвечает")), ago(10), now, true, false);
    QVERIFY(withText.hasError);
    QCOMPARE(withText.error, QStringLiteral("Сервер не отвечает"));
    // The closing `true` marks the row as the last one, which the check of `last` below reads
    // back.
    const FreshRow withoutText =
        freshRow(APIEndpoint::data, failed(std::nullopt), ago(10), now, true, true);
    QVERIFY(!withoutText.hasError);
    QVERIFY(withoutText.last);
    // A success carries no second line.
    QVERIFY(!freshRow(APIEndpoint::data, ok(), ago(1), now, true, false).hasError);
}

// The chosen poll interval matters only while the feed is off. With the feed on, 3 s and 5 s give
// the same two texts.
void TestSettingsView::refreshRows_data() {
    QTest::addColumn<bool>("feed");
    QTest::addColumn<int>("poll");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("full");
    // Without the feed the position has no request of its own, so its row names the full data's
    // path instead of an interval.
    QTest::newRow("feed off, 5 s") << false << 5 << "нет, опрос /api/data"
                                   << "каждые 5 с";
    QTest::newRow("feed off, 3 s") << false << 3 << "нет, опрос /api/data"
                                   << "каждые 3 с";
    QTest::newRow("feed on, 5 s") << true << 5 << "каждые 1,5 с"
                                  << "каждые 10 с";
    QTest::newRow("feed on, 3 s") << true << 3 << "каждые 1,5 с"
                                  << "каждые 10 с";
}

void TestSettingsView::refreshRows() {
    QFETCH(bool, feed);
    QFETCH(int, poll);
    QFETCH(QString, position);
    QFETCH(QString, full);
    const std::vector<KeyValue> rows = SettingsView::refreshRows(feed, poll);
    // Only the first two rows vary with the input. The last member of a row is true for the
    // closing row alone.
    const std::vector<KeyValue> expected{
        {QStringLiteral("Позиция"), position, false},
        {QStringLiteral("Полные данные"), full, false},
        {QStringLiteral("Сессии, Telegram"), QStringLiteral("каждые 30 с"), false},
        {QStringLiteral("Календарь, новости"), QStringLiteral("каждые 60 с"), false},
        {QStringLiteral("В фоне"), QStringLiteral("опрос на паузе"), true},
    };
    // Comparing the whole vector also checks the number of rows and their order.
    QVERIFY(rows == expected);
    // The label helper must word an interval just as the full-data row does: 5 gives "каждые 5 с".
    QCOMPARE(intervalText(poll), QStringLiteral("каждые %1 с").arg(poll));
}

// The note depends on the outcome and, for a failed check, also on the name of the method: Face ID
// offers the passcode instead, while a refused passcode only asks for another try.
void TestSettingsView::lockNotes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<LockOutcome>("outcome");
    QTest::addColumn<OptText>("note");
    // A success leaves no note, so the settings row falls back to its default text.
    QTest::newRow("success") << "Face ID" << LockOutcome::success << OptText();
    QTest::newRow("cancel") << "Face ID" << LockOutcome::cancelled
                            << OptText("Не подтверждено — блокировка не включена.");
    QTest::newRow("failed biometry") << "Face ID" << LockOutcome::failed
                                     << OptText("Face ID не распознан. Можно ввести код-пароль "
                                                "этого iPhone.");
    QTest::newRow("failed passcode") << "код-пароль" << LockOutcome::failed
                                     << OptText("Код-пароль не принят. Попробуйте ещё раз.");
    QTest::newRow("unavailable") << "код-пароль" << LockOutcome::unavailable
                                 << OptText("На iPhone не настроен код-пароль — проверка "
                                            "недоступна.");
}

void TestSettingsView::lockNotes() {
    QFETCH(QString, name);
    QFETCH(LockOutcome, outcome);
    QFETCH(OptText, note);
    QCOMPARE(lockFailureNote(name, outcome), note);
    // The flag says whether the switch is still unsaved. When it is false, an attempt's note is
    // shown as a warning, and without one the default note is muted.
    QCOMPARE(lockNote(note, false),
             note ? line(*note, Tone::warn) : line(lockDefaultNote, Tone::muted));
    // A switch not saved yet says so, unless the attempt's own failure is to be read.
    QCOMPARE(lockNote(note, true), line(note.value_or(lockNotSavedNote), Tone::warn));
}

// Both fields need something other than blanks and tabs before saving is allowed.
void TestSettingsView::cloudflareSaveRule_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both empty") << ""
                                << "" << false;
    QTest::newRow("id only") << "abc"
                             << "" << false;
    QTest::newRow("secret only") << ""
                                 << "xyz" << false;
    // Blanks and a tab count as an empty field, so the filled secret alone does not enable the
    // button.
    QTest::newRow("blanks and tabs") << " \t "
                                     << "xyz" << false;
    QTest::newRow("both typed") << "abc"
                                << "xyz" << true;
    QTest::newRow("typed with blanks around") << "  abc\t"
                                              << " xyz " << true;
    // The button's rule trims blanks only; storing then trims the line breaks away.
    QTest::newRow("line breaks pass") << "\n"
                                      << "xyz" << true;
}

void TestSettingsView::cloudflareSaveRule() {
    QFETCH(QString, id);
    QFETCH(QString, secret);
    QFETCH(bool, enabled);
    // The rule is a static function of the two texts, so no editor object is needed.
    QCOMPARE(CloudflareEditor::canSave(id, secret), enabled);
}

// The version and the build fall back independently: a missing version becomes 2.4.30 and a
// missing build becomes 37, whatever the other one holds.
void TestSettingsView::versionFallbacks_data() {
    QTest::addColumn<OptText>("version");
    QTest::addColumn<OptText>("build");
    QTest::addColumn<QString>("text");
    QTest::newRow("both given") << OptText("0.1.0") << OptText("1a2b3c4d") << "0.1.0 (1a2b3c4d)";
    QTest::newRow("neither") << OptText() << OptText() << "2.4.30 (37)";
    // A build of one blank is treated like a missing one, while the version given beside it is
    // kept.
    QTest::newRow("blank build") << OptText("0.1.0") << OptText(" ") << "0.1.0 (37)";
    QTest::newRow("no version") << OptText() << OptText("abc") << "2.4.30 (abc)";
}

void TestSettingsView::versionFallbacks() {
    QFETCH(OptText, version);
    QFETCH(OptText, build);
    QFETCH(QString, text);
    QCOMPARE(versionText(version, build), text);
}

void TestSettingsView::themeRows() {
    // Day is the third theme, so index 2 is the one that must come out as selected below.
    const std::vector<ThemeRow> rows = SettingsView::themeRows(ThemeID::day);
    QCOMPARE(rows.size(), std::size_t(4));
    const QStringList names{"Золото", "Ночь", "День", "Графит"};
    // The rows must follow the order of allThemeIDs, since both the name and the raw value are
    // checked by index.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].name, names[qsizetype(i)]);
        QCOMPARE(rows[i].raw, raw(allThemeIDs[i]));
        QCOMPARE(rows[i].selected, i == 2);
        // A divider follows every row but the last of the four.
        QCOMPARE(rows[i].divider, i < 3);
    }
    // The selection is also put into words for screen readers; an unselected theme has no such
    // ending.
    QCOMPARE(rows[2].accessibleName, QStringLiteral("Тема День, выбрана"));
    QCOMPARE(rows[3].accessibleName, QStringLiteral("Тема Графит"));
    // Swatches read their own theme's column, whatever theme is selected or current.
    QCOMPARE(rows[1].page, QColor("#000000"));
    QCOMPARE(rows[1].card, QColor("#0E0F12"));
    QCOMPARE(rows[2].accent, QColor("#8A6410"));
    QCOMPARE(rows[3].positive, QColor("#4FD8A0"));
    QCOMPARE(rows[0].blue, QColor("#7FA8FF"));
    // rgb() ignores opacity, so this compares the colour alone and the next line checks the 0.55
    // alpha by itself. QCOMPARE on floats tolerates the small rounding of the stored alpha.
    QCOMPARE(rows[0].border.rgb(), QColor("#7C88A1").rgb());
    QCOMPARE(rows[0].border.alphaF(), 0.55f);
}

// The first column holds property names of the Texts gadget, so renaming a property means changing
// its row here too.
void TestSettingsView::texts_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char*, QString>> rows{
        {"title", "Настройки"},
        {"subtitle", "Подключение, состояние системы, о приложении"},
        {"connection", "Подключение"},
        {"help", "Справка"},
        {"appearance", "Оформление"},
        {"refresh", "Обновление"},
        {"protection", "Защита"},
        {"botState", "Состояние бота"},
        {"freshness", "Свежесть данных"},
        {"telegram", "Telegram-уведомления"},
        {"more", "Дополнительно"},
        {"about", "О приложении"},
        {"address", "Адрес"},
        {"token", "Токен"},
        {"status", "Статус"},
        {"botData", "Данные бота"},
        {"version", "Версия"},
        {"time", "Время"},
        {"timeValue", "Ташкент (UTC+5) и ET"},
        {"mode", "Режим"},
        {"modeValue", "только просмотр"},
        {"tutorial", "Обучение"},
        {"tutorialSub", "Где что находится · разделы и повтор"},
        {"tutorialAccessible", "Обучение. Где что находится, разделы и повтор"},
        {"check", "Проверить подключение"},
        {"aboutNote", "Имя — только просмотр. Приложение делает лишь GET-запросы к /api/*: не "
                      "включает и не выключает бота, не ставит и не отменяет ордера. Ордера и "
                      "включение бота — только на ПК."},
    };
    // The property name serves both as the row's name in reports and as the lookup key in the
    // test.
    for (const auto& [property, text] : rows)
        QTest::newRow(property) << QString::fromLatin1(property) << text;
}

// QML reads every fixed text of the tab from the presenter, the app's name in the closing note.
void TestSettingsView::texts() {
    QFETCH(QString, property);
    QFETCH(QString, text);
    const Texts t = SettingsView::texts(QStringLiteral("Имя"));
    // Reading goes through the meta-object, so a text passes only if it is also exposed as a
    // property under the expected name.
    const QMetaObject& meta = Texts::staticMetaObject;
    const int index = meta.indexOfProperty(qPrintable(property));
    // An unknown name gives -1. Stopping here reports the missing property by name, before an
    // invalid index is used.
    QVERIFY2(index >= 0, qPrintable(property));
    QCOMPARE(meta.property(index).readOnGadget(&t).toString(), text);
}

// The interval menu lists its choices by their seconds, each with the label the row shows.
void TestSettingsView::pollChoices() {
    const std::vector<PollChoice> expected{{3, QStringLiteral("каждые 3 с")},
                                           {5, QStringLiteral("каждые 5 с")},
                                           {10, QStringLiteral("каждые 10 с")}};
    QVERIFY(SettingsView::pollChoiceRows() == expected);
    // The stored interval's row; one the menu lacks marks none.
    QCOMPARE(SettingsView::pollIndex(3), 0);
    // The result is a position in the menu, not a number of seconds: 10 s is the third choice,
    // hence 2.
    QCOMPARE(SettingsView::pollIndex(10), 2);
    QCOMPARE(SettingsView::pollIndex(7), -1);
    // The Telegram notes are a list and do not fit the table of single strings, so their number
    // and opening words are checked here.
    const Texts t = SettingsView::texts(QStringLiteral("Имя"));
    QCOMPARE(t.telegramNotes.size(), 2);
    QVERIFY(t.telegramNotes[0].startsWith(QStringLiteral("Только просмотр: токен бота")));
    QVERIFY(t.telegramNotes[1].startsWith(QStringLiteral("Фоновых push-уведомлений нет")));
}

// A core application without a GUI is enough, as the tests open no window and the colours they
// compare are plain values.
QTEST_GUILESS_MAIN(TestSettingsView)
#include "tst_settingsview.moc"

/*
 * Checks the wording of bot alarms: how a raw English message becomes Russian text, when the
 * original is handed back beside it, and how stop states, day-limit reasons and alarm kinds are
 * named. Qt Test runs a _data slot before the slot of the same name, which fetches its columns by
 * name, so a column and its QFETCH variable must be spelled alike. The functions under test are
 * free functions and the tests share no state. Expected texts are given whole, so a change of one
 * character fails its row.
 */
#include "store/botalarmtext.h"

#include <QTest>

using OptText = std::optional<QString>;
// Declares the optional string to the meta-type system, through which Qt Test keeps the table
// cells.
Q_DECLARE_METATYPE(OptText)

class TestBotAlarmText : public QObject {
    Q_OBJECT

private slots:
    void rendering_data();
    void rendering();
    void stopState_data();
    void stopState();
    void dailyLimit_data();
    void dailyLimit();
    void levelLabel_data();
    void levelLabel();
};

// A filled sent means the text was translated and the trimmed original goes with it; an absent one
// means shown already is the message, or a dash.
void TestBotAlarmText::rendering_data() {
    QTest::addColumn<OptText>("kind");
    QTest::addColumn<OptText>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<OptText>("sent");

    const OptText none;
    const OptText warn = QStringLiteral("warn");

    QTest::newRow("missing text") << warn << none << "—" << none;
    QTest::newRow("blanks and newlines") << warn << OptText(" \n\t ") << "—" << none;
    // UNPROTECTED 12s stands in the text, yet no rule is applied: a message already in Russian is
    // only trimmed.
    QTest::newRow("russian passes through trimmed")
        << warn << OptText("  Позиция без стопа: UNPROTECTED 12s \n")
        << "Позиция без стопа: UNPROTECTED 12s" << none;
    // Kind lock with the word daily would give the day-limit text, as a later row shows, but the
    // Russian check comes before it.
    QTest::newRow("russian lock is not the limit text")
        << OptText("lock") << OptText("daily лимит") << "daily лимит" << none;
    QTest::newRow("unknown english as sent")
        << warn << OptText("  something odd ") << "something odd" << none;

    // Number and state are carried over from the message: -1 keeps its sign, and cancelled is
    // worded as in the stopState table.
    QTest::newRow("no confirmed stop, short, cancelled")
        << warn << OptText("position -1 has no confirmed working stop (stop state cancelled)")
        << "Нет подтверждённого стопа: позиция -1, состояние стопа — отменён. Если стоп не "
           "подтвердится за таймаут защиты, бот закроет позицию."
        << OptText("position -1 has no confirmed working stop (stop state cancelled)");
    QTest::newRow("own unprotected alarm")
        << warn << OptText("position 2 has no confirmed working stop (stop state none)")
        << "Нет подтверждённого стопа: позиция 2, состояние стопа — нет. Если стоп не "
           "подтвердится за таймаут защиты, бот закроет позицию."
        << OptText("position 2 has no confirmed working stop (stop state none)");
    // 45s becomes 45 с; what follows the seconds does not reach the shown text.
    QTest::newRow("unprotected seconds")
        << warn << OptText("UNPROTECTED 45s, flattening")
        << "Позиция без стопа дольше 45 с — рабочего стопа нет, бот закрывает позицию по рынку."
        << OptText("UNPROTECTED 45s, flattening");
    QTest::newRow("order not confirmed, anywhere")
        << warn << OptText("ATAS has not confirmed the order 17") << "Заявка не подтверждена ATAS."
        << OptText("ATAS has not confirmed the order 17");
    // Trimming comes before matching, and sent holds the trimmed text too. The reason after the
    // colon can be read only there.
    QTest::newRow("exit not sent after trimming")
        << warn << OptText("   exit (stop hit) NOT sent: busy") << "Выход не отправлен."
        << OptText("exit (stop hit) NOT sent: busy");
    // The rules heed case: the same words with EXIT in capitals fall back to the text as it came.
    QTest::newRow("EXIT in capitals matches nothing")
        << warn << OptText("EXIT (stop hit) NOT sent") << "EXIT (stop hit) NOT sent" << none;
    QTest::newRow("flat without exit fill")
        << warn << OptText("position is flat but no exit fill was seen (x)")
        << "Позиция закрыта, но сделки выхода в журнале нет — результат учтён по последней цене."
        << OptText("position is flat but no exit fill was seen (x)");
    QTest::newRow("settings deferred")
        << warn << OptText("settings changed while a position/order is active")
        << "Изменение настроек отложено — будет применено после закрытия текущей сделки."
        << OptText("settings changed while a position/order is active");
    // SHORT or LONG picks the word in parentheses, шорт or лонг; the reason after the colon is
    // left to sent.
    QTest::newRow("BE move short") << warn << OptText("BE move SHORT NOT sent: price beyond")
                                   << "Перенос стопа в безубыток не выполнен (шорт)."
                                   << OptText("BE move SHORT NOT sent: price beyond");
    QTest::newRow("BE move long") << warn << OptText("BE move LONG NOT sent: too close")
                                  << "Перенос стопа в безубыток не выполнен (лонг)."
                                  << OptText("BE move LONG NOT sent: too close");
    // Trimming takes the blank after the colon, and what is left no longer meets the rule that
    // matched the two rows above.
    QTest::newRow("BE move without a reason loses its blank to trimming")
        << warn << OptText("BE move LONG NOT sent: ") << "BE move LONG NOT sent:" << none;
    QTest::newRow("restore trips")
        << warn
        << OptText("restore: 3 closing trip(s) of a position carried in from before the day start "
                   "were not counted (entry price unknown)")
        << "Восстановление дня: не учтено закрытий позиции, перенесённой с прошлого дня, — 3 "
           "(цена входа неизвестна)."
        << OptText("restore: 3 closing trip(s) of a position carried in from before the day "
                   "start were not counted (entry price unknown)");
    QTest::newRow("rejected by ATAS") << warn << OptText("order 5 OpenOrder rejected by broker")
                                      << "Заявка не отправлена — отклонена ATAS."
                                      << OptText("order 5 OpenOrder rejected by broker");
    // This text meets both the UNPROTECTED rule and the unconfirmed-order rule, so changing their
    // order breaks the row.
    QTest::newRow("rule order: first match wins")
        << warn << OptText("UNPROTECTED 9s has not confirmed the order")
        << "Позиция без стопа дольше 9 с — рабочего стопа нет, бот закрывает позицию по рынку."
        << OptText("UNPROTECTED 9s has not confirmed the order");

    // For lock the UNPROTECTED rule is not asked at all. The text serves only to find the reason,
    // here daily.
    QTest::newRow("lock takes the limit path before the rules")
        << OptText("lock") << OptText("UNPROTECTED 9s daily")
        << "Лимит дня — торговля заблокирована (дневной убыток). Новые входы не открываются до "
           "нового торгового дня (18:00 ET)."
        << OptText("UNPROTECTED 9s daily");
    QTest::newRow("Lock with a capital is not a lock")
        << OptText("Lock") << OptText("daily loss limit reached") << "daily loss limit reached"
        << none;
}

void TestBotAlarmText::rendering() {
    QFETCH(OptText, kind);
    QFETCH(OptText, text);
    QFETCH(QString, shown);
    QFETCH(OptText, sent);
    const RenderedAlarmText r = botAlarmText(kind, text);
    QCOMPARE(r.shown, shown);
    // Optionals are compared whole, so an absent original and an empty one are different results.
    QCOMPARE(r.sent, sent);
}

void TestBotAlarmText::stopState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "none"
                          << "нет";
    // This is the word NULL in the text, not a null QString.
    QTest::newRow("null") << "NULL"
                          << "нет";
    QTest::newRow("empty") << ""
                           << "нет";
    QTest::newRow("blanks only") << " \t "
                                 << "нет";
    QTest::newRow("active") << "active"
                            << "активен";
    QTest::newRow("placed, capitals and spaces") << "  PLACED "
                                                 << "выставлен";
    QTest::newRow("cancelled") << "cancelled"
                               << "отменён";
    QTest::newRow("canceled") << "Canceled"
                              << "отменён";
    QTest::newRow("rejected") << "rejected"
                              << "отклонён";
    QTest::newRow("filled") << "filled"
                            << "исполнен";
    // The trimmed, case-blind form serves only for the lookup; an unknown state comes back
    // untouched, blanks included.
    QTest::newRow("unknown stays as sent") << " Pending "
                                           << " Pending ";
    // Blanks and tabs are cut here but a newline is not, unlike in botAlarmText, so this word
    // counts as unknown.
    QTest::newRow("a newline is not trimmed") << "placed\n"
                                              << "placed\n";
}

void TestBotAlarmText::stopState() {
    QFETCH(QString, state);
    QFETCH(QString, expected);
    QCOMPARE(stopStateText(state), expected);
}

// A reason carries its own leading blank, so an empty one leaves no gap before the full stop.
void TestBotAlarmText::dailyLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("daily") << "Daily loss limit hit"
                           << " (дневной убыток)";
    // The text names both a losing streak and a drawdown; the streak has to be looked for first.
    QTest::newRow("in a row beats drawdown") << "3 losses IN A ROW, drawdown 40%"
                                             << " (убытки подряд)";
    QTest::newRow("consecutive") << "consecutive losses"
                                 << " (убытки подряд)";
    // The word peak is enough for the drawdown reason, without drawdown itself.
    QTest::newRow("peak") << "down 30% from peak"
                          << " (просадка от пика)";
    QTest::newRow("no reason") << "trading halted"
                               << "";
}

void TestBotAlarmText::dailyLimit() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QCOMPARE(dailyLimitText(text),
             "Лимит дня — торговля заблокирована" + reason +
                 ". Новые входы не открываются до нового торгового дня (18:00 ET).");
}

void TestBotAlarmText::levelLabel_data() {
    QTest::addColumn<OptText>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("lock") << OptText("lock") << "Блокировка";
    QTest::newRow("error") << OptText("error") << "Ошибка";
    QTest::newRow("warn") << OptText("warn") << "Предупреждение";
    // Unlike stop states, kinds are compared exactly; Error gets the same label as warn or a
    // missing kind.
    QTest::newRow("Error is not exact") << OptText("Error") << "Предупреждение";
    QTest::newRow("missing") << OptText() << "Предупреждение";
}

void TestBotAlarmText::levelLabel() {
    QFETCH(OptText, kind);
    QFETCH(QString, label);
    QCOMPARE(alarmLevelLabel(kind), label);
}

// No application object is created, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestBotAlarmText)
#include "tst_botalarmtext.moc"

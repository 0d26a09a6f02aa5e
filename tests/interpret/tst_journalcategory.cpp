/*
 * Checks that the kind of a journal entry is turned into a Russian label and a colour tone. One
 * table feeds both lookups, so the two functions are tested against the same kinds and cannot
 * drift apart unnoticed.
 */
#include "interpret/journalcategory.h"

#include <QtTest>

using Insights::CategoryTone;

class TestJournalCategory : public QObject {
    Q_OBJECT
private slots:
    void labelAndTone_data();
    void labelAndTone();
};

void TestJournalCategory::labelAndTone_data() {
    QTest::addColumn<std::optional<QString>>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<CategoryTone>("tone");

    // A new kind needs a line here with the label and tone it should get; until then nothing
    // checks it.
    const struct {
        const char* kind;
        const char* label;
        CategoryTone tone;
    } known[] = {
        {"start", "Старт", CategoryTone::gold},
        {"settings", "Настройки", CategoryTone::mute},
        {"live", "Онлайн", CategoryTone::pos},
        {"history", "История", CategoryTone::mute},
        {"restore", "Восстановление", CategoryTone::info},
        {"warn", "Предупреждение", CategoryTone::warn},
        {"error", "Ошибка", CategoryTone::neg},
        {"risk", "Риск", CategoryTone::neg},
        {"decision", "Решение", CategoryTone::mute},
        {"trigger", "Взвод", CategoryTone::gold},
        {"disarm", "Сброс", CategoryTone::warn},
        {"levels", "Уровни", CategoryTone::info},
        {"day", "Новый день", CategoryTone::mute},
        {"blocked", "Отказ", CategoryTone::warn},
        {"order", "Заявка", CategoryTone::mute},
        {"fill", "Исполнение", CategoryTone::pos},
        {"bracket", "Стоп/цель", CategoryTone::mute},
        {"trade", "Сделка", CategoryTone::pos},
        {"ACTION", "Действие", CategoryTone::mute},
        {"be", "Б/У", CategoryTone::mute},
        {"trail", "Трейл", CategoryTone::gold},
        {"fallback", "Запасной режим", CategoryTone::warn},
    };
    for (const auto& k : known) {
        // The kind also serves as the row name. The labels hold Cyrillic, so they are decoded as
        // UTF-8.
        QTest::newRow(k.kind) << std::optional<QString>(QString::fromUtf8(k.kind))
                              << QString::fromUtf8(k.label) << k.tone;
    }

    // Matching is exact: other spellings keep their own text and are muted.
    for (const char* other : {"action", "Fill", " fill", "fill ", "heartbeat", ""}) {
        const QString text = QString::fromUtf8(other);
        // The quotes make outer spaces visible in the row name and give the empty text a name too.
        QTest::newRow(qPrintable("other '" + text + "'"))
            << std::optional<QString>(text) << text << CategoryTone::mute;
    }
    // No kind gives an empty label and no placeholder text.
    QTest::newRow("missing") << std::optional<QString>() << QString() << CategoryTone::mute;
}

void TestJournalCategory::labelAndTone() {
    QFETCH(std::optional<QString>, kind);
    QFETCH(QString, label);
    QFETCH(CategoryTone, tone);
    QCOMPARE(Insights::categoryLabel(kind), label);
    QCOMPARE(Insights::categoryTone(kind), tone);
}

QTEST_APPLESS_MAIN(TestJournalCategory)
#include "tst_journalcategory.moc"

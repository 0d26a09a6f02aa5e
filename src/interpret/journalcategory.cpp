/*
 * Translates the kind of a journal row into a Russian label and a colour class through one
 * constant table. Both public functions use the same lookup and differ only in their fallback, so
 * a new kind needs just one more table row and the matching array size.
 */
#include "interpret/journalcategory.h"

#include <array>

namespace Insights {

namespace {

// The views point at string literals, which live as long as the program, so the table owns no text
// and can be built at compile time.
struct Category {
    QStringView kind;
    QStringView label;
    CategoryTone tone;
};

// Kinds are matched exactly: the bot writes them in these spellings, and "ACTION" is upper case.
constexpr std::array<Category, 22> categories{{
    {u"start", u"Старт", CategoryTone::gold},
    {u"settings", u"Настройки", CategoryTone::mute},
    {u"live", u"Онлайн", CategoryTone::pos},
    {u"history", u"История", CategoryTone::mute},
    {u"restore", u"Восстановление", CategoryTone::info},
    {u"warn", u"Предупреждение", CategoryTone::warn},
    {u"error", u"Ошибка", CategoryTone::neg},
    {u"risk", u"Риск", CategoryTone::neg},
    {u"decision", u"Решение", CategoryTone::mute},
    {u"trigger", u"Взвод", CategoryTone::gold},
    {u"disarm", u"Сброс", CategoryTone::warn},
    {u"levels", u"Уровни", CategoryTone::info},
    {u"day", u"Новый день", CategoryTone::mute},
    {u"blocked", u"Отказ", CategoryTone::warn},
    {u"order", u"Заявка", CategoryTone::mute},
    {u"fill", u"Исполнение", CategoryTone::pos},
    {u"bracket", u"Стоп/цель", CategoryTone::mute},
    {u"trade", u"Сделка", CategoryTone::pos},
    {u"ACTION", u"Действие", CategoryTone::mute},
    {u"be", u"Б/У", CategoryTone::mute},
    {u"trail", u"Трейл", CategoryTone::gold},
    {u"fallback", u"Запасной режим", CategoryTone::warn},
}};

// Gives a pointer into the constant table, which stays valid for good, or null for a missing or
// unlisted kind. The comparison is case-sensitive, so "action" does not find "ACTION".
const Category* find(const std::optional<QString>& kind) {
    if (!kind)
        return nullptr;
    for (const Category& c : categories) {
        if (c.kind == *kind)
            return &c;
    }
    return nullptr;
}

} // namespace

// The label is copied into a string of its own, so the caller does not depend on the table.
QString categoryLabel(const std::optional<QString>& kind) {
    if (const Category* c = find(kind))
        return c->label.toString();
    return kind.value_or(QString());
}

CategoryTone categoryTone(const std::optional<QString>& kind) {
    const Category* c = find(kind);
    return c ? c->tone : CategoryTone::mute;
}

} // namespace Insights

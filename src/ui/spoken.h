#pragma once

// Russian phrases for the screen reader where the visual text (signed money with symbols,
// charts, dots) would read badly aloud. Pure: no clock, no store, no locale.

#include "interpret/calc.h"
#include "interpret/insightsday.h"

#include <QString>

#include <optional>
#include <vector>

// "7 долларов", "12,35 доллара": the amount without its sign, in whole cents.
QString spokenDollars(double amount);
// "прибыль 125 долларов", "убыток 12,50 доллара", "ноль", "нет данных".
QString spokenPnl(std::optional<double> amount);
// "22 секунды назад", "2 минуты назад", "возраст неизвестен".
QString spokenAge(std::optional<double> seconds);
// "Позиция: Лонг, 2 контракта. Нереализованный P&L: прибыль 125 долларов, цена 2345,6."
QString spokenPosition(const Calc::Position& position);
// "График сделок дня: 3 сделки, прибыльных 2, убыточных 1. Итог прибыль 45,50 доллара."
QString spokenTradesChart(const std::vector<Insights::DayTrade>& trades);
// A figure read with its label, as a card shows them side by side: "Комиссии: 4.50 $", then
// ", " and the line below it when there is one ("Риск до стопа: 120 $, 2 тика").
QString spokenFigure(const QString& label, const QString& value, const QString& sub = {});
// An event's importance 1…3 (dots on screen) as its word: "слабо", "средне", "сильно"; " " else.
QString importanceWord(int level);

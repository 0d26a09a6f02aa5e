/*
 * Keeps the welcome page's feature rows in one table and hands them to QML as parallel lists, so
 * an index means the same row in each; it also switches the page step.
 */
#include "app/onboarding.h"

const std::array<OnboardingModel::Feature, 3>& OnboardingModel::features() {
    static const std::array<Feature, 3> rows{{
        {QStringLiteral("gauge.with.dots.needle.67percent"),
         QStringLiteral("Всё главное за 2 секунды"),
         QStringLiteral("Работает ли бот, P&L дня, позиция, тревоги")},
        {QStringLiteral("arrow.left.arrow.right"), QStringLiteral("Сделки и сигналы"),
         QStringLiteral("Каждая сделка и почему бот вошёл")},
        {QStringLiteral("chart.bar.fill"), QStringLiteral("Рынок"),
         QStringLiteral("Сессии, уровни VAL/POC/VAH, календарь")},
    }};
    return rows;
}

namespace {
// Takes a pointer to a `Feature` member and reads it from each row: `&Feature::title` gives the
// three titles in table order.
template <typename Field> QStringList column(Field field) {
    QStringList texts;
    for (const OnboardingModel::Feature& feature : OnboardingModel::features())
        texts.append(feature.*field);
    return texts;
}
} // namespace

QStringList OnboardingModel::featureSymbols() {
    return column(&Feature::symbol);
}

QStringList OnboardingModel::featureTitles() {
    return column(&Feature::title);
}

QStringList OnboardingModel::featureSubtitles() {
    return column(&Feature::subtitle);
}

void OnboardingModel::setStep(int step) {
    // A repeated step sends no signal, so `goBack` on the welcome page does not make bindings run
    // again.
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged();
}

/*
 * Builds what the sheet of one run shows, as lists of key and value rows. view() is the entry: it
 * looks the run up by name, makes the time rows from it, and adds the summary rows and scope note
 * when the load carries dashboard data. Nothing is kept between calls, so a change of run list,
 * load state or `now` takes a new call. The rows stay typed until QML reads them, when listOf()
 * wraps them as variants.
 */
#include "screens/journal/runsheet.h"

#include "interpret/formatters.h"
#include "interpret/journalsource.h"
#include "model/servertime.h"

namespace RunSheet {

// Returns a copy, so the result stays usable after the list is replaced.
std::optional<Insights::CsvFile> findRun(const std::vector<Insights::CsvDay>& days,
                                         const QString& name) {
    for (const Insights::CsvDay& day : days)
        for (const Insights::CsvFile& file : day.files)
            if (file.name == name)
                return file;
    return std::nullopt;
}

QString tashkentText(const QDateTime& moment, bool zoneWord) {
    const QTimeZone& zone = tashkentZone();
    QString text = Insights::dayMonthText(moment, zone) + QStringLiteral(", ") +
                   cachedFormatter(QStringLiteral("HH:mm:ss"), zone, posixLocale()).format(moment);
    if (zoneWord)
        text += QStringLiteral(" Ташкент");
    return text;
}

QString newYorkText(const QDateTime& moment) {
    return cachedFormatter(QStringLiteral("dd.MM HH:mm:ss"), newYorkZone(), posixLocale())
        .format(moment);
}

// Each row but the status depends on its own optional field, so a run with only a size gives
// "Размер" and "Статус". With no run at all the status row still stands alone.
std::vector<Row> timeRows(const std::optional<Insights::CsvFile>& run, const QDateTime& now) {
    std::vector<Row> rows;
    const auto add = [&rows](const QString& key, const QString& value) {
        rows.push_back(Row{key, value, int(Tone::primary), false});
    };
    if (run && run->started) {
        add(QStringLiteral("Старт"), tashkentText(*run->started, true));
        add(QStringLiteral("То же по ET"), newYorkText(*run->started));
    }
    // `endsNow` is tested first and wins over a recorded end time, so a run that has both shows
    // "сейчас".
    if (run && run->endsNow)
        add(QStringLiteral("Конец"), QStringLiteral("сейчас"));
    else if (run && run->ended)
        add(QStringLiteral("Конец"), tashkentText(*run->ended, true));
    if (run)
        if (const auto duration = JournalSource::runDuration(*run, now))
            add(QStringLiteral("Длительность"), *duration);
    if (run && run->modified)
        add(QStringLiteral("Изменён"), tashkentText(*run->modified, false));
    if (run && run->size)
        add(QStringLiteral("Размер"), Insights::formatFileSize(*run->size));
    // A run missing from the list counts as not running and reads "Завершён".
    const bool running = run && run->isCurrent;
    // This row closes the list, so it alone among the time rows sets `last`; a row added after it
    // would have to take the flag over.
    rows.push_back(Row{QStringLiteral("Статус"),
                       running ? QStringLiteral("Идёт") : QStringLiteral("Завершён"),
                       int(running ? Tone::gold : Tone::mute), true});
    return rows;
}

std::vector<Row> summaryRows(const DashboardData& s) {
    const auto count = [](std::optional<qint64> n) { return QString::number(n.value_or(0)); };
    // The count in the cards wins whenever it is present, even when it is 0. Otherwise the length
    // of the signal list is used, and a missing list counts as 0.
    QString signalCount;
    if (s.cards && s.cards->signals_)
        signalCount = QString::number(*s.cards->signals_);
    else
        signalCount = QString::number(s.signals_ ? qint64(s.signals_->size()) : 0);
    // With stats the text is total, then wins and losses, such as "5 (3 / 2)", a missing number
    // printing as 0. Without stats it is a bare "0" with no brackets.
    QString trades = QStringLiteral("0");
    if (s.stats)
        trades = count(s.stats->trades) + QStringLiteral(" (") + count(s.stats->wins) +
                 QStringLiteral(" / ") + count(s.stats->losses) + QLatin1Char(')');
    // One value feeds both the text and the tone of "Итог", so the two can't disagree.
    const std::optional<double> net = s.stats ? s.stats->net : std::nullopt;
    return {
        {QStringLiteral("Режим"), s.mode.value_or(QStringLiteral("—")), int(Tone::primary), false},
        {QStringLiteral("Строк · битых"), count(s.rows) + QStringLiteral(" · ") + count(s.badRows),
         int(Tone::primary), false},
        {QStringLiteral("Сигналов"), signalCount, int(Tone::primary), false},
        {QStringLiteral("Сделок"), trades, int(Tone::primary), false},
        {QStringLiteral("Итог"), Insights::formatMoney(net, true, false), int(pnlTextTone(net)),
         true},
    };
}

QString scopeNote(const DashboardData& s) {
    const QString scope = s.cards && s.cards->scope ? *s.cards->scope : QStringLiteral("—");
    return QStringLiteral("Охват итогов — как у дашборда при выборе этого файла: ") + scope +
           QLatin1Char('.');
}

static QVariantList listOf(const std::vector<Row>& rows) {
    QVariantList list;
    for (const Row& row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

QVariantList View::timeList() const {
    return listOf(times);
}

QVariantList View::summaryList() const {
    return summary ? listOf(*summary) : QVariantList();
}

View view(const QString& name, const std::vector<Insights::CsvDay>& days, const Load& load,
          const QDateTime& now) {
    View v;
    v.name = name;
    v.times = timeRows(findRun(days, name), now);
    // The rows and the scope note are set together from the same data. They don't depend on
    // `loading` or `error`, so a summary already held stays visible during a reload or next to an
    // error.
    if (load.summary) {
        v.summary = summaryRows(*load.summary);
        v.scope = scopeNote(*load.summary);
    }
    v.loading = load.loading;
    v.loadTitle = load.loading ? QStringLiteral("Загружаю…") : QStringLiteral("Загрузить сводку");
    v.error = load.error;
    return v;
}

} // namespace RunSheet

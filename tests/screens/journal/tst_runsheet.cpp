#include "screens/journal/runrow.h"
#include "screens/journal/runsheet.h"

#include <QtTest>

namespace {

QDateTime utc(const char* text) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// Started 2026-12-13 04:30:15 UTC = 09:30:15 Tashkent = 23:30:15 ET the day before.
Insights::CsvFile run() {
    Insights::CsvFile f;
    f.name = QStringLiteral("decisions_20261213_043015.csv");
    f.started = utc("2026-12-13T04:30:15");
    return f;
}

const QDateTime now = utc("2026-12-13T10:00:00");

QStringList keys(const std::vector<RunSheet::Row>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << r.key;
    return out;
}

QString value(const std::vector<RunSheet::Row>& rows, const QString& key) {
    for (const auto& r : rows)
        if (r.key == key)
            return r.value;
    return QStringLiteral("<none>");
}

} // namespace

using OptionalRun = std::optional<Insights::CsvFile>;
Q_DECLARE_METATYPE(OptionalRun)
Q_DECLARE_METATYPE(DashboardData)

class TestRunSheet : public QObject {
    Q_OBJECT
private slots:
    void runRow_data();
    void runRow();
    void dayHeader();
    void timeRows_data();
    void timeRows();
    void runningRunFollowsTheClock();
    void fileSizes_data();
    void fileSizes();
    void summaryRows_data();
    void summaryRows();
    void findsRunByName();
    void loadStates();
};

void TestRunSheet::runRow_data() {
    QTest::addColumn<OptionalRun>("file");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("stats");
    QTest::addColumn<QString>("spoken");

    Insights::CsvFile current = run();
    current.isCurrent = true;
    current.endsNow = true;
    current.ended = now;
    current.trades = 2;
    current.pnl = 37.5;
    QTest::newRow("running")
        << OptionalRun(current) << "Запуск 09:30 → сейчас"
        << "5 ч 29 мин"
        << "2 сделки · +37.50\u00a0$"
        << "Запуск 09:30 → сейчас. 5 ч 29 мин. 2 сделки · +37.50\u00a0$. Идёт.";

    Insights::CsvFile overnight = run();
    overnight.ended = utc("2026-12-13T20:05:00"); // 01:05 the next Tashkent day
    QTest::newRow("ended the next day")
        << OptionalRun(overnight) << "Запуск 09:30 → 14 декабря 01:05"
        << "15 ч 34 мин"
        << ""
        << "Запуск 09:30 → 14 декабря 01:05. 15 ч 34 мин";

    Insights::CsvFile noStart;
    noStart.name = QStringLiteral("odd.csv");
    noStart.ended = utc("2026-12-13T06:00:00");
    noStart.trades = 0;
    QTest::newRow("no start, no trades") << OptionalRun(noStart) << "Запуск → 13 декабря 11:00"
                                         << ""
                                         << ""
                                         << "Запуск → 13 декабря 11:00";

    Insights::CsvFile tradesOnly = run();
    tradesOnly.trades = 1;
    QTest::newRow("trades without a profit figure") << OptionalRun(tradesOnly) << "Запуск 09:30"
                                                    << ""
                                                    << "1 сделка"
                                                    << "Запуск 09:30. 1 сделка";
}

void TestRunSheet::runRow() {
    QFETCH(OptionalRun, file);
    QFETCH(QString, label);
    QFETCH(QString, duration);
    QFETCH(QString, stats);
    QFETCH(QString, spoken);
    const RunRow::View v = RunRow::view(*file, now);
    QCOMPARE(v.label, label);
    QCOMPARE(v.durationText(), duration);
    QCOMPARE(v.statsText(), stats);
    QCOMPARE(v.hasDetail(), !duration.isEmpty() || !stats.isEmpty());
    QCOMPARE(v.spoken, spoken);
    QCOMPARE(v.running, file->isCurrent);
    // The statistics are muted without a profit figure, coloured by it otherwise.
    QCOMPARE(v.pnlValue().isValid(), file->pnl.has_value());
}

void TestRunSheet::dayHeader() {
    Insights::CsvDay day;
    day.key = QStringLiteral("2026-12-13");
    day.title = QStringLiteral("13 декабря");
    day.files = {run(), run()};
    day.pnl = 12;
    RunRow::Day d = RunRow::day(day, now);
    QCOMPARE(d.title, QStringLiteral("13 декабря · 2 запуска"));
    QCOMPARE(d.spoken, QStringLiteral("13 декабря, 2 запуска"));
    // A result only for a day with trades.
    QVERIFY(!d.hasResult());
    day.trades = 0;
    QVERIFY(!RunRow::day(day, now).hasResult());
    day.trades = 3;
    d = RunRow::day(day, now);
    QCOMPARE(d.tradesText(), QStringLiteral("3 сделки"));
    QCOMPARE(d.resultText(), QStringLiteral("+12.00\u00a0$"));
    // The header is read as one phrase, its result in words.
    QCOMPARE(d.spoken, QStringLiteral("13 декабря, 2 запуска, 3 сделки, прибыль 12 долларов"));
    QCOMPARE(int(d.runs.size()), 2);
}

void TestRunSheet::timeRows_data() {
    QTest::addColumn<OptionalRun>("file");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("status");

    Insights::CsvFile full = run();
    full.ended = utc("2026-12-13T20:05:00");
    full.modified = utc("2026-12-13T20:04:59");
    full.size = 2048;
    QTest::newRow("finished, everything known")
        << OptionalRun(full) << QStringList{"Старт",   "То же по ET", "Конец", "Длительность",
                                            "Изменён", "Размер",      "Статус"}
        << "Завершён";

    Insights::CsvFile noStart;
    noStart.name = QStringLiteral("x");
    noStart.modified = utc("2026-12-13T05:00:00");
    QTest::newRow("no start: no start, ET or duration rows")
        << OptionalRun(noStart) << QStringList{"Изменён", "Статус"} << "Завершён";
    QTest::newRow("run not in the list: status alone")
        << OptionalRun() << QStringList{"Статус"} << "Завершён";
}

void TestRunSheet::timeRows() {
    QFETCH(OptionalRun, file);
    QFETCH(QStringList, keys);
    QFETCH(QString, status);
    const auto rows = RunSheet::timeRows(file, now);
    QCOMPARE(::keys(rows), keys);
    QCOMPARE(rows.back().value, status);
    QCOMPARE(rows.back().tone, int(Tone::mute));
    for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].last, i + 1 == rows.size());
    if (file && file->started) {
        // The same start in both zones; only the Tashkent texts name their zone, and the
        // last change has no zone word.
        QCOMPARE(value(rows, "Старт"), QStringLiteral("13 декабря, 09:30:15 Ташкент"));
        QCOMPARE(value(rows, "То же по ET"), QStringLiteral("12.12 23:30:15"));
    }
    if (file && file->ended) {
        QCOMPARE(value(rows, "Конец"), QStringLiteral("14 декабря, 01:05:00 Ташкент"));
        QCOMPARE(value(rows, "Изменён"), QStringLiteral("14 декабря, 01:04:59"));
        QCOMPARE(value(rows, "Размер"), QStringLiteral("2 КБ"));
    }
}

void TestRunSheet::runningRunFollowsTheClock() {
    Insights::CsvFile current = run();
    current.isCurrent = true;
    current.endsNow = true;
    auto rows = RunSheet::timeRows(current, utc("2026-12-13T04:30:45"));
    QCOMPARE(value(rows, "Конец"), QStringLiteral("сейчас"));
    QCOMPARE(value(rows, "Длительность"), QStringLiteral("30 с"));
    QCOMPARE(rows.back().value, QStringLiteral("Идёт"));
    QCOMPARE(rows.back().tone, int(Tone::gold));
    rows = RunSheet::timeRows(current, utc("2026-12-13T04:32:15"));
    QCOMPARE(value(rows, "Длительность"), QStringLiteral("2 мин"));
}

void TestRunSheet::fileSizes_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 Б";
    QTest::newRow("1023") << qint64(1023) << "1023 Б";
    QTest::newRow("1024") << qint64(1024) << "1 КБ";
    QTest::newRow("1 048 575") << qint64(1048575) << "1024 КБ";
    QTest::newRow("1 048 576") << qint64(1048576) << "1.0 МБ";
    QTest::newRow("1.5 МБ") << qint64(1572864) << "1.5 МБ";
}

void TestRunSheet::fileSizes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    Insights::CsvFile f = run();
    f.size = bytes;
    QCOMPARE(value(RunSheet::timeRows(f, now), "Размер"), text);
}

void TestRunSheet::summaryRows_data() {
    QTest::addColumn<DashboardData>("summary");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<bool>("hasNet");

    QTest::newRow("nothing") << DashboardData{} << QStringList{"—", "0 · 0", "0", "0", "—"} << "—"
                             << false;

    DashboardData full;
    full.mode = QStringLiteral("live");
    full.rows = 120;
    full.badRows = 2;
    full.signals_ = std::vector<Signal>(5);
    full.cards = Cards{};
    full.cards->signals_ = 7;
    full.cards->scope = QStringLiteral("торговый день");
    full.stats = Stats{};
    full.stats->trades = 3;
    full.stats->wins = 2;
    full.stats->losses = 1;
    full.stats->net = -12.5;
    QTest::newRow("full") << full
                          << QStringList{"live", "120 · 2", "7", "3 (2 / 1)", "−12.50\u00a0$"}
                          << "торговый день" << true;

    DashboardData partial;
    partial.rows = 120;
    partial.signals_ = std::vector<Signal>(4);
    partial.stats = Stats{};
    partial.stats->trades = 3;
    partial.stats->losses = 1;
    QTest::newRow("no cards, stats without wins, no bad rows")
        << partial << QStringList{"—", "120 · 0", "4", "3 (0 / 1)", "—"} << "—" << false;
}

void TestRunSheet::summaryRows() {
    QFETCH(DashboardData, summary);
    QFETCH(QStringList, values);
    QFETCH(QString, scope);
    QFETCH(bool, hasNet);
    const auto rows = RunSheet::summaryRows(summary);
    QCOMPARE(keys(rows), (QStringList{"Режим", "Строк · битых", "Сигналов", "Сделок", "Итог"}));
    QStringList got;
    for (const auto& r : rows)
        got << r.value;
    QCOMPARE(got, values);
    QVERIFY(rows.back().last && !rows[3].last);
    // The net's tone: the full row's −12.50 is a loss, a missing net the primary text.
    QCOMPARE(rows.back().tone, int(hasNet ? Tone::neg : Tone::primary));
    QCOMPARE(RunSheet::scopeNote(summary),
             "Охват итогов — как у дашборда при выборе этого файла: " + scope + ".");
}

void TestRunSheet::findsRunByName() {
    Insights::CsvDay a, b;
    Insights::CsvFile first = run();
    first.size = 1;
    Insights::CsvFile second = run();
    second.size = 2;
    a.files = {first};
    b.files = {second};
    QCOMPARE(RunSheet::findRun({a, b}, run().name)->size, std::optional<qint64>(1));
    QVERIFY(!RunSheet::findRun({a, b}, QStringLiteral("decisions_20000101_000000.csv")));
}

void TestRunSheet::loadStates() {
    RunSheet::Load load;
    RunSheet::View v = RunSheet::view(run().name, {}, load, now);
    QCOMPARE(v.loadTitle, QStringLiteral("Загрузить сводку"));
    QVERIFY(!v.hasSummary() && !v.hasError());
    load.loading = true;
    QCOMPARE(RunSheet::view(run().name, {}, load, now).loadTitle, QStringLiteral("Загружаю…"));
    load = {false, std::nullopt, QStringLiteral("Неизвестное имя файла")};
    v = RunSheet::view(run().name, {}, load, now);
    QCOMPARE(v.errorText(), QStringLiteral("Неизвестное имя файла"));
    load = {false, DashboardData{}, std::nullopt};
    v = RunSheet::view(run().name, {}, load, now);
    QVERIFY(v.hasSummary());
    QCOMPARE(v.summaryList().size(), 5);
}

QTEST_GUILESS_MAIN(TestRunSheet)
#include "tst_runsheet.moc"

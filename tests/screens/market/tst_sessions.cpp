/*
 * Checks how trading-session data becomes the drawn and spoken day of the Market tab. SessionsCard
 * turns an answer, the endpoint states and a moment into a view, and that view carries the
 * timeline input from which SessionsTimeline computes pixel geometry. SessionsSpoken puts the same
 * input into words, and SessionsTimelineItem keeps the geometry and counts its repaints. Times are
 * mostly offsets from one Tashkent midnight, and expected pixels are worked out for a canvas of
 * 388 unless a test sets its own.
 */
#include "screens/market/sessionscard.h"
#include "screens/market/sessionsspoken.h"
#include "screens/market/sessionstimelineitem.h"

#include <QtTest>

namespace {

// The stamp has no zone, so it is parsed as local time; setTimeZone then keeps the clock reading
// and declares it UTC, which makes the result independent of the machine's zone. Converting with
// toTimeZone would shift it instead. Fractions of a second survive, as card() needs. Tashkent is
// five hours ahead, so 19:00 UTC is its midnight.
qint64 utcMs(const char* stamp) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t.toMSecsSinceEpoch();
}

// 2024-05-01 00:00 Tashkent.
const qint64 dayStart = utcMs("2024-04-30T19:00:00");
constexpr qint64 hour = 3'600'000;
// A plot of 288 (12 per hour) on a canvas of 388.
constexpr double width = 388;

// Either end may be std::nullopt, which stands for an end point the answer did not give.
Span span(std::optional<qint64> a, std::optional<qint64> b) {
    Span s;
    s.a = a;
    s.b = b;
    return s;
}

MarketRow sessionRow(const QString& name, std::vector<Span> spans) {
    MarketRow r;
    r.name = name;
    r.segments = std::move(spans);
    return r;
}

// The day is fixed while nowMs is free, so a test can put the moment before or after the drawn
// day. Leaving out the bot means no bot session, which is not the same as an empty one.
SessionsTimeline::Input input(std::vector<MarketRow> rows, qint64 nowMs,
                              std::optional<QString> bot = std::nullopt) {
    SessionsTimeline::Input in;
    in.rows = std::move(rows);
    in.dayStartMs = dayStart;
    in.nowMs = nowMs;
    in.botSession = std::move(bot);
    return in;
}

} // namespace

// Test tables carry their column values through Qt's meta-type system, so these types are declared
// to it. The macro specialises a Qt template and therefore has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(std::vector<Span>)
Q_DECLARE_METATYPE(QList<QRectF>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSessions : public QObject {
    Q_OBJECT
private slots:
    void bars_data();
    void bars();
    void nowLine_data();
    void nowLine();
    void rowsAndLabels();
    void spokenRows_data();
    void spokenRows();
    void botRow_data();
    void botRow();
    void hourMarks();
    void hourLabels_data();
    void hourLabels();
    void labelColumn_data();
    void labelColumn();
    void runningFromItsSecond_data();
    void runningFromItsSecond();
    void card();
    void cardContent();
    void tashkentDayStart();
    void itemRepaintsOnlyOnChange();
};

void TestSessions::bars_data() {
    QTest::addColumn<std::vector<Span>>("spans");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QList<bool>>("running");

    const qint64 noon = dayStart + 12 * hour;
    // Of the five hours, the two before midnight are cut off. The remaining three give 3 * 12 = 36
    // pixels, starting at the plot's left edge, 96.
    QTest::newRow("from the evening before: cut at the left edge")
        << std::vector<Span>{span(dayStart - 2 * hour, dayStart + 3 * hour)} << noon
        << QList<QRectF>{QRectF(96, 29, 36, 14)} << QList<bool>{false};
    // The start lies 22 * 12 = 264 pixels into the plot, and the cut at 24:00 leaves two hours, 24
    // pixels.
    QTest::newRow("into the next day: cut at the right edge")
        << std::vector<Span>{span(dayStart + 22 * hour, dayStart + 27 * hour)} << noon
        << QList<QRectF>{QRectF(96 + 264, 29, 24, 14)} << QList<bool>{false};
    // Cut to the day, both spans have zero length. They must vanish and not be widened to the
    // minimum bar.
    QTest::newRow("ends at the day's start, starts at its end: not drawn")
        << std::vector<Span>{span(dayStart - hour, dayStart),
                             span(dayStart + 24 * hour, dayStart + 25 * hour)}
        << noon << QList<QRectF>{} << QList<bool>{};
    QTest::newRow("a missing end point: not drawn")
        << std::vector<Span>{span(std::nullopt, noon), span(noon, std::nullopt)} << noon
        << QList<QRectF>{} << QList<bool>{};
    // A minute is 12 / 60 = 0.2 pixels wide, so the bar is widened to 2 to stay visible. Its left
    // edge stays at its true place, 144 into the plot.
    QTest::newRow("one minute: the minimum width")
        << std::vector<Span>{span(noon, noon + 60'000)} << dayStart
        << QList<QRectF>{QRectF(96 + 144, 29, 2, 14)} << QList<bool>{false};
    // A span includes its start and excludes its end, so at noon exactly one of two adjoining
    // sessions runs.
    QTest::newRow("now at the start runs, at the end does not")
        << std::vector<Span>{span(noon - hour, noon), span(noon, noon + hour)} << noon
        << QList<QRectF>{QRectF(96 + 132, 29, 12, 14), QRectF(96 + 144, 29, 12, 14)}
        << QList<bool>{false, true};
}

void TestSessions::bars() {
    QFETCH(std::vector<Span>, spans);
    QFETCH(qint64, now);
    QFETCH(QList<QRectF>, rects);
    QFETCH(QList<bool>, running);
    const SessionsTimeline::Geometry g =
        SessionsTimeline::geometry(input({sessionRow(QStringLiteral("Азия"), spans)}, now), width);
    QCOMPARE(g.rows.size(), std::size_t(1));
    QList<QRectF> gotRects;
    QList<bool> gotRunning;
    // Spans that are not drawn leave no bar behind, so both lists count drawn bars and not input
    // spans.
    for (const SessionsTimeline::Bar& bar : g.rows[0].bars) {
        gotRects << bar.rect;
        gotRunning << bar.running;
    }
    QCOMPARE(gotRects, rects);
    QCOMPARE(gotRunning, running);
    // The band covers the whole plot whatever the bars are: 388 less the 96 label column and a
    // right margin of 4 leaves 288.
    QCOMPARE(g.rows[0].band, QRectF(96, 29, 288, 14));
}

void TestSessions::nowLine_data() {
    QTest::addColumn<qint64>("now");
    QTest::addColumn<double>("x");
    // A moment outside the day is held to the nearer edge of the plot, 96 or 384, so the line
    // never leaves it. Within the day it moves 12 pixels an hour: 06:00 is 72 in.
    QTest::newRow("before the day") << dayStart - hour << 96.0;
    QTest::newRow("06:00") << dayStart + 6 * hour << 96.0 + 72;
    QTest::newRow("after the day") << dayStart + 25 * hour << 96.0 + 288;
}

void TestSessions::nowLine() {
    QFETCH(qint64, now);
    QFETCH(double, x);
    // Drawn also without rows.
    const SessionsTimeline::Geometry g = SessionsTimeline::geometry(input({}, now), width);
    QCOMPARE(g.nowX, x);
    // The triangle is 10 wide, centred on the line, and points down from y 12 to y 19. Without
    // rows the height is 26.
    QCOMPARE(g.nowTriangle, QPolygonF({QPointF(x - 5, 12), QPointF(x + 5, 12), QPointF(x, 19)}));
    QCOMPARE(g.height, 26.0);
}

void TestSessions::rowsAndLabels() {
    const std::vector<MarketRow> rows{sessionRow(QStringLiteral("Азия (бот)"), {}),
                                      sessionRow(QStringLiteral("RTH профиль"), {}), MarketRow{}};
    SessionsTimeline::Geometry g =
        SessionsTimeline::geometry(input(rows, dayStart, QStringLiteral("Азия")), width);
    // Each row adds 28 to the 26 of an empty timeline: 26 + 3 * 28 = 110. Row centres are 28 apart
    // as well, from 36 on, and the 7-pixel dot starts half its size above the centre, at 32.5.
    QCOMPARE(g.height, 110.0);
    QCOMPARE(g.rows[0].centerY, 36.0);
    QCOMPARE(g.rows[1].centerY, 64.0);
    QCOMPARE(g.rows[2].centerY, 92.0);
    QCOMPARE(g.rows[0].dot, QRectF(2, 32.5, 7, 7));
    // The label drops the "(бот)" suffix, but the bot flag still finds the row, since the raw name
    // begins with the bot session. A row without a name gets an empty label and still takes up its
    // place.
    QCOMPARE(g.rows[0].label, QStringLiteral("Азия"));
    QCOMPARE(g.rows[1].label, QStringLiteral("RTH-профиль"));
    QCOMPARE(g.rows[2].label, QString());
    QCOMPARE(g.rows[0].bot, true);
    QCOMPARE(g.rows[1].bot, false);
    QCOMPARE(g.rows[2].bot, false);
}

void TestSessions::botRow_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("botSession");
    QTest::addColumn<bool>("bot");
    const std::optional<QString> none;
    const std::optional<QString> empty = QStringLiteral("");
    const std::optional<QString> asia = QStringLiteral("Азия");
    // The match is a prefix test on the row's name, so a suffix such as "(бот)" does not break it.
    QTest::newRow("name begins with it")
        << std::optional<QString>(QStringLiteral("Азия (бот)")) << asia << true;
    QTest::newRow("other name") << std::optional<QString>(QStringLiteral("Лондон")) << asia
                                << false;
    // An absent bot session marks no row, unlike the empty one below, so the two must not be
    // merged into one value.
    QTest::newRow("no bot session") << asia << none << false;
    // An empty bot session: every name begins with it, an absent name (read as "") too.
    QTest::newRow("empty session, a name")
        << std::optional<QString>(QStringLiteral("Лондон")) << empty << true;
    QTest::newRow("empty session, absent name") << none << empty << true;
    QTest::newRow("empty session, empty name") << empty << empty << true;
    QTest::newRow("absent name") << none << asia << false;
}

void TestSessions::botRow() {
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, botSession);
    QFETCH(bool, bot);
    MarketRow row;
    row.name = name;
    const SessionsTimeline::Geometry g =
        SessionsTimeline::geometry(input({row}, dayStart, botSession), width);
    QCOMPARE(g.rows[0].bot, bot);
}

void TestSessions::spokenRows_data() {
    QTest::addColumn<std::vector<Span>>("spans");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QString>("spoken");

    // At noon the first case is inside its span of 11:00 to 19:30, while the second falls in the
    // gap between 09:00 and 13:00.
    const qint64 noon = dayStart + 12 * hour;
    QTest::newRow("running, the bot's own")
        << std::vector<Span>{span(dayStart + 11 * hour, dayStart + 19 * hour + hour / 2)} << noon
        << QStringLiteral("Лондон: 11:00–19:30, идёт, сессия бота");
    QTest::newRow("two spans, none running")
        << std::vector<Span>{span(dayStart + 3 * hour, dayStart + 9 * hour),
                             span(dayStart + 13 * hour, dayStart + 14 * hour)}
        << noon << QStringLiteral("Лондон: 03:00–09:00, 13:00–14:00, не идёт, сессия бота");
    // Times are cut to the day just as the bars are, and the day's end is spoken as 24:00, so that
    // it cannot be taken for the midnight at its start.
    QTest::newRow("cut at the day's edges, as drawn")
        << std::vector<Span>{span(dayStart - 2 * hour, dayStart + hour),
                             span(dayStart + 22 * hour, dayStart + 27 * hour)}
        << noon << QStringLiteral("Лондон: 00:00–01:00, 22:00–24:00, не идёт, сессия бота");
    // One span ends exactly at midnight and the other has no start, so neither is drawn. With
    // nothing left, the text says so and drops the running state, yet still names the bot's
    // session.
    QTest::newRow("nothing today")
        << std::vector<Span>{span(dayStart - 2 * hour, dayStart), span(std::nullopt, noon)} << noon
        << QStringLiteral("Лондон: сегодня нет, сессия бота");
}

void TestSessions::spokenRows() {
    QFETCH(std::vector<Span>, spans);
    QFETCH(qint64, now);
    QFETCH(QString, spoken);
    // The second row has no spans and is not the bot's, so it shows that the bot's ending stays
    // with its own row and that rows keep their order.
    const std::vector<MarketRow> rows{sessionRow(QStringLiteral("Лондон (бот)"), spans),
                                      sessionRow(QStringLiteral("Азия"), {})};
    QCOMPARE(SessionsSpoken::rows(input(rows, now, QStringLiteral("Лондон"))),
             QStringList({spoken, QStringLiteral("Азия: сегодня нет")}));
}

void TestSessions::hourMarks() {
    const SessionsTimeline::Geometry g = SessionsTimeline::geometry(input({}, dayStart), width);
    QStringList labels;
    QList<double> xs;
    for (const SessionsTimeline::HourMark& m : g.hours) {
        labels << m.label;
        xs << m.x;
    }
    QCOMPARE(labels, (QStringList{"06:00", "12:00", "18:00", "24:00"}));
    // Six hours are 72 pixels, so from 96 the marks fall at 168, 240, 312 and 384. Midnight at the
    // left edge has no mark.
    QCOMPARE(xs, (QList<double>{168, 240, 312, 384}));
    QCOMPARE(g.hours[2].labelCenter, QPointF(312, 7));
    // The last label is pulled in from the right edge.
    QCOMPARE(g.hours[3].labelCenter, QPointF(372, 7));
}

// Labels are placed from the right: 24:00 is kept first, then each earlier one if it clears the
// label kept after it. The last centre stays 16 from the canvas edge, or half its width if that is
// more: 388 - 16 = 372 for a width of 30, 388 - 20 = 368 for 40.
void TestSessions::hourLabels_data() {
    QTest::addColumn<double>("canvas");
    QTest::addColumn<double>("labelWidth");
    QTest::addColumn<QList<double>>("centers"); // of the labels drawn, left to right
    QTest::addColumn<QList<int>>("drawn");
    QTest::newRow("room for all") << 388.0 << 30.0 << QList<double>{168, 240, 312, 372}
                                  << QList<int>{0, 1, 2, 3};
    // Large text: the 24:00 label moves in so that it stays whole.
    QTest::newRow("wide labels stay inside")
        << 388.0 << 40.0 << QList<double>{168, 240, 312, 368} << QList<int>{0, 1, 2, 3};
    // A narrow plot (320 phone): 24:00 stays, the 18:00 before it goes.
    QTest::newRow("narrow plot") << 256.0 << 30.0 << QList<double>{135, 174, 240}
                                 << QList<int>{0, 1, 3};
    // With labels 40 wide, 12:00 at 174 starts at 154, while 06:00 at 135 reaches 155. That single
    // pixel of overlap drops it too.
    QTest::newRow("narrow plot, large text")
        << 256.0 << 40.0 << QList<double>{174, 236} << QList<int>{1, 3};
}

void TestSessions::hourLabels() {
    QFETCH(double, canvas);
    QFETCH(double, labelWidth);
    QFETCH(QList<double>, centers);
    QFETCH(QList<int>, drawn);
    const SessionsTimeline::Geometry g = SessionsTimeline::geometry(input({}, dayStart), canvas);
    // One width is passed for each of the four hour marks. The index in a result points back to
    // its mark, which is how the test can tell which labels were left out.
    const auto labels =
        SessionsTimeline::hourLabels(g.hours, std::vector<double>(4, labelWidth), canvas);
    QList<double> gotCenters;
    QList<int> gotDrawn;
    for (const SessionsTimeline::HourLabel& label : labels) {
        gotCenters << label.centerX;
        gotDrawn << int(label.index);
    }
    QCOMPARE(gotDrawn, drawn);
    QCOMPARE(gotCenters, centers);
}

void TestSessions::labelColumn_data() {
    QTest::addColumn<double>("widestName");
    QTest::addColumn<double>("canvas");
    QTest::addColumn<double>("column");
    // The column grows with the widest name, is held to half the canvas, and is then kept at 96 or
    // more. The last case shows that order: half of 180 is 90, yet 96 wins.
    QTest::newRow("short names keep 96") << 60.0 << 388.0 << 96.0;
    QTest::newRow("a long name widens it") << 90.5 << 388.0 << 110.0;
    QTest::newRow("held to half the width") << 200.0 << 388.0 << 194.0;
    QTest::newRow("never below 96") << 160.0 << 180.0 << 96.0;
}

void TestSessions::labelColumn() {
    QFETCH(double, widestName);
    QFETCH(double, canvas);
    QFETCH(double, column);
    QCOMPARE(SessionsTimeline::labelColumnFor(widestName, canvas), column);
    // The column is passed in here; calls that leave it out get 96. A wider column takes its room
    // from the plot's left, so the 24:00 mark stays 4 from the right edge for every column.
    const SessionsTimeline::Geometry g = SessionsTimeline::geometry(
        input({sessionRow(QStringLiteral("Азия"), {})}, dayStart), canvas, column);
    QCOMPARE(g.labelColumn, column);
    QCOMPARE(g.rows[0].band, QRectF(column, 29, canvas - column - 4, 14));
    QCOMPARE(g.hours[3].x, canvas - 4);
}

void TestSessions::runningFromItsSecond_data() {
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("running");
    // A session that starts at 15:00:30 Tashkent, in the middle of a minute.
    const qint64 start = utcMs("2024-05-01T10:00:30");
    // The moment is cut to its whole second before it is compared: start - 1 becomes 15:00:29, not
    // yet running, and start + 999 becomes the start itself. Cutting to the minute would give
    // 15:00:00 and show the session as running only from 15:01.
    QTest::newRow("a second before") << start - 1'000 << false;
    QTest::newRow("just before") << start - 1 << false;
    QTest::newRow("its first second") << start << true;
    QTest::newRow("within its first second") << start + 999 << true;
    QTest::newRow("29 s later") << start + 29'000 << true;
}

void TestSessions::runningFromItsSecond() {
    QFETCH(qint64, now);
    QFETCH(bool, running);
    // Must be the same moment as in the data function, whose rows are offsets from it.
    const qint64 start = utcMs("2024-05-01T10:00:30");
    MarketsData m;
    m.rows =
        std::vector<MarketRow>{sessionRow(QStringLiteral("Лондон"), {span(start, start + hour)})};
    const SessionsCard::View v = SessionsCard::sessionsCard(m, {}, now);
    const SessionsTimeline::Geometry g = SessionsTimeline::geometry(v.timeline, width);
    QCOMPARE(g.rows[0].bars[0].running, running);
    QCOMPARE(v.timeline.nowMs % 1'000, 0);
}

void TestSessions::card() {
    MarketsData m;
    m.rows = std::vector<MarketRow>{sessionRow(QStringLiteral("Азия"), {})};
    m.botSession = QStringLiteral("Азия");
    m.note = QString();
    // 15:00:59.9 Tashkent on 1 May.
    const qint64 now = utcMs("2024-05-01T10:00:59.900");
    SessionsCard::View v = SessionsCard::sessionsCard(m, {}, now);
    QCOMPARE(v.content, int(SessionsCard::Content::timeline));
    QCOMPARE(v.title, QStringLiteral("Сессии · 1 мая"));
    // The minute is cut and not rounded: 15:00:59.9 still reads 15:00. The title's date is the
    // Tashkent one.
    QCOMPARE(v.nowText, QStringLiteral("сейчас 15:00"));
    QVERIFY(!v.note); // an empty note is not shown
    QCOMPARE(v.timeline.dayStartMs, dayStart);
    QCOMPARE(v.timeline.botSession, m.botSession);
    // One row: 26 + 28 = 54.
    QCOMPARE(v.timelineHeight, 54.0);
    // The timeline follows the clock by whole seconds.
    QCOMPARE(v.timeline.nowMs, utcMs("2024-05-01T10:00:59"));
    // 900 ms earlier is 15:00:59.0, the same whole second, so the views must be equal in every
    // compared part. 100 ms later is 15:01:00, and the view must differ.
    QCOMPARE(SessionsCard::sessionsCard(m, {}, now - 900), v);
    QVERIFY(!(SessionsCard::sessionsCard(m, {}, now + 100) == v));

    m.note = QStringLiteral("перекрытие 08:00–11:30 ET");
    QCOMPARE(SessionsCard::sessionsCard(m, {}, now).note, m.note);
}

void TestSessions::cardContent() {
    const qint64 now = utcMs("2024-05-01T10:00:00");
    // The states are keyed by endpoint; the markets entry supplies the error text that the card
    // shows.
    EndpointStates failed{
        {APIEndpoint::markets, EndpointState{false, QStringLiteral("Нет сети"), {}}}};
    // Before any answer, no card; a failure shows its text.
    QCOMPARE(SessionsCard::sessionsCard(std::nullopt, {}, now).content,
             int(SessionsCard::Content::none));
    SessionsCard::View v = SessionsCard::sessionsCard(std::nullopt, failed, now);
    QCOMPARE(v.content, int(SessionsCard::Content::error));
    QCOMPARE(v.error, QStringLiteral("Нет сети"));
    QCOMPARE(v.errorTitle, QStringLiteral("Сессии недоступны"));
    // An answer without rows counts as none.
    MarketsData m;
    // An empty list is set, not left absent, which also lets push_back below reach into the
    // optional.
    m.rows = std::vector<MarketRow>{};
    QCOMPARE(SessionsCard::sessionsCard(m, {}, now).content, int(SessionsCard::Content::none));
    QCOMPARE(SessionsCard::sessionsCard(m, failed, now).content, int(SessionsCard::Content::error));
    // A held answer with rows stays after later failures.
    m.rows->push_back(sessionRow(QStringLiteral("Азия"), {}));
    // Rows are weighed before the failure. The reverse order would replace a usable timeline with
    // an error after one failed refresh.
    QCOMPARE(SessionsCard::sessionsCard(m, failed, now).content,
             int(SessionsCard::Content::timeline));
}

void TestSessions::tashkentDayStart() {
    // The Tashkent day that holds the moment, also just after Tashkent's midnight.
    QCOMPARE(SessionsCard::dayStartMs(utcMs("2024-05-01T10:00:00")), dayStart);
    // 18:59:59 UTC is 23:59:59 in Tashkent, still 1 May, and a second later 2 May begins there.
    // Both moments share one UTC date, so a day taken from UTC would fail here.
    QCOMPARE(SessionsCard::dayStartMs(utcMs("2024-05-01T18:59:59")), dayStart);
    QCOMPARE(SessionsCard::dayStartMs(utcMs("2024-05-01T19:00:00")), dayStart + 24 * hour);
}

void TestSessions::itemRepaintsOnlyOnChange() {
    SessionsTimelineItem item;
    item.setSize(QSizeF(width, 54));
    // Setting the size may itself count as a repaint, so later counts are measured from this
    // value.
    const int sized = item.repaints();
    const SessionsTimeline::Input in = input({sessionRow(QStringLiteral("Азия"), {})}, dayStart);
    item.setInputValue(QVariant::fromValue(in));
    QCOMPARE(item.repaints(), sized + 1);
    QCOMPARE(item.geometry(), SessionsTimeline::geometry(in, width));
    // The same picture again: nothing to paint.
    item.setInputValue(QVariant::fromValue(in));
    // Neither an equal input nor an equal size may add a repaint, so the item has to compare
    // before it updates.
    item.setSize(QSizeF(width, 54));
    QCOMPARE(item.repaints(), sized + 1);
    // A new width moves every bar.
    item.setSize(QSizeF(width + 40, 54));
    QCOMPARE(item.repaints(), sized + 2);
    // The plot is 328 wide: the now line, from 96, reaches the next pixel after 132 s.
    SessionsTimeline::Input later = in;
    // A second moves the line by 328 / 86400, about 0.0038 pixels. The line is rounded to whole
    // pixels, so it jumps at half a pixel: 131 s give 0.497 and stay at 96, 132 s give 0.501 and
    // reach 97.
    for (int s = 1; s <= 131; ++s) {
        later.nowMs = in.nowMs + s * 1'000;
        item.setInputValue(QVariant::fromValue(later));
    }
    QCOMPARE(item.repaints(), sized + 2);
    later.nowMs = in.nowMs + 132 * 1'000;
    item.setInputValue(QVariant::fromValue(later));
    QCOMPARE(item.repaints(), sized + 3);
    // After the repaint the item must hold the geometry of the latest input at the current width.
    QCOMPARE(item.geometry(), SessionsTimeline::geometry(later, width + 40));
}

QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"

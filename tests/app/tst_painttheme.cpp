// The items that paint in C++ take their theme as an input: switched from one theme to another
// they paint the second theme's colours, exactly as an item made in it does, while the
// process-wide theme stays on the first.
#include "screens/market/sessionstimelineitem.h"
#include "screens/now/alltimecurveitem.h"
#include "screens/trades/tradechart.h"
#include "ui/palette.h"
#include "ui/stoptargetbarview.h"
#include "ui/themeid.h"
#include "ui/waitminitrackview.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// One kind of item: how to make it with something to draw, at its size.
struct Kind {
    // Called twice in a test row, once for the item that switches themes and once for the fresh
    // one it is compared with, so each call must return a new item with the same contents.
    std::function<std::unique_ptr<QQuickPaintedItem>()> make;
    // A palette row the item paints opaque over whole pixels (a dot, a filled shape).
    Palette::Row ink;
};

std::unique_ptr<QQuickPaintedItem> waitTrack() {
    auto item = std::make_unique<WaitMiniTrackView>();
    item->setSize(QSizeF(200, WaitMiniTrackView::layerHeight));
    item->setWait(2350);
    item->setNow(2340);
    return item;
}

// The stop 2300 lies below the entry 2310 and the target 2330 above it, with the price 2320 midway
// between entry and target.
std::unique_ptr<QQuickPaintedItem> tradeScale() {
    auto item = std::make_unique<StopTargetBarView>();
    TradeBarInput in;
    in.sl = 2300;
    in.entry = 2310;
    in.tp = 2330;
    in.price = 2320;
    item->setInput(in);
    item->setSize(QSizeF(329, 80));
    // The layout pass runs queued.
    QCoreApplication::processEvents();
    // The 80 above is only a provisional height. Once the layout has run for the width 329, the
    // item takes the height it asks for, and painted() sizes its image from that.
    item->setHeight(item->implicitHeight());
    return item;
}

// One row with a single segment from 02:00 to 09:00 of the day, seen at 12:00, so the segment is
// already over. The times are milliseconds counted from dayStart.
std::unique_ptr<QQuickPaintedItem> sessions() {
    constexpr qint64 hour = 3'600'000;
    constexpr qint64 dayStart = 1'714'590'000'000; // a Tashkent midnight
    auto item = std::make_unique<SessionsTimelineItem>();
    item->setSize(QSizeF(360, 54));
    SessionsTimeline::Input in;
    MarketRow row;
    row.name = QStringLiteral("Азия");
    Span span;
    span.a = dayStart + 2 * hour;
    span.b = dayStart + 9 * hour;
    row.segments = {span};
    in.rows = {row};
    in.dayStartMs = dayStart;
    in.nowMs = dayStart + 12 * hour;
    item->setInputValue(QVariant::fromValue(in));
    return item;
}

std::unique_ptr<QQuickPaintedItem> allTimeCurve() {
    auto item = std::make_unique<AllTimeCurveItem>();
    item->setSize(QSizeF(340, 148));
    AllTime::Curve curve;
    // The total peaks at 12, falls below zero to -4 and ends at 3, so the curve has points on both
    // sides of zero.
    const std::vector<double> cums{5, 12, 8, -4, 3};
    for (std::size_t i = 0; i < cums.size(); ++i) {
        AllTime::Point p;
        p.n = std::int64_t(i + 1);
        p.cum = cums[i];
        // The index fills one minute digit: the first point closes at 10:00:00 and the fifth at
        // 10:04:00. More than ten points would break the time format.
        p.trade.closeUtc = QStringLiteral("2024-05-01 10:0%1:00").arg(i);
        curve.points.push_back(p);
    }
    // The curve carries its newest point separately as well. back() needs at least one point,
    // which the fixed list above provides.
    curve.last = curve.points.back();
    item->setCurveValue(QVariant::fromValue(curve));
    return item;
}

std::unique_ptr<QQuickPaintedItem> tradeChart() {
    auto item = std::make_unique<TradeChartItem>();
    item->setSize(QSizeF(352, 210));
    std::vector<Insights::DayTrade> day;
    double cum = 0;
    // The running totals come out as 80, 50 and 95.
    for (const double net : {80.0, -30.0, 45.0}) {
        Insights::DayTrade t;
        // Taken before the push, so size() + 1 numbers the trades 1, 2, 3.
        t.n = std::int64_t(day.size() + 1);
        t.trade.idx = t.n;
        t.trade.net = net;
        cum += net;
        t.cum = cum;
        day.push_back(t);
    }
    TradeChartTrades trades;
    // The vector is moved into a shared constant one; day is not used after this.
    trades.shared = std::make_shared<const std::vector<Insights::DayTrade>>(std::move(day));
    item->setTrades(QVariant::fromValue(trades));
    return item;
}

// Built on first use and kept until the program ends, so the reference the test holds into it
// stays valid. The map is ordered by name, which also sets the order of the test rows.
const std::map<QString, Kind>& kinds() {
    static const std::map<QString, Kind> all{
        {QStringLiteral("wait track"), {waitTrack, Palette::Row::textPrimary}},
        {QStringLiteral("trade scale"), {tradeScale, Palette::Row::textPrimary}},
        {QStringLiteral("sessions"), {sessions, Palette::Row::accent}},
        {QStringLiteral("all-time curve"), {allTimeCurve, Palette::Row::highlight}},
        {QStringLiteral("trade chart"), {tradeChart, Palette::Row::highlight}},
    };
    return all;
}

// The kinds share only QQuickPaintedItem, which has no theme of its own, so the property is set by
// name and the enum goes in as an int.
void setTheme(QQuickPaintedItem& item, ThemeID theme) {
    item.setProperty("theme", int(theme));
}

// Calls paint() directly on an image, without a window or a scene. The item must already have its
// size. The transparent fill means that any opaque pixel was put there by the item.
QImage painted(QQuickPaintedItem& item) {
    QImage image(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// How many pixels are exactly the opaque colour.
int pixelsOf(const QImage& image, const QColor& color) {
    // Compares raw ARGB values. In the premultiplied format a pixel equals the plain colour only
    // at full opacity, so blended edge pixels are not counted; this is why the ink has to cover
    // whole pixels.
    const QRgb rgb = color.rgba();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += line[x] == rgb;
    }
    return count;
}

} // namespace

class TestPaintTheme : public QObject {
    Q_OBJECT

private slots:
    // Four steps for each of the five kinds give 20 rows. The steps form a ring, so every theme in
    // it is switched from once and to once.
    void paintsTheThemeItIsGiven_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ThemeID>("from");
        QTest::addColumn<ThemeID>("to");
        // Each step changes the checked ink: gold and night share some colours.
        const std::pair<ThemeID, ThemeID> steps[] = {{ThemeID::gold, ThemeID::day},
                                                     {ThemeID::day, ThemeID::night},
                                                     {ThemeID::night, ThemeID::graphite},
                                                     {ThemeID::graphite, ThemeID::gold}};
        for (const auto& [name, kind] : kinds()) {
            for (const auto& [from, to] : steps) {
                QTest::addRow("%s, %s to %s", qPrintable(name), qPrintable(raw(from)),
                              qPrintable(raw(to)))
                    << name << from << to;
            }
        }
    }

    void paintsTheThemeItIsGiven() {
        QFETCH(QString, kind);
        QFETCH(ThemeID, from);
        QFETCH(ThemeID, to);
        const Kind& k = kinds().at(kind);
        // The process-wide theme stays on the first one throughout.
        const ThemeID saved = currentTheme();
        // Set before the item is made: an item that read the process-wide theme instead of its own
        // would still paint the first colours after the switch and fail below.
        setCurrentTheme(from);
        // A failed QVERIFY or QCOMPARE returns from the function at once, so only a guard restores
        // the theme on every way out.
        const auto restore = qScopeGuard([saved] { setCurrentTheme(saved); });

        const std::unique_ptr<QQuickPaintedItem> item = k.make();
        setTheme(*item, from);
        const QImage before = painted(*item);
        QVERIFY(pixelsOf(before, Palette::color(k.ink, from)) > 0);
        // Also shows that the two inks differ; with equal colours the check above and this one
        // could not both pass.
        QCOMPARE(pixelsOf(before, Palette::color(k.ink, to)), 0);

        // The notify signal is looked up through the meta-object, since the common base type does
        // not declare it.
        const QMetaObject* meta = item->metaObject();
        QSignalSpy changed(item.get(),
                           meta->property(meta->indexOfProperty("theme")).notifySignal());
        setTheme(*item, to);
        QCOMPARE(changed.count(), 1);
        setTheme(*item, to);
        QCOMPARE(changed.count(), 1); // the same theme again changes nothing
        const QImage after = painted(*item);
        QVERIFY(pixelsOf(after, Palette::color(k.ink, to)) > 0);
        QCOMPARE(pixelsOf(after, Palette::color(k.ink, from)), 0);

        // Comparing whole images catches what counting a single ink cannot, such as another colour
        // kept from the first theme.
        const std::unique_ptr<QQuickPaintedItem> fresh = k.make();
        setTheme(*fresh, to);
        QCOMPARE(after, painted(*fresh));
        QCOMPARE(currentTheme(), from);
    }
};

QTEST_MAIN(TestPaintTheme)
#include "tst_painttheme.moc"

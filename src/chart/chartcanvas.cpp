#include "chart/chartcanvas.h"

#include "chart/chartdraw.h"
#include "chart/chartgestures.h"
#include "chart/chartsource.h"
#include "chart/chartviewstate.h"
#include "ui/pressholdtracker.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSemaphore>
#include <QStyleHints>
#include <QThreadPool>
#include <QTimer>
#include <QTouchEvent>

#include <utility>

namespace {

// The root of the canvas's nodes: one image node per layer, kept between frames.
class ChartRootNode : public QSGNode {
public:
    struct Slot {
        QSGNode* holder = nullptr; // fixed, so the layers keep their order
        QSGImageNode* image = nullptr;
    };
    ChartRootNode() {
        for (Slot* slot : {&body, &column, &strip, &tags, &cross}) {
            slot->holder = new QSGNode;
            appendChildNode(slot->holder);
        }
    }
    Slot body;
    Slot column;
    Slot strip;
    Slot tags;
    Slot cross;
};

} // namespace

ChartCanvas::ChartCanvas(QQuickItem* parent)
    : QQuickItem(parent),
      // A crosshair hold is recognised after 0.25 s.
      m_press(new PressHoldTracker(std::chrono::milliseconds(250), this)),
      m_tapTimer(new QTimer(this)) {
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    connect(m_press, &PressHoldTracker::held, this, &ChartCanvas::holdFired);
    m_tapTimer->setSingleShot(true);
    connect(m_tapTimer, &QTimer::timeout, this, &ChartCanvas::singleTapped);
}

ChartCanvas::~ChartCanvas() = default;

void ChartCanvas::setSource(ChartSource* source) {
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &ChartSource::inputChanged, this, &ChartCanvas::scheduleLayout);
        connect(m_source, &ChartSource::panelChanged, this, &ChartCanvas::scheduleLayout);
        connect(m_source, &ChartSource::viewStateChanged, this, [this] {
            if (ChartViewState* st = viewState())
                connect(st, &ChartViewState::changed, this, &ChartCanvas::scheduleLayout,
                        Qt::UniqueConnection);
            scheduleLayout();
        });
        if (ChartViewState* st = viewState())
            connect(st, &ChartViewState::changed, this, &ChartCanvas::scheduleLayout,
                    Qt::UniqueConnection);
    }
    emit sourceChanged();
    scheduleLayout();
}

void ChartCanvas::setTheme(int theme) {
    const ThemeID next = themeIDFromIndex(theme);
    if (next == m_theme)
        return;
    m_theme = next;
    emit themeChanged();
    // Every layer holds the old colours.
    m_repaintAll = true;
    scheduleLayout();
}

void ChartCanvas::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
    scheduleLayout();
}

ChartViewState* ChartCanvas::viewState() const {
    return m_source ? m_source->viewState() : nullptr;
}

ChartReadout ChartCanvas::readout() const {
    if (!m_expanded || !m_frame || !m_source)
        return {};
    const std::optional<ChartCross> hit = ChartGestures::crossHit(*m_frame, m_cross);
    if (!hit)
        return {};
    return ChartReadout::make(hit->bar, m_source->panelMode());
}

void ChartCanvas::scheduleLayout() {
    m_layoutDirty = true;
    polish();
    // Asked now, with the polish: the render loop has already taken this frame's request when
    // the layout paints, and an update asked from there would cost a second, empty frame.
    update();
}

void ChartCanvas::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        m_repaintAll = true;
        scheduleLayout();
    }
}

void ChartCanvas::updatePolish() {
    if (m_layoutDirty)
        layoutNow();
    else if (m_bodyDirty || m_liveDirty || m_crossDirty)
        paintLayers();
}

void ChartCanvas::relayout() {
    layoutNow();
}

void ChartCanvas::layoutNow() {
    m_layoutDirty = false;
    m_lastRepaint = {};
    ChartViewState* st = viewState();
    std::optional<ChartFrame> next;
    BodyKey key;
    if (m_source && st) {
        const ChartInput& input = m_source->input();
        const int window = st->effectiveWindow(input);
        const ChartPanelMode panel = m_source->panelMode();
        const QString scaleKey = ChartGestures::scaleKey(
            input.instrument, window, st->offset(), st->showAll(), st->forced(), panel, m_expanded);
        ChartScaleBox& box = st->scale();
        if (scaleKey != box.key) {
            box.key = scaleKey;
            box.hold.reset();
        }
        next = ChartLayout::frame(input.bars, window, st->offset(), input.price, input.levels,
                                  input.orders, st->showAll(), width(), height(), 22, 8,
                                  st->forced(), panel, box.hold);
        if (next && next->hold)
            box.hold = next->hold;
        key = {st->showTrades(), m_expanded, input.orders, input.trades};
    }
    const bool had = m_frame.has_value();
    const bool sameBody =
        !m_repaintAll && m_frame && next && key == m_bodyKey && m_frame->body() == next->body();
    // A change the plot does not draw (another part of the input, a view state giving the same
    // frame): nothing is painted and no frame is asked for.
    if (sameBody && m_frame->live() == next->live()) {
        m_frame = std::move(next); // the held range may differ: it is drawn by no layer
        if (m_crossDirty)
            paintLayers();
        return;
    }
    const bool liveTick = sameBody;
    m_repaintAll = false;
    if (!liveTick)
        m_bodyDirty = true;
    m_liveDirty = true;
    if (!liveTick || m_cross)
        m_crossDirty = true;
    m_frame = std::move(next);
    m_bodyKey = std::move(key);
    paintLayers();
    if (had != m_frame.has_value())
        emit frameChanged();
    if (m_cross)
        emit crossChanged();
}

void ChartCanvas::paintLayer(Layer& layer, const QRectF& rect,
                             const std::function<void(QPainter&)>& draw, const QColor& fill) {
    layer.fresh = true;
    layer.rect = rect;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size(int(std::ceil(rect.width() * dpr)), int(std::ceil(rect.height() * dpr)));
    if (size.isEmpty()) {
        layer.image = QImage();
        return;
    }
    const auto fits = [&](const QImage& image) {
        return image.size() == size && image.devicePixelRatio() == dpr && image.isDetached();
    };
    if (!fits(layer.image)) {
        std::swap(layer.image, layer.spare);
        if (!fits(layer.image)) {
            layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            layer.image.setDevicePixelRatio(dpr);
        }
    }
    m_jobs.push_back([&layer, rect, draw, fill] {
        layer.image.fill(fill);
        QPainter painter(&layer.image);
        painter.translate(-rect.topLeft());
        draw(painter);
    });
}

void ChartCanvas::runJobs() {
    // Painted in one task of the shared thread pool and waited for: Qt's raster fills split
    // tall areas over that pool's threads unless they run inside it, and one hand-over per
    // frame costs far less than one per filled shape. The app keeps that pool to one thread,
    // so the layers are always painted on the same one: each thread that draws text maps its
    // own copies of the fonts and keeps its own malloc arena.
    std::vector<std::function<void()>> jobs;
    jobs.swap(m_jobs);
    if (jobs.empty())
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        for (const auto& job : jobs)
            job();
        return;
    }
    QSemaphore done;
    pool->start([&] {
        for (const auto& job : jobs)
            job();
        done.release();
    });
    done.acquire();
}

void ChartCanvas::paintLayers() {
    if (!m_frame) {
        for (Layer* layer : {&m_body, &m_column, &m_strip, &m_tags, &m_crossLayer}) {
            layer->image = QImage();
            layer->fresh = true;
        }
        m_bodyDirty = m_liveDirty = m_crossDirty = false;
        update();
        return;
    }
    const ChartFrame& f = *m_frame;
    const ChartInput& input = m_source->input();
    const bool showTrades = m_bodyKey.showTrades;
    const std::optional<ChartCross> hit = ChartGestures::crossHit(f, m_cross);
    const ChartDrawContext still{f, input, m_theme, showTrades, std::nullopt, !m_expanded};
    const ChartDrawContext withCross{f, input, m_theme, showTrades, hit, !m_expanded};
    const QRectF whole(0, 0, f.width, f.height);
    if (m_bodyDirty) {
        paintLayer(
            m_body, whole, [&](QPainter& p) { ChartDraw::drawBody(p, still, false); },
            ChartDraw::backgroundColor(m_theme));
        m_lastRepaint.body = true;
    }
    if (m_liveDirty) {
        paintLayer(m_column, ChartDraw::liveColumn(f),
                   [&](QPainter& p) { ChartDraw::drawLiveColumn(p, still); });
        paintLayer(m_strip, ChartDraw::liveStrip(f).value_or(QRectF()),
                   [&](QPainter& p) { ChartDraw::drawLiveStrip(p, still); });
        paintLayer(m_tags, ChartDraw::axisColumn(f),
                   [&](QPainter& p) { ChartDraw::drawAxisTags(p, still, true); });
        m_lastRepaint.live = true;
    }
    if (m_crossDirty) {
        if (hit) {
            paintLayer(m_crossLayer, whole,
                       [&](QPainter& p) { ChartDraw::drawCrosshairLayer(p, withCross); });
        } else {
            m_crossLayer.image = QImage();
            m_crossLayer.fresh = true;
        }
        m_lastRepaint.cross = true;
    }
    // The jobs hold references to this scope's contexts: run them before leaving it.
    runJobs();
    m_bodyDirty = m_liveDirty = m_crossDirty = false;
    update();
}

void ChartCanvas::pinchChanged(double scale) {
    ChartViewState* st = viewState();
    if (!st)
        return;
    const ChartInput& input = m_source->input();
    if (!m_pinchBase) {
        m_pinchBase = st->effectiveWindow(input);
        m_pinchOffset = st->offset();
    }
    const auto change = ChartGestures::pinch(int(input.bars.size()), *m_pinchBase, *m_pinchOffset,
                                             scale, st->count(), st->offset(), st->manual());
    if (!change)
        return;
    st->setCount(change->count);
    st->setOffset(change->offset);
    st->setManual(true);
}

void ChartCanvas::pinchEnded() {
    m_pinchBase.reset();
    m_pinchOffset.reset();
}

void ChartCanvas::panChanged(double dx, double dy) {
    ChartViewState* st = viewState();
    if (!st || m_cross || m_pinchBase || !m_frame || !(m_frame->pitch > 0))
        return;
    if (!m_panBase) {
        if (!ChartGestures::panStarts(dx, dy))
            return;
        m_panBase = st->offset();
    }
    const ChartInput& input = m_source->input();
    const int window = st->effectiveWindow(input);
    const auto change =
        ChartGestures::panStep(int(input.bars.size()), window, *m_panBase, dx, m_frame->pitch,
                               st->count(), st->offset(), st->manual());
    if (!change)
        return;
    st->setCount(change->count);
    st->setOffset(change->offset);
    st->setManual(true);
}

void ChartCanvas::panEnded() {
    m_panBase.reset();
}

void ChartCanvas::crossMoved(double x, double y) {
    const QPointF p(x, y);
    if (m_cross == p)
        return;
    m_cross = p;
    m_crossDirty = true;
    polish();
    update();
    emit crossChanged();
}

void ChartCanvas::crossEnded() {
    // In the card the crosshair goes with the finger; in full screen a single tap clears it.
    if (!m_expanded)
        singleTapped();
}

void ChartCanvas::doubleTapped() {
    if (ChartViewState* st = viewState())
        st->reset();
}

void ChartCanvas::singleTapped() {
    if (!m_cross)
        return;
    m_cross.reset();
    m_crossDirty = true;
    polish();
    update();
    emit crossChanged();
}

void ChartCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        scheduleLayout();
}

void ChartCanvas::tapped(int tapCount) {
    // The release of a press-and-hold is no tap.
    if (m_pressHeld)
        return;
    if (tapCount >= 2 || m_tapTimer->isActive()) {
        m_tapTimer->stop();
        doubleTapped();
        return;
    }
    m_tapTimer->start(qGuiApp->styleHints()->mouseDoubleClickInterval());
}

bool ChartCanvas::holding() const {
    return m_press->holding();
}

void ChartCanvas::pressAt(QPointF at) {
    m_pressHeld = false;
    m_press->press(at);
}

void ChartCanvas::moveTo(QPointF at) {
    if (m_press->move(at) == PressHoldTracker::Step::dragging)
        crossMoved(at.x(), at.y());
}

void ChartCanvas::holdFired(QPointF at) {
    m_pressHeld = true;
    // From now on this press is the crosshair's: nothing above may take it over.
    setKeepMouseGrab(true);
    setKeepTouchGrab(true);
    emit holdingChanged();
    crossMoved(at.x(), at.y());
}

void ChartCanvas::releasePress() {
    if (m_press->release() == PressHoldTracker::Release::held) {
        setKeepMouseGrab(false);
        setKeepTouchGrab(false);
        emit holdingChanged();
        crossEnded();
    }
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
    pressAt(event->position());
    event->accept();
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    moveTo(event->position());
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent*) {
    releasePress();
}

void ChartCanvas::mouseUngrabEvent() {
    releasePress();
}

void ChartCanvas::touchEvent(QTouchEvent* event) {
    // One finger drives the press-and-hold; a second finger belongs to the pinch.
    if (event->points().size() != 1) {
        releasePress();
        event->ignore();
        return;
    }
    const QEventPoint& point = event->points().first();
    switch (point.state()) {
    case QEventPoint::Pressed:
        pressAt(point.position());
        break;
    case QEventPoint::Updated:
        moveTo(point.position());
        break;
    case QEventPoint::Released:
        releasePress();
        break;
    default:
        break;
    }
    event->accept();
}

void ChartCanvas::touchUngrabEvent() {
    releasePress();
}

QSGNode* ChartCanvas::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<ChartRootNode*>(old);
    if (!root)
        root = new ChartRootNode;
    QQuickWindow* win = window();
    const auto sync = [&](ChartRootNode::Slot& slot, Layer& layer) {
        if (!layer.fresh)
            return;
        layer.fresh = false;
        QSGImageNode*& node = slot.image;
        if (layer.image.isNull()) {
            if (node) {
                slot.holder->removeChildNode(node);
                delete node;
                node = nullptr;
            }
            return;
        }
        const bool added = !node;
        if (added) {
            node = win->createImageNode();
            node->setOwnsTexture(true);
        }
        // A layer whose pixels map one to one onto the screen's is drawn unfiltered: the same
        // pixels, and the software renderer then blits it instead of splitting a smooth fill
        // of every row over the thread pool on each frame.
        const QSizeF device = layer.rect.size() * layer.image.devicePixelRatio();
        const bool exact = QSizeF(layer.image.size()) == device;
        node->setFiltering(exact ? QSGTexture::Nearest : QSGTexture::Linear);
        node->setTexture(win->createTextureFromImage(layer.image));
        node->setRect(layer.rect);
        node->setSourceRect(QRectF(QPointF(0, 0), layer.image.size()));
        // Added only once it has its texture: a renderer may look at it at once.
        if (added)
            slot.holder->appendChildNode(node);
    };
    sync(root->body, m_body);
    sync(root->column, m_column);
    sync(root->strip, m_strip);
    sync(root->tags, m_tags);
    sync(root->cross, m_crossLayer);
    return root;
}

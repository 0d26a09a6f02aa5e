/*
 * Rasterises a rounded tile to coverage, blurs it along rows and then columns, and tints the
 * result into a premultiplied image. paint() derives the tile from the item's size less the margin
 * and reuses m_image while the size, ratio and key stored beside it still match. The setters only
 * store, signal and request a repaint, so changes made between two paints cost one rendering.
 */
#include "ui/softshadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A normalised Gaussian kernel of `sigma` pixels, three sigmas on either side.
std::vector<float> kernel(double sigma) {
    // At radius 14 and ratio 2 sigma is 14 pixels, so half is 42 and the kernel has 85 weights.
    const int half = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<float> weights(2 * half + 1);
    double sum = 0;
    for (int i = -half; i <= half; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        weights[i + half] = float(w);
        sum += w;
    }
    // Dividing by the sum makes the weights add up to 1, so the blur keeps a fully covered area
    // fully covered.
    for (float& w : weights)
        w = float(w / sum);
    return weights;
}

// One pass of the separable blur over a coverage grid, along rows (`horizontal`) or columns.
std::vector<float> blurPass(const std::vector<float>& in, int w, int h,
                            const std::vector<float>& weights, bool horizontal) {
    std::vector<float> out(in.size(), 0.f);
    const int half = int(weights.size() / 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -half; k <= half; ++k) {
                const int sx = horizontal ? x + k : x;
                const int sy = horizontal ? y : y + k;
                // Beyond the grid counts as no coverage, and the remaining weights are not scaled
                // up to make good for it.
                if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                    continue;
                sum += in[size_t(sy) * w + sx] * weights[k + half];
            }
            out[size_t(y) * w + x] = sum;
        }
    }
    return out;
}

} // namespace

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void SoftShadow::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit changed();
    update();
}

void SoftShadow::setRadius(double radius) {
    if (radius == m_radius)
        return;
    m_radius = radius;
    emit changed();
    update();
}

void SoftShadow::setCornerRadius(double radius) {
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    emit changed();
    update();
}

// Radius 14 gives ceil(21) + 1 = 22; a negative radius counts as 0 and still leaves 1.
double SoftShadow::reach(double radius) {
    // Three sigmas (half the radius each) hold all but a trace of the blur.
    return std::ceil(1.5 * std::max(0.0, radius)) + 1;
}

QImage SoftShadow::render(QSizeF size, double cornerRadius, double radius, const QColor& color,
                          double ratio) {
    if (size.isEmpty() || !(ratio > 0))
        return {};
    const double m = reach(radius);
    // A tile 100 wide at radius 14 and ratio 2 needs (100 + 44) × 2 = 288 pixels.
    const int w = int(std::ceil((size.width() + 2 * m) * ratio));
    const int h = int(std::ceil((size.height() + 2 * m) * ratio));
    // The tile's coverage, antialiased, as the blur's input.
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The enclosing block ends the painter before the mask's bytes are read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(QPointF(m, m), size), cornerRadius, cornerRadius);
        painter.fillPath(tile, Qt::black);
    }
    std::vector<float> coverage(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Fetched row by row because QImage pads its rows to 4 bytes, while coverage is packed.
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            coverage[size_t(y) * w + x] = line[x] / 255.f;
    }
    const double sigma = radius / 2 * ratio;
    // At so small a sigma the neighbours' weights all but vanish, so the mask is used as it is.
    // The test also keeps kernel() from dividing by a sigma of zero.
    if (sigma > 0.2) {
        const std::vector<float> weights = kernel(sigma);
        coverage = blurPass(blurPass(coverage, w, h, weights, true), w, h, weights, false);
    }
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const float alpha = float(color.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Float sums can stray just past 1, hence the clamp.
            const float a = std::clamp(coverage[size_t(y) * w + x], 0.f, 1.f) * alpha;
            // The format holds premultiplied colour, so each channel is scaled by the pixel's
            // alpha: a full red at alpha 0.5 is stored as 128.
            const auto channel = [a](float c) { return int(std::lround(c * a * 255)); };
            line[x] = qRgba(channel(float(color.redF())), channel(float(color.greenF())),
                            channel(float(color.blueF())), int(std::lround(a * 255)));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void SoftShadow::paint(QPainter* painter) {
    const double m = margin();
    const QSizeF tile(width() - 2 * m, height() - 2 * m);
    if (m_color.alpha() == 0 || tile.isEmpty())
        return;
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Drawn again only when the look, the size or the screen changes.
    if (m_image.isNull() || m_imageSize != tile || m_imageRatio != ratio ||
        m_imageKey != std::make_tuple(m_color.rgba(), m_radius, m_cornerRadius)) {
        m_image = render(tile, m_cornerRadius, m_radius, m_color, ratio);
        m_imageSize = tile;
        m_imageRatio = ratio;
        m_imageKey = std::make_tuple(m_color.rgba(), m_radius, m_cornerRadius);
    }
    // The image was rounded up to whole device pixels, so it is fitted to the item's exact size.
    painter->drawImage(QRectF(0, 0, width(), height()), m_image);
}

#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

// The coach's dim as a path: the overlay's rectangle and, while a hole is shown, the hole's
// rounded rectangle; filled even-odd, the hole stays see-through. The path text changes only
// when the overlay or the hole does, so a still step repaints nothing.
class TutorialSpotlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY inputsChanged)
    // The hole in the overlay's coordinates; shown only with `showHole`.
    Q_PROPERTY(QRectF hole READ hole WRITE setHole NOTIFY inputsChanged)
    Q_PROPERTY(bool showHole READ showHole WRITE setShowHole NOTIFY inputsChanged)
    // An SVG path for PathSvg.
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(bool hasHole READ hasHole NOTIFY pathChanged)

public:
    static constexpr double radius = 16;

    explicit TutorialSpotlight(QObject* parent = nullptr);

    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    QRectF hole() const { return m_hole; }
    void setHole(const QRectF& hole);
    bool showHole() const { return m_showHole; }
    void setShowHole(bool show);
    QString path() const { return m_path; }
    bool hasHole() const { return m_hasHole; }

    // The path of an overlay of `size` with an optional hole of corner `radius` (at most half
    // the hole's shorter side); an empty hole counts as none.
    static QString pathFor(QSizeF size, std::optional<QRectF> hole, double radius);

signals:
    void inputsChanged();
    void pathChanged();

private:
    void recompute();

    QSizeF m_size;
    QRectF m_hole;
    bool m_showHole = false;
    QString m_path;
    bool m_hasHole = false;
};

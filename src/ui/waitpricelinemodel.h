#pragma once

// The wait line for QML: takes a WaitLevel::State (from C++, or field by field from QML where
// an absent value is undefined or null) and hands out which form shows and its texts and
// colours.

#include "interpret/waitlevel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class WaitPriceLineModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs: the fields of WaitLevel::State.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QVariant wait READ wait WRITE setWait NOTIFY changed)
    Q_PROPERTY(QVariant now READ now WRITE setNow NOTIFY changed)
    Q_PROPERTY(QVariant delta READ delta WRITE setDelta NOTIFY changed)
    Q_PROPERTY(QVariant priceAge READ priceAge WRITE setPriceAge NOTIFY changed)
    Q_PROPERTY(bool stale READ stale WRITE setStale NOTIFY changed)
    Q_PROPERTY(QVariant line READ line WRITE setLine NOTIFY changed)
    Q_PROPERTY(QVariant lineShort READ lineShort WRITE setLineShort NOTIFY changed)
    Q_PROPERTY(QString accessibility READ accessibility WRITE setAccessibility NOTIFY changed)

    // Outputs.
    Q_PROPERTY(int form READ form NOTIFY changed)
    Q_PROPERTY(QString singleText READ singleText NOTIFY changed)
    Q_PROPERTY(int singleTone READ singleTone NOTIFY changed)
    Q_PROPERTY(bool staleNote READ staleNote NOTIFY changed)
    Q_PROPERTY(QString waitText READ waitText NOTIFY changed)
    Q_PROPERTY(bool hasChip READ hasChip NOTIFY changed)
    Q_PROPERTY(QString chipText READ chipText NOTIFY changed)
    Q_PROPERTY(int chipTone READ chipTone NOTIFY changed)
    Q_PROPERTY(QString nowText READ nowText NOTIFY changed)
    Q_PROPERTY(int nowTone READ nowTone NOTIFY changed)
    Q_PROPERTY(int deltaTone READ deltaTone NOTIFY changed)
    Q_PROPERTY(double waitValue READ waitValue NOTIFY changed)
    Q_PROPERTY(double nowValue READ nowValue NOTIFY changed)
    Q_PROPERTY(QString waitCaption READ waitCaption CONSTANT)
    Q_PROPERTY(QString nowCaption READ nowCaption CONSTANT)
    Q_PROPERTY(QString staleText READ staleText CONSTANT)

public:
    // WaitPriceLine::Form as QML reads it.
    enum Form { Hidden, NowOnly, WaitOnly, Full };
    Q_ENUM(Form)

    using QObject::QObject;

    const WaitLevel::State& state() const { return m_state; }
    void setState(const WaitLevel::State& state);

    QString title() const { return m_state.title; }
    void setTitle(const QString& title);
    QVariant wait() const;
    void setWait(const QVariant& value);
    QVariant now() const;
    void setNow(const QVariant& value);
    QVariant delta() const;
    void setDelta(const QVariant& value);
    QVariant priceAge() const;
    void setPriceAge(const QVariant& value);
    bool stale() const { return m_state.stale; }
    void setStale(bool stale);
    QVariant line() const;
    void setLine(const QVariant& value);
    QVariant lineShort() const;
    void setLineShort(const QVariant& value);
    QString accessibility() const { return m_state.accessibility; }
    void setAccessibility(const QString& text);

    int form() const;
    QString singleText() const;
    int singleTone() const;
    // "нет обновлений" beside the current price, in either the single row or the full form.
    bool staleNote() const;
    QString waitText() const;
    bool hasChip() const;
    QString chipText() const;
    int chipTone() const;
    QString nowText() const;
    int nowTone() const;
    // WaitLevel::DeltaTone as a number (muted 0, gold 1, near 2), −1 without a distance.
    int deltaTone() const;
    double waitValue() const { return m_state.wait.value_or(0); }
    double nowValue() const { return m_state.now.value_or(0); }
    QString waitCaption() const;
    QString nowCaption() const;
    QString staleText() const;

signals:
    void changed();

private:
    void update(const WaitLevel::State& state);

    WaitLevel::State m_state;
};

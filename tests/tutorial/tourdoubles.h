#pragma once

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariant>

// The tour's registry and controller as the hooks see them (their QML face), so the hooks are
// tested on their own: the registry keeps what it is told, the controller raises its tokens on
// request.
class FramesDouble : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void set(const QString& id, const QRectF& frame) {
        m_frames.insert(id, frame);
        ++m_sets;
    }
    Q_INVOKABLE void remove(const QString& id) { m_frames.remove(id); }

    // The frame stored for `id`, or undefined.
    Q_INVOKABLE QVariant frame(const QString& id) const {
        return m_frames.contains(id) ? QVariant(m_frames.value(id)) : QVariant();
    }
    Q_INVOKABLE int sets() const { return m_sets; }

private:
    QHash<QString, QRectF> m_frames;
    int m_sets = 0;
};

class ControllerDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(int scrollToken READ scrollToken NOTIFY scrollTokenChanged)
    Q_PROPERTY(int scrollTargetTab READ scrollTargetTab CONSTANT)
    Q_PROPERTY(QString scrollTargetId READ scrollTargetId CONSTANT)
    Q_PROPERTY(int openChartToken READ openChartToken NOTIFY openChartTokenChanged)

public:
    using QObject::QObject;

    int scrollToken() const { return m_scrollToken; }
    int scrollTargetTab() const { return m_tab; }
    QString scrollTargetId() const { return m_id; }
    int openChartToken() const { return m_openChartToken; }

    // A scroll request of the tour for `id` on `tab`.
    Q_INVOKABLE void ask(int tab, const QString& id) {
        m_tab = tab;
        m_id = id;
        ++m_scrollToken;
        emit scrollTokenChanged();
    }
    Q_INVOKABLE void requestOpenChart() {
        ++m_openChartToken;
        emit openChartTokenChanged();
    }

signals:
    void scrollTokenChanged();
    void openChartTokenChanged();

private:
    int m_scrollToken = 0;
    int m_tab = -1;
    QString m_id;
    int m_openChartToken = 0;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// When the coach may show a step: the spotlight and the card wait until the step has stayed the
// same for a short while (the tab switch and the scroll to the anchor settle meanwhile), so the
// hole never jumps over a moving page. Each settle also tells screen readers, once, that the
// screen changed. The coach runs a settle when it appears and on every change of the step key.
class TutorialSettle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The shown step ("now.3"), "" when there is none.
    Q_PROPERTY(QString stepKey READ stepKey WRITE setStepKey NOTIFY stepKeyChanged)
    // Shorter wait, and no fade, when motion is reduced.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // The element whose change is announced (the coach's card container).
    Q_PROPERTY(QObject* announceSource READ announceSource WRITE setAnnounceSource NOTIFY
                   announceSourceChanged)
    // The step has settled: the hole, the ring and the card are shown.
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    static constexpr int announceDelayMs = 650;
    static constexpr int settleDelayMs = 500;
    static constexpr int reducedSettleDelayMs = 120;

    explicit TutorialSettle(QObject* parent = nullptr);

    QString stepKey() const { return m_stepKey; }
    void setStepKey(const QString& key);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    QObject* announceSource() const { return m_announceSource; }
    void setAnnounceSource(QObject* source);
    bool settled() const { return m_settled; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stepKeyChanged();
    void reduceMotionChanged();
    void announceSourceChanged();
    void settledChanged();

private:
    void settle();
    void setSettledFor(const QString& key);

    QString m_stepKey;
    QString m_settledFor;
    bool m_reduceMotion = false;
    bool m_settled = false;
    bool m_complete = false;
    QPointer<QObject> m_announceSource;
};

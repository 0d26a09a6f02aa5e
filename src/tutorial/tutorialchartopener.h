#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQmlIntegration/qqmlintegration.h>

// The tour's hook on the Now tab's chart card: every request of the tour to open the
// full-screen chart becomes `openRequested`, which the card answers with its guarded open
// (nothing without bars).
class TutorialChartOpener : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit TutorialChartOpener(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void openRequested();
};

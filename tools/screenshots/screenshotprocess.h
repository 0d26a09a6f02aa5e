#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStringList>

// The screenshot command run as its users run it, for its tests.
namespace ScreenshotProcess {

struct Run {
    int exitCode = -1;
    QByteArray errors;
};

// Runs the command to its end, however long a busy machine makes that: CTest's time-out is what
// stops one that hangs. Its list of pictures goes to the test's own output as they are written,
// so a run stopped there shows how far it got.
inline Run run(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start(QStringLiteral(QM_SCREENSHOTS), arguments);
    Run run;
    if (!process.waitForFinished(-1)) {
        run.errors = process.errorString().toLocal8Bit();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError();
    return run;
}

// The colours of every other pixel: one means the screen drew nothing.
inline int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace ScreenshotProcess

// The screenshot command renders every state to a picture of the window that shows something,
// and each theme in its own colours.
#include "screenshotstates.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray errors;
};

Run screenshots(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(QM_SCREENSHOTS), arguments);
    Run run;
    if (!process.waitForFinished(280000)) {
        process.kill();
        process.waitForFinished();
        run.errors = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError();
    return run;
}

int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT

private slots:
    void everyStateRenders();
    void onlyChosenStates();
};

void TestScreenshots::everyStateRenders() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run run = screenshots({QStringLiteral("--out"), dir.path()});
    QVERIFY2(run.exitCode == 0, run.errors.constData());

    QList<QImage> themes;
    for (const auto& state : ScreenshotStates::all()) {
        const QImage picture(dir.filePath(state.name + QStringLiteral(".png")));
        QVERIFY2(!picture.isNull(), qPrintable(state.name));
        // The phone's window, or the one a state chose: a small phone, a tablet, a phone
        // turned to landscape.
        QVERIFY2(qMin(picture.width(), picture.height()) >= 320, qPrintable(state.name));
        // A plain background means the screen drew nothing.
        QVERIFY2(colours(picture) > 1, qPrintable(state.name));
        if (state.name.startsWith(QLatin1String("theme-")))
            themes.append(picture);
    }
    QCOMPARE(themes.size(), 4);
    for (int i = 0; i < themes.size(); ++i)
        for (int j = i + 1; j < themes.size(); ++j)
            QVERIFY2(themes[i] != themes[j], "two themes render alike");
}

void TestScreenshots::onlyChosenStates() {
    QTemporaryDir dir;
    const Run run = screenshots({QStringLiteral("--out"), dir.path(), QStringLiteral("--only"),
                                 QStringLiteral("onboarding")});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("onboarding.png")});

    // A name that is no state is an error, and nothing is drawn.
    QTemporaryDir other;
    const Run unknown = screenshots({QStringLiteral("--out"), other.path(),
                                     QStringLiteral("--only"), QStringLiteral("no-such-state")});
    QCOMPARE(unknown.exitCode, 2);
    QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

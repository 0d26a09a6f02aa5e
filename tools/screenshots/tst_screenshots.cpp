// The screenshot command renders every state to a picture of the window that shows something,
// and each theme in its own colours.
#include "screenshotstates.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray errors;
};

// A run spends most of its time waiting for screens to settle, and on a two-core machine it
// shares the cores with the every-preset runs: about five minutes alone, so room for three times
// that. CTest's own limit stops a run that truly hangs.
Run finish(QProcess& process) {
    Run run;
    if (!process.waitForFinished(900000)) {
        process.kill();
        process.waitForFinished();
        run.errors = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError();
    return run;
}

Run screenshots(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(QM_SCREENSHOTS), arguments);
    return finish(process);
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
    void initTestCase();
    void everyStateRenders();
    void everyStateRendersAtEveryPresetWithTheLargestText();
    void onlyChosenStates();
    void lookOptionsApplyToEveryPicture();
    void badLookOptionsAreRefused();

private:
    struct PresetRun {
        QString preset;
        QSize size;
        std::unique_ptr<QTemporaryDir> dir;
        std::unique_ptr<QProcess> process;
    };
    std::vector<PresetRun> m_presetRuns;
};

// The every-preset runs start first and go on beside the other functions: each mostly waits
// for screens to settle, so together they take about as long as one run.
void TestScreenshots::initTestCase() {
    const QList<std::pair<QString, QSize>> presets{{"small", {320, 568}},
                                                   {"phone", {390, 844}},
                                                   {"large", {430, 932}},
                                                   {"tablet", {820, 1180}},
                                                   {"tablet-landscape", {1180, 820}}};
    for (const auto& [preset, size] : presets) {
        PresetRun run{preset, size, std::make_unique<QTemporaryDir>(),
                      std::make_unique<QProcess>()};
        QVERIFY(run.dir->isValid());
        run.process->start(QStringLiteral(QM_SCREENSHOTS),
                           {QStringLiteral("--out"), run.dir->path(), QStringLiteral("--preset"),
                            preset, QStringLiteral("--text-scale"), QStringLiteral("1.35")});
        m_presetRuns.push_back(std::move(run));
    }
}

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

// Each state is reached on every device's window with the largest text too: a drive that taps
// what lies below the fold, or outside a smaller window, fails the run.
void TestScreenshots::everyStateRendersAtEveryPresetWithTheLargestText() {
    QCOMPARE(m_presetRuns.size(), std::size_t(5));
    for (PresetRun& presetRun : m_presetRuns) {
        const Run run = finish(*presetRun.process);
        QVERIFY2(run.exitCode == 0, qPrintable(presetRun.preset + QStringLiteral(": ") +
                                               QString::fromLocal8Bit(run.errors)));
        // The preset's window, unless a state chose its own.
        const QImage picture(
            QDir(presetRun.dir->path()).filePath(QStringLiteral("onboarding.png")));
        QCOMPARE(picture.size(), presetRun.size);
    }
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

// Size, pixel ratio, theme and text scale reach every picture; several themes name the files.
void TestScreenshots::lookOptionsApplyToEveryPicture() {
    QTemporaryDir dir;
    const Run small =
        screenshots({QStringLiteral("--out"), dir.path(), QStringLiteral("--only"),
                     QStringLiteral("onboarding"), QStringLiteral("--preset"),
                     QStringLiteral("small"), QStringLiteral("--dpr"), QStringLiteral("2"),
                     QStringLiteral("--text-scale"), QStringLiteral("1.35")});
    QVERIFY2(small.exitCode == 0, small.errors.constData());
    QCOMPARE(QImage(dir.filePath(QStringLiteral("onboarding.png"))).size(), QSize(640, 1136));

    QTemporaryDir themed;
    const Run all =
        screenshots({QStringLiteral("--out"), themed.path(), QStringLiteral("--only"),
                     QStringLiteral("lock"), QStringLiteral("--size"), QStringLiteral("1180x820"),
                     QStringLiteral("--theme"), QStringLiteral("all")});
    QVERIFY2(all.exitCode == 0, all.errors.constData());
    QStringList files = QDir(themed.path()).entryList(QDir::Files);
    QCOMPARE(files,
             (QStringList{"lock-day.png", "lock-gold.png", "lock-graphite.png", "lock-night.png"}));
    QList<QImage> pictures;
    for (const QString& file : files) {
        pictures.append(QImage(themed.filePath(file)));
        QCOMPARE(pictures.last().size(), QSize(1180, 820));
    }
    QVERIFY(pictures[0] != pictures[1]);
}

void TestScreenshots::badLookOptionsAreRefused() {
    for (const QStringList& bad : {QStringList{"--size", "200x300"}, QStringList{"--size", "big"},
                                   QStringList{"--preset", "watch"}, QStringList{"--theme", "pink"},
                                   QStringList{"--dpr", "0"}, QStringList{"--text-scale", "-1"}}) {
        QTemporaryDir dir;
        const Run run = screenshots(QStringList{QStringLiteral("--out"), dir.path()} + bad);
        QVERIFY2(run.exitCode == 2, qPrintable(bad.join(u' ')));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

// The screenshot command's options: chosen states, the look of every picture, and what it
// refuses. Every state's picture is checked by tst_screenshotruns.
#include "screenshotprocess.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ScreenshotProcess::Run;
// Passes the arguments on unchanged. The tests read the exit code and the error text from the
// result, and look for the pictures in the folder given with --out.
Run screenshots(const QStringList& arguments) {
    return ScreenshotProcess::run(arguments);
}

} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT

private slots:
    void onlyChosenStates();
    void lookOptionsApplyToEveryPicture();
    void badLookOptionsAreRefused();
};

// Checks --only from both sides: a known state gives its picture alone, and an unknown one gives
// none.
void TestScreenshots::onlyChosenStates() {
    QTemporaryDir dir;
    const Run run = screenshots({QStringLiteral("--out"), dir.path(), QStringLiteral("--only"),
                                 QStringLiteral("onboarding")});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    // The whole listing is compared, so a surplus picture fails as surely as a missing one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("onboarding.png")});

    // A name that is no state is an error, and nothing is drawn.
    QTemporaryDir other;
    const Run unknown = screenshots({QStringLiteral("--out"), other.path(),
                                     QStringLiteral("--only"), QStringLiteral("no-such-state")});
    // Asks for exactly 2, so a run that fails in some other way with another code does not pass as
    // a refusal.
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
    // The small window of 320 by 568 at pixel ratio 2 gives 640 by 1136 pixels. The larger text
    // must leave the picture's size as it is.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("onboarding.png"))).size(), QSize(640, 1136));

    QTemporaryDir themed;
    const Run all =
        screenshots({QStringLiteral("--out"), themed.path(), QStringLiteral("--only"),
                     QStringLiteral("lock"), QStringLiteral("--size"), QStringLiteral("1180x820"),
                     QStringLiteral("--theme"), QStringLiteral("all")});
    QVERIFY2(all.exitCode == 0, all.errors.constData());
    QStringList files = QDir(themed.path()).entryList(QDir::Files);
    // entryList sorts by name, which fixes the order used by index below. With several themes each
    // file is named after the state and the theme, while the single-theme run above wrote plain
    // onboarding.png.
    QCOMPARE(files,
             (QStringList{"lock-day.png", "lock-gold.png", "lock-graphite.png", "lock-night.png"}));
    QList<QImage> pictures;
    for (const QString& file : files) {
        pictures.append(QImage(themed.filePath(file)));
        QCOMPARE(pictures.last().size(), QSize(1180, 820));
    }
    // Compares day with gold. The listing check above ends the test on a mismatch, so both indexes
    // exist here.
    QVERIFY(pictures[0] != pictures[1]);
}

void TestScreenshots::badLookOptionsAreRefused() {
    // Covers a size out of range, a size that is no size, unknown preset and theme names, a ratio
    // of zero and a negative scale.
    for (const QStringList& bad : {QStringList{"--size", "200x300"}, QStringList{"--size", "big"},
                                   QStringList{"--preset", "watch"}, QStringList{"--theme", "pink"},
                                   QStringList{"--dpr", "0"}, QStringList{"--text-scale", "-1"}}) {
        // A new folder for each case, so the check for no files concerns this run alone.
        QTemporaryDir dir;
        const Run run = screenshots(QStringList{QStringLiteral("--out"), dir.path()} + bad);
        // The joined options are the failure message, which tells which case of the loop was
        // accepted.
        QVERIFY2(run.exitCode == 2, qPrintable(bad.join(u' ')));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// The test itself opens no window and only reads image files, so a core application is enough.
QTEST_GUILESS_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

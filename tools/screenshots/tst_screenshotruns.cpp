// Every state renders to a picture of the window that shows something, each theme in its own
// colours: at the default look, and at every device's window with the largest text, where a
// drive that taps what lies below the fold, or outside a smaller window, fails the run.
#include "screenshotprocess.h"
#include "screenshotstates.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestScreenshotRuns : public QObject {
    Q_OBJECT

private slots:
    void everyStateRenders_data();
    void everyStateRenders();
};

void TestScreenshotRuns::everyStateRenders_data() {
    QTest::addColumn<QStringList>("look");
    // The window of the onboarding picture; other states may choose their own.
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << QStringList() << QSize(390, 844);
    const QList<std::pair<const char*, QSize>> presets{{"small", {320, 568}},
                                                       {"phone", {390, 844}},
                                                       {"large", {430, 932}},
                                                       {"tablet", {820, 1180}},
                                                       {"tablet-landscape", {1180, 820}}};
    for (const auto& [preset, size] : presets)
        QTest::newRow(preset) << QStringList{QStringLiteral("--preset"), QLatin1String(preset),
                                             QStringLiteral("--text-scale"), QStringLiteral("1.35")}
                              << size;
}

void TestScreenshotRuns::everyStateRenders() {
    QFETCH(QStringList, look);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ScreenshotProcess::Run run =
        ScreenshotProcess::run(QStringList{QStringLiteral("--out"), dir.path()} + look);
    QVERIFY2(run.exitCode == 0, run.errors.constData());

    QCOMPARE(QImage(dir.filePath(QStringLiteral("onboarding.png"))).size(), size);
    QList<QImage> themes;
    for (const auto& state : ScreenshotStates::all()) {
        const QImage picture(dir.filePath(state.name + QStringLiteral(".png")));
        QVERIFY2(!picture.isNull(), qPrintable(state.name));
        // The run's window, or the one a state chose: a small phone, a tablet, a phone turned
        // to landscape.
        QVERIFY2(qMin(picture.width(), picture.height()) >= 320, qPrintable(state.name));
        // A plain background means the screen drew nothing.
        QVERIFY2(ScreenshotProcess::colours(picture) > 1, qPrintable(state.name));
        if (state.name.startsWith(QLatin1String("theme-")))
            themes.append(picture);
    }
    QCOMPARE(themes.size(), 4);
    for (int i = 0; i < themes.size(); ++i)
        for (int j = i + 1; j < themes.size(); ++j)
            QVERIFY2(themes[i] != themes[j], "two themes render alike");
}

QTEST_GUILESS_MAIN(TestScreenshotRuns)
#include "tst_screenshotruns.moc"

// Renders the app in chosen states from the tests' fixtures to PNG files, one per state, so a
// person can look at every screen without a dashboard or a display.
#include "screenshotscene.h"
#include "screenshotstates.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickStyle>
#include <QSet>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

int main(int argc, char* argv[]) {
    // No display is needed, and none is used when one exists: pictures look the same anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quillowmarsten-screenshots"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the app's screens in chosen states to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("dir"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Render only this state (repeatable)."),
                                        QStringLiteral("name"));
    const QCommandLineOption listOption(QStringLiteral("list"),
                                        QStringLiteral("Print the state names and stop."));
    parser.addOptions({outOption, onlyOption, listOption});
    parser.process(app);

    const auto& states = ScreenshotStates::all();
    if (parser.isSet(listOption)) {
        for (const auto& state : states)
            std::printf("%s\n", qPrintable(state.name));
        return 0;
    }
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "quillowmarsten-screenshots: --out <dir> is required\n");
        return 2;
    }
    QSet<QString> only;
    for (const QString& name : parser.values(onlyOption))
        only.insert(name);
    for (const QString& name : only) {
        const bool known = std::any_of(states.begin(), states.end(),
                                       [&](const auto& state) { return state.name == name; });
        if (!known) {
            std::fprintf(stderr, "quillowmarsten-screenshots: no state named %s (see --list)\n",
                         qPrintable(name));
            return 2;
        }
    }
    const QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quillowmarsten-screenshots: cannot create %s\n",
                     qPrintable(out.path()));
        return 1;
    }

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    int failures = 0;
    for (const auto& state : states) {
        if (!only.isEmpty() && !only.contains(state.name))
            continue;
        ScreenshotScene scene(state.setup);
        QString why;
        if (scene.load(&why))
            why = state.drive(scene);
        // The picture is written even when the state was not fully reached: it shows how far
        // the app got.
        const QImage picture = scene.grab();
        const QString path = out.filePath(state.name + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path, "PNG")) {
            why += QStringLiteral(" (no picture written)");
        }
        if (!why.isEmpty()) {
            ++failures;
            std::fprintf(stderr, "%s: %s\n", qPrintable(state.name), qPrintable(why.trimmed()));
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    return failures == 0 ? 0 : 1;
}

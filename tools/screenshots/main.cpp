// Renders the app in chosen states from the tests' fixtures to PNG files, one per state, so a
// person can look at every screen without a dashboard or a display.
#include "platform/textscale.h"
#include "screenshotscene.h"
#include "screenshotstates.h"
#include "ui/kitfont.h"
#include "ui/themeid.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QSet>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

// Turns command-line options into a set of pictures. The pixel ratio is taken from the raw
// arguments and put in the environment before the application object exists; the parser handles
// the options afterwards, and bad values end the run before anything is drawn. Then, for each
// chosen theme, the shared look is set, and each selected state gets its own scene, which is
// loaded, driven and grabbed. A state that goes wrong is counted and reported while the rest still
// run, and the count decides the exit code.
Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// The name is what --preset matches and what its help text lists. The size is in layout units, so
// the picture grows with the pixel ratio: "phone" at --dpr 2 comes out 780 by 1688 pixels.
struct Preset {
    const char* name;
    QSize size;
};

// Window sizes in layout units (a device's points).
constexpr Preset presets[] = {
    {"small", {320, 568}},             // the smallest phone
    {"phone", {390, 844}},             // the default
    {"large", {430, 932}},             // the largest phone
    {"tablet", {820, 1180}},           // a tablet in portrait
    {"tablet-landscape", {1180, 820}}, // and in landscape
};

// Shared by --dpr and --text-scale. The C locale keeps the decimal point the same whatever the
// user's language is. "1.5" gives 1.5, while "0", "-1", "9" and text that is no number give
// nothing.
std::optional<double> positiveNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && value > 0 && value <= 8 ? std::optional(value) : std::nullopt;
}

// The device pixel ratio must be known before the application starts: Qt reads it once.
void applyDprBeforeStart(int argc, char* argv[]) {
    // Runs over all arguments without stopping at a match, so the last valid ratio wins. Both
    // "--dpr 2" and "--dpr=2" are recognised; a trailing "--dpr" has no value and is passed over.
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (std::strcmp(argv[i], "--dpr") == 0 && i + 1 < argc)
            value = argv[i + 1];
        else if (std::strncmp(argv[i], "--dpr=", 6) == 0)
            value = argv[i] + 6;
        // An unusable value is dropped silently here, because main checks the option again after
        // parsing and reports it then.
        if (value && positiveNumber(QString::fromLocal8Bit(value)))
            qputenv("QT_SCALE_FACTOR", value);
    }
}

// Prints the message and returns 2 for main to pass on; it does not end the process itself. Exit
// code 2 thus marks a rejected option value, apart from the 1 main returns when the folder or a
// picture fails.
int fail(const QString& message) {
    std::fprintf(stderr, "quillowmarsten-screenshots: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // No display is needed, and none is used when one exists: pictures look the same anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A scale factor inherited from the caller's environment would change the pictures, so it is
    // cleared first. This has to come before the --dpr value is stored, or it would wipe that too.
    qunsetenv("QT_SCALE_FACTOR");
    applyDprBeforeStart(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quillowmarsten-screenshots"));

    QStringList presetNames;
    for (const Preset& preset : presets)
        presetNames.append(QLatin1String(preset.name));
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
    const QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("Window size in layout units (default 390x844)."),
        QStringLiteral("WxH"));
    const QCommandLineOption presetOption(
        QStringLiteral("preset"),
        QStringLiteral("Window size of a device: %1.").arg(presetNames.join(QStringLiteral(", "))),
        QStringLiteral("name"));
    const QCommandLineOption dprOption(QStringLiteral("dpr"),
                                       QStringLiteral("Device pixel ratio (default 1)."),
                                       QStringLiteral("ratio"));
    const QCommandLineOption themeOption(
        QStringLiteral("theme"),
        QStringLiteral("Draw every state in this theme (gold, night, day, graphite; repeatable; "
                       "\"all\" for the four). With more than one, pictures are named "
                       "<state>-<theme>.png."),
        QStringLiteral("name"));
    const QCommandLineOption textScaleOption(
        QStringLiteral("text-scale"),
        QStringLiteral("Text-size ratio of the font-size rule (default QM_TEXT_SCALE or 1; "
                       "the largest is 1.35)."),
        QStringLiteral("ratio"));
    parser.addOptions({outOption, onlyOption, listOption, sizeOption, presetOption, dprOption,
                       themeOption, textScaleOption});
    parser.process(app);

    const auto& states = ScreenshotStates::all();
    // Handled before --out is demanded, so the names can be listed without giving a folder.
    if (parser.isSet(listOption)) {
        for (const auto& state : states)
            std::printf("%s\n", qPrintable(state.name));
        return 0;
    }
    if (!parser.isSet(outOption))
        return fail(QStringLiteral("--out <dir> is required"));

    ScreenshotScene::Look look;
    // As the app does: QM_TEXT_SCALE, unless the option says otherwise.
    look.textScale = TextScale::systemRatio();
    if (parser.isSet(presetOption)) {
        const QString name = parser.value(presetOption);
        const auto* preset = std::find_if(std::begin(presets), std::end(presets),
                                          [&](const Preset& p) { return name == p.name; });
        if (preset == std::end(presets))
            return fail(QStringLiteral("no preset named %1 (%2)")
                            .arg(name, presetNames.join(QStringLiteral(", "))));
        look.size = preset->size;
    }
    // Read after the preset, so an explicit --size wins when both are given.
    if (parser.isSet(sizeOption)) {
        // Three or four digits a side keep the numbers within 9999, so toInt cannot overflow; the
        // minimum is checked separately below.
        static const QRegularExpression pattern(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$"));
        const auto match = pattern.match(parser.value(sizeOption));
        // The app's window is never smaller than 320 × 480.
        if (!match.hasMatch() || match.captured(1).toInt() < 320 || match.captured(2).toInt() < 480)
            return fail(QStringLiteral("--size takes WxH, at least 320x480"));
        look.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (parser.isSet(dprOption) && !positiveNumber(parser.value(dprOption)))
        return fail(QStringLiteral("--dpr takes a ratio above 0, at most 8"));
    if (parser.isSet(textScaleOption)) {
        const auto ratio = positiveNumber(parser.value(textScaleOption));
        if (!ratio)
            return fail(QStringLiteral("--text-scale takes a ratio above 0"));
        look.textScale = *ratio;
    }
    QStringList themes;
    for (const QString& name : parser.values(themeOption)) {
        if (name == QLatin1String("all")) {
            for (const ThemeID theme : allThemeIDs)
                themes.append(raw(theme));
        } else if (themeIDFromRaw(name)) {
            themes.append(name);
        } else {
            return fail(QStringLiteral("no theme named %1").arg(name));
        }
    }
    // Keeps the first of each name, so a theme that is given and also covered by "all" is drawn
    // once. It must precede the count below: "--theme gold --theme gold" is one theme, and its
    // pictures keep the plain state name.
    themes.removeDuplicates();
    const bool themeInName = themes.size() > 1;
    if (themes.isEmpty())
        themes.append(QString()); // each state's own theme

    QSet<QString> only;
    for (const QString& name : parser.values(onlyOption))
        only.insert(name);
    // Every requested name is checked before the first picture is drawn, so a misspelt one stops
    // the run at once instead of being skipped quietly.
    for (const QString& name : only) {
        const bool known = std::any_of(states.begin(), states.end(),
                                       [&](const auto& state) { return state.name == name; });
        if (!known)
            return fail(QStringLiteral("no state named %1 (see --list)").arg(name));
    }
    const QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quillowmarsten-screenshots: cannot create %s\n",
                     qPrintable(out.path()));
        return 1;
    }

    KitFont::install();
    // Qt Quick Controls takes its style when its QML is first loaded, so this has to happen before
    // the first scene loads.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    int failures = 0;
    for (const QString& theme : themes) {
        look.theme = theme;
        // Must come before the scene is built: its constructor reads the text ratio and theme from
        // this shared look, and load reads the window size. An empty theme there falls back to the
        // one in the state's setup.
        ScreenshotScene::setLook(look);
        for (const auto& state : states) {
            if (!only.isEmpty() && !only.contains(state.name))
                continue;
            ScreenshotScene scene(state.setup);
            QString why;
            // An empty reason means success. When load fails it has filled in the reason itself,
            // and the state is not driven.
            if (scene.load(&why))
                why = state.drive(scene);
            // The picture is written even when the state was not fully reached: it shows how
            // far the app got.
            const QImage picture = scene.grab();
            // With gold and night chosen, a state "x" gives x-gold.png and x-night.png, so the
            // second theme does not overwrite the first.
            const QString name = themeInName ? state.name + u'-' + theme : state.name;
            const QString path = out.filePath(name + QStringLiteral(".png"));
            if (picture.isNull() || !picture.save(path, "PNG")) {
                why += QStringLiteral(" (no picture written)");
            }
            if (!why.isEmpty()) {
                ++failures;
                // Trimmed because the "no picture written" note starts with a space, which would
                // lead the message when there is no earlier reason.
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(why.trimmed()));
            } else {
                std::printf("%s\n", qPrintable(path));
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

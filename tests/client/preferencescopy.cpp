// A second copy of the app on one preferences file, for the tests of two processes:
//   qm_preferences_copy <file> [--at <ms>] [--wait] [set <one-member JSON object>]...
//                      [remove <key>]...
// Reads the file as a start does, its clock standing at <ms> since the epoch where given; with
// --wait it says "ready" and waits for a line on its input before it changes anything. Then it
// makes the changes, writes them, prints the values it holds afterwards in the preferences' own
// JSON and ends the way the app ends (0: written).
#include "client/preferences.h"
#include "client/preferencesfile.h"
#include "platform/durablefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DurableFile::failWritesOverSizeLimit(); // as the app starts

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return 2;
    const QString path = args.takeFirst();
    Preferences::Clock clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (args.size() >= 2 && args.first() == QLatin1String("--at")) {
        args.removeFirst();
        bool ok = false;
        const qint64 at = args.takeFirst().toLongLong(&ok);
        if (!ok)
            return 2;
        clock = [at] { return at; };
    }
    Preferences preferences(path, clock);
    if (!args.isEmpty() && args.first() == QLatin1String("--wait")) {
        args.removeFirst();
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 2;
    }
    while (args.size() >= 2) {
        const QString op = args.takeFirst();
        const QString operand = args.takeFirst();
        if (op == QLatin1String("set")) {
            QByteArray json = operand.toUtf8();
            QBuffer buffer(&json);
            buffer.open(QIODevice::ReadOnly);
            PreferencesFile::Map member;
            if (!PreferencesFile::read(buffer, member) || member.size() != 1)
                return 2;
            preferences.setValue(member.firstKey(), member.first());
        } else {
            preferences.remove(operand);
        }
    }
    const bool written = preferences.save();
    PreferencesFile::Map held;
    for (const QString& key : preferences.allKeys())
        held.insert(key, preferences.value(key));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || !PreferencesFile::write(out, held))
        return 2;
    return written ? 0 : 1;
}

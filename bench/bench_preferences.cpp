// What the main thread pays when the owner switches the app lock, beside any other change of a
// preference, on a preferences file at the bound the app reads (whole, and damaged). The switch
// only looks at the file's identity; the write that follows runs on the next turn of the loop
// and reads the file as every write does, so it is left out here (the file's lock is held by
// another process meanwhile, as a second copy of the app may hold it).
#include "benchclock.h"

#include "client/preferencekeys.h"
#include "client/preferences.h"
#include "client/preferencesformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void measure(const char* label, const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    QLockFile busy(path + QStringLiteral(".lock"));
    if (!busy.tryLock(0))
        std::abort();
    Preferences preferences(path);
    bool on = preferences.value(PreferenceKeys::appLock, false).toBool();
    char row[96];
    std::snprintf(row, sizeof row, "switch of the lock, %s", label);
    printRow(row, medianMicros([&] {
                 on = !on;
                 preferences.setValue(PreferenceKeys::appLock, on);
             }));
    int theme = 0;
    std::snprintf(row, sizeof row, "change of the theme, %s", label);
    printRow(row, medianMicros([&] {
                 preferences.setValue(PreferenceKeys::theme, (++theme % 2)
                                                                 ? QStringLiteral("day")
                                                                 : QStringLiteral("night"));
             }));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qsizetype bound = PreferencesFile::maxFileBytes;
    const QByteArray head = "{\"quilmar.appLock\":false,\"other.value\":\"";
    const QByteArray whole = head + QByteArray(bound - head.size() - 2, 'x') + "\"}";
    measure("1 MiB file", whole);
    measure("damaged 1 MiB file", whole.first(bound - 1));
    return 0;
}

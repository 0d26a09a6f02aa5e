#include "client/preferencescarryover.h"

#include "client/preferenceslog.h"
#include "client/preferencesplace.h"

#include <QSettings>
#include <QTemporaryFile>

namespace PreferencesFile {

namespace {

// Whether one line of an INI file is whole: a section, a comment, a blank line or key=value,
// without a raw control byte (Qt's writer escapes every one). Qt's reader takes zeros, a cut
// line or a line of anything without an error, so damage is found here.
bool iniLineWhole(QByteArray line) {
    if (line.endsWith('\r'))
        line.chop(1);
    for (const char c : line) {
        if (uchar(c) < 0x20 && c != '\t')
            return false;
    }
    line = line.trimmed();
    return line.isEmpty() || (line.startsWith('[') && line.endsWith(']')) || line.startsWith(';') ||
           line.startsWith('#') || line.indexOf('=') > 0;
}

// The values of INI text `bytes`, read from a file beside `path` named as the app's temporary
// files are (a crash's leftover is cleaned up at the next start). Qt's reader is given the
// bytes read here, never the older file itself: it would open that with a blocking open().
std::optional<Map> readIni(const QString& path, const QByteArray& bytes) {
    QTemporaryFile file(tempPattern(path));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt;
    const QSettings ini(file.fileName(), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return std::nullopt;
    Map map;
    for (const QString& key : ini.allKeys())
        map.insert(key, ini.value(key));
    return map;
}

} // namespace

std::optional<Map> carryOver(const QString& path) {
    QString olderPath = path;
    if (!olderPath.endsWith(QLatin1String(".json")))
        return std::nullopt;
    olderPath.replace(olderPath.size() - 5, 5, QStringLiteral(".conf"));
    const RegularFile::Contents older = fileBytes(olderPath);
    if (older.outcome == RegularFile::Outcome::absent)
        return std::nullopt;
    const QByteArray& bytes = older.bytes;
    Map values;
    // Qt's INI writer left an empty file where a full disk cut the write; nothing is read of
    // anything but a regular file.
    if (bytes.isEmpty()) {
        qCWarning(lcPreferences) << "the preferences could not be read; the app lock stays on";
        forceLockOn(values);
        return values;
    }
    // A last line without its line break may have been cut ("10" cut to "1"): it is not kept.
    QList<QByteArray> lines = bytes.split('\n');
    bool damaged = !lines.takeLast().isEmpty() || older.outcome == RegularFile::Outcome::tooLarge;
    QByteArray whole;
    for (const QByteArray& line : std::as_const(lines)) {
        if (iniLineWhole(line))
            whole += line + '\n';
        else
            damaged = true;
    }
    if (!damaged) {
        if (const std::optional<Map> read = readIni(path, bytes))
            return read;
    }
    values = readIni(path, whole).value_or(Map());
    forceLockOn(values);
    // The copy is what the owner is pointed to.
    const bool copied = keepCopy(olderPath, bytes);
    qCWarning(lcPreferences).nospace()
        << "the older preferences file was damaged; values kept: " << keptOf(values)
        << ", the rest are defaults; the app lock stays on"
        << (copied ? "; a copy is kept beside it" : "; no copy of it could be kept");
    return values;
}

} // namespace PreferencesFile

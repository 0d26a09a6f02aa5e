#pragma once

#include <QSettings>

// The user's preferences on disk: a QSettings format of our own, because Qt's INI writer lets
// a failed last write through (QSaveFile::commit renames even when the final flush failed), so a
// full disk left an empty file that read as "no preferences" — the app lock silently off among
// them. Here a write that does not reach the disk whole keeps the previous file, and a file
// that cannot be read shows as QSettings::FormatError instead of as empty preferences.
namespace PreferencesFile {

// The app lock's preference: true while the lock is on.
inline const QString appLockKey = QStringLiteral("quilmar.appLock");

// The format, registered on first use (JSON text, one object of the keys).
QSettings::Format format();

// Makes the format the default of QSettings(), removes what a crash left beside the file,
// mends damaged preferences (see `salvage`; the damaged file is kept beside it as
// "<file>.damaged" and the app lock is switched on) and carries the preferences of an older
// build (Qt's INI file beside it) over once. Call before the first QSettings is made.
void install();

// The codec behind the format, open for tests and fuzzing. `read` is false for a file that is
// not a whole preferences object; `write` is false when a byte did not reach the device.
bool read(QIODevice& device, QSettings::SettingsMap& map);
bool write(QIODevice& device, const QSettings::SettingsMap& map);

// What can be kept of a damaged file: every member of the top-level object that reads as a
// stored value. A cut file keeps the members written whole before the cut; a text that does not
// start as an object keeps nothing.
QSettings::SettingsMap salvage(const QByteArray& bytes);

// Removes what a crash left beside the preferences file `path`: its lock files when no running
// process holds them, and the temporary copies of an unfinished write ("<file>.XXXXXX") when no
// running process is writing. Nothing else is touched, and links are never followed.
void removeLeftovers(const QString& path);

// Writes pending changes now and tells whether the file holds them. A lock file left by a
// crash is taken over at once, so the write never waits for it to age.
bool save(QSettings& preferences);

// Whether the preferences were read whole (or there were none yet): a damaged file, one that
// cannot be opened, a folder in its place must not read as preferences switched off.
bool readable(QSettings& preferences);

} // namespace PreferencesFile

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

// Makes the format the default of QSettings() and carries the preferences of an older build
// (Qt's INI file beside it) over once. Call before the first QSettings is made.
void install();

// The codec behind the format, open for tests and fuzzing. `read` is false for a file that is
// not a whole preferences object; `write` is false when a byte did not reach the device.
bool read(QIODevice& device, QSettings::SettingsMap& map);
bool write(QIODevice& device, const QSettings::SettingsMap& map);

// Writes pending changes now and tells whether the file holds them.
bool save(QSettings& preferences);

// Whether the preferences were read whole (or there were none yet): a damaged file must not
// read as preferences switched off.
bool readable(QSettings& preferences);

} // namespace PreferencesFile

#pragma once

#include <QString>
#include <QStringList>

// The names of the app's own preferences, each written once: the part that keeps a preference
// names it from here, and the preferences file's fit reads `all` to tell the app's keys from
// another program's (a key missing here would leave the file first when room is made).
namespace PreferenceKeys {

inline const QString baseURL = QStringLiteral("quilmar.baseURL");
inline const QString tokenHeader = QStringLiteral("quilmar.tokenHeader");
inline const QString pollSeconds = QStringLiteral("quilmar.pollSeconds");
inline const QString instrument = QStringLiteral("quilmar.instrument");
// The alarms' read marks: the largest of the app's values, bounded to a quarter of the file.
inline const QString alarmReads = QStringLiteral("quilmar.alarmReads.v1");
inline const QString theme = QStringLiteral("quilmar.theme");
// True while the app lock is on.
inline const QString appLock = QStringLiteral("quilmar.appLock");
// The mark an older build wrote beside the lock and tells its own writes of the lock by; it is
// no preference of this build's, and each write leaves it out (see PreferencesFile::merge).
inline const QString olderLockMark = QStringLiteral("quilmar.appLockMark");
inline const QString chartPanel = QStringLiteral("quilmar.chartPanel");
inline const QString tutorialProgress = QStringLiteral("tutorial.progress.v1");

// Every preference the app keeps.
inline const QStringList all{baseURL, tokenHeader, pollSeconds, instrument,      alarmReads,
                             theme,   appLock,     chartPanel,  tutorialProgress};

// The beginnings of the app's names: another name under them is no other program's either.
inline const QStringList prefixes{QStringLiteral("quilmar."), QStringLiteral("tutorial.")};

} // namespace PreferenceKeys

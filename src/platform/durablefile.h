#pragma once

#include <QString>

// What replacing a file safely needs from the system beyond Qt: the new bytes on the disk
// before they take the old file's place, the rename kept through a power cut, and the old
// file's owner kept.
namespace DurableFile {

// Puts what the open file `fd` holds on the disk. False only when the disk says it could not;
// a file system that cannot sync at all counts as done.
bool sync(int fd);

// Makes the last rename in `folder` outlive a power cut. A failure only leaves that risk.
void syncFolder(const QString& folder);

// Gives the open file `fd` the owner and group of the file at `model` where this process may
// set them (as root; the group alone for a member of it); what it may not set stays.
void keepOwner(int fd, const QString& model);

// Makes a write over the process's file size limit (`ulimit -f`) fail as a full disk does, so
// that it is told and tried again: by default the system ends the process there (SIGXFSZ). Call
// once at the start of a program that writes files.
void failWritesOverSizeLimit();

} // namespace DurableFile

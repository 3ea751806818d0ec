#pragma once

#include <QString>

#include <sys/types.h>

namespace os {

// True when the file exists and its owner may not write it.
bool IsReadOnly(const QString& path);

// Makes an existing read-only file writable by its owner (the old program's
// "attributes to normal"). A missing file is passed over. Returns false only
// when the file exists and stays read-only.
bool ClearReadOnly(const QString& path);

// True when this process may write the file (or create files in the folder)
// with its effective user and groups, as the kernel decides it.
bool MayWrite(const QString& path);

// Gives the open file `fd`, which is about to take the place of `original`
// (a new file written beside it and renamed over it), the original's
// permission bits, its group and, when this process may set it (as root),
// its owner: a file shared by several users through a group stays shared.
// Nothing to do when `original` does not exist. Returns 0, or the errno of
// the step that failed (a group this user does not belong to cannot be
// given); the mode is set in any case.
int KeepAttributes(int fd, const QString& original);

// Gives a file or folder this program has just made in `folder` the
// folder's group and its permission bits (a file without the execute bits):
// whoever may work in a shared data folder may then use what the program
// makes there for all its users (the lock files). Returns 0 or the errno.
int ShareLikeFolder(const QString& path, const QString& folder);

// Files that hold parish data (backup archives, documents, copies of the
// databases, logs, exported files) are made no more open than the parish
// database itself. Start-up names that database here once it has found it;
// its permission bits are read afresh whenever a file is made.
void SetDataFileReference(const QString& parishDatabase);
// The permission bits for such a file: the reference's read and write bits,
// the owner's always included; 0600 while none is named or it cannot be read.
mode_t DataFileMode();
// Creates `path`, which must not exist, for writing, with DataFileMode()
// (less what the umask takes away). The open descriptor, or -1 and errno.
int CreateDataFile(const QString& path);
// Takes from an open file the permission bits DataFileMode() lacks (a file
// another library created); none is added. 0 or the errno.
int RestrictToDataFileMode(int fd);

} // namespace os

#pragma once

#include <QString>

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

} // namespace os

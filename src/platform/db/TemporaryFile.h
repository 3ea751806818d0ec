#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace db {

// A hidden working file beside a database or a copy (".Duzediv.mdb.tmp…"),
// named after the process that owns it: ".<name>.tmp<8 hex>.<pid>@<host>".
// The file is removed (with its journal) when the object goes, unless it was
// handed over with keep(). A program killed while copying or compacting
// leaves its file behind; RemoveStale clears such files once their owner is
// no longer running.
class TemporaryFile {
public:
    // Names a new file in the folder of `beside`; nothing is created.
    explicit TemporaryFile(const QString& beside);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const QString& path() const { return m_path; }
    // The file now has its final name (or belongs to someone else).
    void keep() { m_kept = true; }

    // "<pid>@<host>": who owns a temporary file.
    static QString OwnerTag(qint64 pid);

    // Removes from `folder` the temporary files of this program (and their
    // journals) and its working folders (TemporaryFolder) whose owner
    // process no longer runs on this computer. Those of running processes
    // and of other computers stay, as does everything else; so does a
    // working folder holding TemporaryFolder::PendingRecord() or
    // TemporaryFolder::LockFile(): its lock, not a process number, says
    // whether its owner lives, and whoever settles it removes it. What older
    // versions made without an owner (files, and the restore's
    // ".restauracion-XXXXXX" folders) goes once nobody has written to it for
    // an hour.
    // A note on which RemoveStale in that folder also cleans `elsewhere`.
    static void RemoveStale(const QString& folder);

    // Removes the temporary files named after `beside` (".<name>.tmp…" in
    // its folder, with their journals) whose owner has ended: on this
    // computer, a process that no longer runs; on another, one that
    // `endedElsewhere(host tag, process)` says has ended (without it, none).
    static void RemoveEndedBeside(const QString& beside,
                                  const std::function<bool(const QString& host, qint64 pid)>& endedElsewhere);
    // The tag a computer's name takes in the owner of a temporary file.
    static QString HostTag(const QString& hostName);

    // A hidden owned note in `folder` (one a start cleans: "CopiasBD")
    // naming `elsewhere`, a folder where this process writes working files
    // for as long as the note lives (one the user chose, where no start
    // looks): should the process end first, RemoveStale(folder) removes
    // what it left in `elsewhere` too, then the note. Null when the note
    // cannot be written (the work goes on; only the cleaning is lost).
    static std::unique_ptr<TemporaryFile> NoteWorkIn(const QString& folder, const QString& elsewhere);

private:
    QString m_path;
    bool m_kept = false;
};

// A hidden working folder named after its owner process, as TemporaryFile
// names its files (".<name>.tmp<8 hex>.<pid>@<host>" in `parent`): made at
// construction, removed with everything in it when the object goes unless
// kept. TemporaryFile::RemoveStale removes it once its owner has ended.
class TemporaryFolder {
public:
    // Makes the folder; isValid() tells whether that worked.
    TemporaryFolder(const QString& parent, const QString& name);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool isValid() const { return m_valid; }
    // Why the folder could not be made (the system's errno), 0 when it was.
    int error() const { return m_error; }
    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;
    void keep() { m_kept = true; }

    // The file whose presence in a working folder says that the folder holds
    // data its owner had not settled when it ended (an interrupted restore's
    // record and the previous data it names): RemoveStale leaves the folder
    // for whoever settles it.
    static QString PendingRecord();
    // The file whose lock the folder's owner holds while it lives.
    static QString LockFile();

    // Removes from `parent` (a folder other programs use too, such as the
    // system's temporary folder) only the working folders called `name`
    // whose owner process has ended on this computer, and the folders
    // earlier versions made there as "<legacyPrefix>XXXXXX" (QTemporaryDir,
    // no owner in the name), this user's, once nothing in them was written
    // for an hour. Nothing else there is looked at.
    static void RemoveEnded(const QString& parent, const QString& name, const QString& legacyPrefix = {});

private:
    QString m_path;
    bool m_valid = false;
    int m_error = 0;
    bool m_kept = false;
};

} // namespace db

#pragma once

namespace db {
class Connection;
}

// A full disk, as SQLite meets it (SQLITE_FULL), without filling one: a
// database may hold no more pages than it is given.
namespace testsupport {

// From now on the database `con` is open on holds no more pages than it has:
// the next write that needs one fails as on a full disk.
void LlenarDisco(db::Connection& con);

// While it lives, every database opened in a working folder of the system's
// temporary folder (a print's own) holds its first page at most: making it
// fails as on a full temporary disk.
class DiscoTemporalLleno {
public:
    DiscoTemporalLleno();
    ~DiscoTemporalLleno();
    DiscoTemporalLleno(const DiscoTemporalLleno&) = delete;
    DiscoTemporalLleno& operator=(const DiscoTemporalLleno&) = delete;
};

} // namespace testsupport

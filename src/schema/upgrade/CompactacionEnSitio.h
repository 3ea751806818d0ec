#pragma once

namespace db {
class Connection;
}

// Compacts the database of an open connection in place, outside any
// transaction, on that same connection (db::CompactInPlace: SQLite's VACUUM
// into the live file, which keeps its mode, owner and group). A failed
// compaction leaves the file as it was and is answered with false; the
// connection stays open in every case.
bool CompactarEnSitio(db::Connection& con);

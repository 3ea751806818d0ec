#pragma once

namespace db {

class Connection;

// Creates in `dest`, an open database without tables, the tables, indexes,
// views and triggers of `source` as SQLite keeps them (types, defaults,
// collations, the layer's yes/no triggers), without a row: an empty
// database of the same layout. The layer's own tables (password, number
// series) are not copied. `source` is only read; `dest` is written in one
// transaction, all or nothing.
void CopyLayout(Connection& source, Connection& dest);

} // namespace db

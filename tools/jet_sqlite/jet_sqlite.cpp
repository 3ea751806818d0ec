/*
 * SQLite loadable extension that registers a collation, named by db::kJetCollation, ordering UTF-8
 * text by db::JetCollation::compare on the connection that loads it.
 */
#include "platform/db/JetCollation.h"

#include <sqlite3ext.h>

SQLITE_EXTENSION_INIT1

namespace {

// SQLite passes byte buffers with lengths and no terminating zero, so each side becomes a sized
// string_view.
int compareJet(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return db::JetCollation::compare(
        std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

} // namespace

// Entry point named after the file, as the shell's ".load ./jet_sqlite" expects.
extern "C" __attribute__((visibility("default"))) int
sqlite3_jetsqlite_init(sqlite3* connection, char**, const sqlite3_api_routines* api)
{
    // Must run first, because an extension's sqlite3_ calls go through the api table this stores.
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation(connection, db::kJetCollation, SQLITE_UTF8, nullptr, compareJet);
}

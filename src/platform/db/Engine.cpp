/*
 * Keeps SQLite's process-wide setup and teardown behind two plain calls.
 */
#include "platform/db/Engine.h"

#include <sqlite3.h>

namespace plat::db {

// Once started, a repeated call does nothing and gives true.
bool StartEngine() { return sqlite3_initialize() == SQLITE_OK; }

void StopEngine() { sqlite3_shutdown(); }

} // namespace plat::db

#pragma once
// The database engine's start and stop, for the program's start and its
// end: SQLite is started once before any database is opened and stopped
// after the last connection is closed.

namespace plat::db {

// Starts the engine; false when it cannot start (no database can be opened
// then).
bool StartEngine();

// Stops the engine and frees what it holds. Every connection must be closed
// first.
void StopEngine();

} // namespace plat::db

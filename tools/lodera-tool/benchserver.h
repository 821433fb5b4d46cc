#pragma once
// The register of a server benchmark: a database named by the user, or a new
// one on the tool's own private PostgreSQL server (the one the tests start)
// when none is named. A named database must be empty, since the benchmark
// makes the demo register in it and changes rows, unless the user asks to
// measure on what it holds.
#include "records/db/demoregister.h"

#include <QString>

namespace db {
class Connection;
}

namespace benchserver {

// The address of the database to measure on: `uri` as given, or a new
// database on the private server when `uri` is empty. Throws LoderaError in
// Turkish when the private server cannot start or refuses a database.
QString database(const QString &uri);

// True when the database holds no tables of its own.
bool isEmpty(db::Connection &connection);

// Makes the schema and the demo register in the database at `uri`; throws
// LoderaError, ending with `hint`, when the database is not empty.
void makeDemo(const QString &uri, const db::DemoOptions &options, const QString &hint = {});

} // namespace benchserver

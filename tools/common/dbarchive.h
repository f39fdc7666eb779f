// The database archive the backup program makes: a consistent copy of the
// installation's database packed as ZIP.
//
// The embedded database is copied through the engine's backup interface (one
// read transaction, so changes committed while it runs and changes still in
// the write-ahead log are seen as of one moment); a database server is dumped
// by its dump program, one snapshot, named in "Setup.ini":
//
//   [Database]
//   DumpProgram=/usr/lib/postgresql/16/bin/pg_dump
//
// The copy is packed by the archiver "rar" of the program folder. The archive
// is written under a temporary name beside the target, read back
// and compared with the copy, and only then takes the target's name: a failure
// leaves no half archive and keeps an older archive of that name.
#pragma once
#include "platform/win/cstring.h"

namespace orn::tools {

// The item name of the copy inside the archive: the database file's own name
// on the embedded database, "<database>.dump" (pg_dump's custom format) on a server.
CString ArchivedDatabaseName();

// Makes the archive at the path (CP1251, "\" or "/"). False, with the reason
// in error, when any step fails.
bool ArchiveDatabase(const CString& archive, CString& error);

// What the archive needs and lacks, asked before the client program is
// closed for it: on a database server the dump program named by
// "DumpProgram" (set and found); the archiver of the program folder. Empty
// when nothing is missing.
CString ArchiveRefusal();

// "DDMMYYYY.zip" of the day given.
CString ArchiveFileName(int day, int month, int year);

} // namespace orn::tools

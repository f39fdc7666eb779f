// What the seed data of every schema step is written with.
#pragma once
#include <initializer_list>

#include "database.h"

namespace orn::db {

// Runs one statement with the values bound in order ("?" placeholders).
void SeedRow(Database& db, const char* sql, std::initializer_list<Value> values);
// A text as the database keeps it: this library's literals are UTF-8 already.
Value SeedText(const char* text);
Value SeedNumber(long v);
// One input parameter's definition of a query type (kept when it is there).
void SeedTypeParam(Database& db, long type, long order, const char* id, const char* caption, const char* format);
// Names a type seeded as "Запрос типа N", unless someone renamed it since.
void NameSeededType(Database& db, long type, const char* name);

} // namespace orn::db

// What the seed data of every schema step is written with.
#pragma once
#include <initializer_list>

#include "database.h"

namespace orn::db {

// Runs one statement with the values bound in order ("?" placeholders).
void SeedRow(Database& db, const char* sql, std::initializer_list<Value> values);
// A CP1251 text as the database keeps it (UTF-8).
Value SeedText(const char* cp1251);
Value SeedNumber(long v);

} // namespace orn::db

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

} // namespace orn::db

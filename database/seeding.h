// What the seed data of every schema step is written with.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "database.h"

namespace orn::db {

// Runs one statement with the values bound in order ("?" placeholders).
void SeedRow(Database& db, const char* sql, std::initializer_list<Value> values);
// A text as the database keeps it: this library's literals are UTF-8 already.
Value SeedText(const char* text);
Value SeedNumber(long v);
// One input parameter's definition of a query type (kept when it is there).
void SeedTypeParam(Database& db, long type, long order, const char* id, const char* caption,
                   const char* format);
// The same definition with the caption and format of the parameter of that
// name in another type, or with the ones given where that type has none.
void SeedTypeParamLike(Database& db, long type, long order, const char* id, long likeType,
                       const char* caption, const char* format);
// One task of the host's menu: the module, the caption, the export and how the
// host calls it (0 without arguments, 1 with the main window, 2 with the task
// code), the task's code; a group and order place it in the administrator's
// tree of tasks (0: placed by its code alone).
struct SeedTask {
    const char* module;
    const char* caption;
    const char* entry;
    int64_t call;
    double code;
    int64_t group = 0;
    int64_t order = 0;
};
void SeedTasks(Database& db, std::initializer_list<SeedTask> tasks);
// Names a type seeded as "Запрос типа N", unless someone renamed it since.
void NameSeededType(Database& db, long type, const char* name);

} // namespace orn::db

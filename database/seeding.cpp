/*
 * Turns literals into bound values and writes them one statement at a time. The other helpers all
 * end in SeedRow, which prepares, binds and runs; none opens a transaction, so grouping is the
 * caller's affair. The parameter helpers keep rows that exist, while SeedTasks adds its rows on
 * every call.
 */
#include "seeding.h"

#include <string>

namespace orn::db {

void SeedRow(Database& db, const char* sql, std::initializer_list<Value> values) {
    Statement st(db, sql);
    // Placeholders are numbered from 1, so the values must follow their order in the SQL.
    int i = 1;
    for (const auto& v : values)
        st.Bind(i++, v);
    st.Run();
}

// A null pointer gives an empty text, not an SQL NULL.
Value SeedText(const char* text) {
    return Value(std::string(text ? text : ""));
}

Value SeedNumber(long v) {
    return Value(static_cast<int64_t>(v));
}

void SeedTypeParam(Database& db, long type, long order, const char* id, const char* caption,
                   const char* format) {
    SeedRow(
        db,
        "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
        "VALUES (?, 0, ?, ?, ?, ?)",
        {SeedNumber(type), SeedText(caption), SeedText(format), SeedText(id), SeedNumber(order)});
}

void SeedTasks(Database& db, std::initializer_list<SeedTask> tasks) {
    for (const SeedTask& t : tasks) {
        // Without a place in the tree the columns GroupNo and OrderNo are not named at all, so
        // they take the table's defaults.
        if (t.group == 0 && t.order == 0)
            SeedRow(
                db,
                "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode) VALUES (?, ?, ?, ?, "
                "?)",
                {SeedText(t.module), SeedText(t.caption), SeedText(t.entry), Value(t.call), Value(t.code)});
        else
            SeedRow(
                db,
                "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode, GroupNo, OrderNo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {SeedText(t.module), SeedText(t.caption), SeedText(t.entry), Value(t.call), Value(t.code),
                 Value(t.group), Value(t.order)});
    }
}

void SeedTypeParamLike(Database& db, long type, long order, const char* id, long likeType,
                       const char* caption, const char* format) {
    // Selects nothing when likeType lacks the parameter; the call below then inserts the given
    // caption and format. After a successful copy that call is ignored as a duplicate, so the
    // order matters.
    SeedRow(
        db,
        "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
        "SELECT ?, 0, NameParam, Type, IdParam, ? FROM OrnQueryTypesParam WHERE QueryType = ? AND Direction "
        "= 0 "
        "AND IdParam = ?",
        {SeedNumber(type), SeedNumber(order), SeedNumber(likeType), SeedText(id)});
    SeedTypeParam(db, type, order, id, caption, format);
}

void NameSeededType(Database& db, long type, const char* name) {
    // For type 25 this is "Запрос типа 25"; any other current name fails the WHERE and is kept.
    const std::string before = "Запрос типа " + std::to_string(type);
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?",
            {SeedText(name), SeedNumber(type), SeedText(before.c_str())});
}

} // namespace orn::db

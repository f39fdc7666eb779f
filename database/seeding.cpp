#include "seeding.h"

#include <string>

namespace orn::db {

void SeedRow(Database& db, const char* sql, std::initializer_list<Value> values) {
    Statement st(db, sql);
    int i = 1;
    for (const auto& v : values)
        st.Bind(i++, v);
    st.Run();
}

Value SeedText(const char* text) {
    return Value(std::string(text ? text : ""));
}

Value SeedNumber(long v) {
    return Value(static_cast<int64_t>(v));
}

void SeedTypeParam(Database& db, long type, long order, const char* id, const char* caption, const char* format) {
    SeedRow(db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
            "VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(caption), SeedText(format), SeedText(id), SeedNumber(order)});
}

void NameSeededType(Database& db, long type, const char* name) {
    const std::string before = "Запрос типа " + std::to_string(type);
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?",
            {SeedText(name), SeedNumber(type), SeedText(before.c_str())});
}

} // namespace orn::db

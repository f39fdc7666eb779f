#include "seeding.h"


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

} // namespace orn::db

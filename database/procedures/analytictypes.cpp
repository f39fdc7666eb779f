// The analytic codes dictionary's window procedures: the list of types, a
// task's own types procedure, the extra columns of a codes window, storing a
// type, and the extended values of codes.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Every type in the column order of the types window. @Officer is taken as
// the callers give it; every officer sees every type here.
long TypeList(Call& c) {
    c.Long("Officer", 0);
    Statement st(
        c.Db(), "SELECT AnalyticType, IsQuantityCompute, \"RelationAnType#1\", \"RelationAnType#2\", "
                "\"RelationAnType#3\", \"RelationAnType#4\", \"RelationAnType#5\", Name, \"Applications#1\", "
                "\"Applications#2\", \"Applications#3\", \"ApplicStructure#1\", \"ApplicStructure#2\", "
                "\"ApplicStructure#3\" FROM AnalyticTypes ORDER BY AnalyticType");
    c.AddRows(st);
    return kOk;
}

// The types procedure of a task; no row when the task lists the default way.
long TaskTypesProcedure(Call& c) {
    Statement st(c.Db(), "SELECT ProcName FROM AnalyticTaskProcs WHERE TaskCode = ?");
    st.Bind(1, c.Double("TaskCode"));
    c.AddRows(st);
    return kOk;
}

long ExtraColumns(Call& c) {
    Statement st(c.Db(), "SELECT Number, Caption, DataType, FieldName, Position FROM AnalyticSetup WHERE "
                         "AnalyticType = ? ORDER BY Position");
    st.Bind(1, c.Long("AnalyticType"));
    c.AddRows(st);
    return kOk;
}

// The thirteen values of a type, bound in table order.
void BindType(Statement& st, Call& c) {
    int i = 1;
    st.Bind(i++, c.Long("AnalyticType"));
    st.Bind(i++, c.Long("IsQuantityCompute", 0) ? int64_t(1) : int64_t(0));
    for (int k = 1; k <= 5; ++k)
        st.Bind(i++, c.Long("RelationAnType#" + std::to_string(k), 0));
    st.Bind(i++, c.Text("Name", ""));
    for (const char* field : {"Applications#", "ApplicStructure#"})
        for (int k = 1; k <= 3; ++k)
            st.Bind(i++, c.Text(field + std::to_string(k), ""));
}

#define TYPE_COLUMNS                                                                                         \
    "AnalyticType, IsQuantityCompute, \"RelationAnType#1\", \"RelationAnType#2\", \"RelationAnType#3\", "    \
    "\"RelationAnType#4\", \"RelationAnType#5\", Name, \"Applications#1\", \"Applications#2\", "             \
    "\"Applications#3\", \"ApplicStructure#1\", \"ApplicStructure#2\", \"ApplicStructure#3\""

long TypeInsert(Call& c) {
    Statement has(c.Db(), "SELECT 1 FROM AnalyticTypes WHERE AnalyticType = ?");
    has.Bind(1, c.Long("AnalyticType"));
    if (has.Step()) return kAlreadyExists;
    if (c.Long("AnalyticType") <= 0) return kBadValue;
    Statement st(c.Db(), "INSERT INTO AnalyticTypes(" TYPE_COLUMNS
                         ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    BindType(st, c);
    st.Run();
    return kOk;
}

// The type of that number takes the values; a number no type has is not found.
long TypeUpdate(Call& c) {
    Statement st(c.Db(),
                 "UPDATE AnalyticTypes SET (" TYPE_COLUMNS ") = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                 "WHERE AnalyticType = ?15");
    BindType(st, c);
    st.Bind(15, c.Long("AnalyticType"));
    return st.Run() == 0 ? kNotFound : kOk;
}

long ExtSelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT ID, Value, Line FROM AnalyticCodesExt WHERE AnalyticType = ? AND AnalyticCode = ? "
                 "AND Name = ? ORDER BY Line");
    st.Bind(1, c.Long("AnalyticType")).Bind(2, c.Long("AnalyticCode")).Bind(3, c.Text("Name"));
    c.AddRows(st);
    return kOk;
}

long ExtInsert(Call& c) {
    Statement st(c.Db(), "INSERT INTO AnalyticCodesExt(AnalyticType, AnalyticCode, Name, Line, Value) VALUES "
                         "(?, ?, ?, ?, ?) ON CONFLICT (AnalyticType, AnalyticCode, Name, Line) DO UPDATE SET "
                         "Value = excluded.Value");
    st.Bind(1, c.Long("AnalyticType")).Bind(2, c.Long("AnalyticCode")).Bind(3, c.Text("Name"));
    st.Bind(4, c.Long("Line")).Bind(5, c.Text("Value", ""));
    st.Run();
    return kOk;
}

long ExtDelete(Call& c) {
    Statement st(c.Db(),
                 "DELETE FROM AnalyticCodesExt WHERE AnalyticType = ? AND AnalyticCode = ? AND Name = ? "
                 "AND Line = ?");
    st.Bind(1, c.Long("AnalyticType")).Bind(2, c.Long("AnalyticCode")).Bind(3, c.Text("Name"));
    st.Bind(4, c.Long("Line"));
    st.Run();
    return kOk;
}

} // namespace

void RegisterAnalyticTypeProcedures(Catalogue& c) {
    c.Register("AnTypeSelect3000", TypeList, Access::Read, rights::Everyone());
    c.Register("GetSPFromDLLName32", TaskTypesProcedure, Access::Read, rights::Everyone());
    c.Register("AnalyticSetup", ExtraColumns, Access::Read, rights::Everyone());
    c.Register("AnalTypesInsert", TypeInsert, Access::Write, rights::Administrators());
    c.Register("AnalTypesUpdate", TypeUpdate, Access::Write, rights::Administrators());
    c.Register("AnalyticCodesExtSelect", ExtSelect, Access::Read, rights::Everyone());
    c.Register("AnalyticCodesExtInsert", ExtInsert, Access::Write, rights::Everyone());
    c.Register("AnalyticCodesExtDelete", ExtDelete, Access::Write, rights::Everyone());
}

} // namespace orn::db

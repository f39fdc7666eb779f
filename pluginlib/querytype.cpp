#include "querytype.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ostrevan/showerror.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "waitcursor.h"
#include "platform/win/module.h"

namespace {
} // namespace

void sQueryType::BindListColumns(MarvoSql& sql) {
    sql.Bind(&QueryType);
    sql.Bind(Name, sizeof Name - 1);
    sql.Bind(Mode, sizeof Mode - 1);
    for (char* text : {Text3, Text4, Text5, Text6, Text7, Text8})
        sql.Bind(text, 249);
    sql.Bind(PrintForm, sizeof PrintForm - 1);
    sql.Bind(MailCode, sizeof MailCode - 1);
    sql.Bind(ShortText3, sizeof ShortText3 - 1);
    sql.Bind(&Option1);
    sql.Bind(&Option2);
    sql.Bind(&Option3);
    sql.Bind(ExchangeClass, sizeof ExchangeClass - 1);
    sql.Bind(Module, sizeof Module - 1);
    sql.Bind(&AccountKind);
    sql.Bind(&Option0);
}

long sQueryType::Load(MarvoSql* sql) {
    orn::plug::WaitCursor wait;
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    long type = QueryType, forMail = 0;
    sql->SetProcCmd("OrnQueryTypesList");
    sql->SetParam("@QueryType", &type);
    sql->SetParam("@ForMail", &forMail);
    if (sql->Send()) {
        QueryType = 0;
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            BindListColumns(*sql);
            while (sql->Fetch()) {
            }
        }
    }
    return sql->GetReturnValue();
}

long sQueryType::LoadParams(long direction, MarvoSql* sql, int clear) {
    sql = OrMainConnection(sql);
    if (clear) Params.clear();
    if (!sql) return orn::db::kNotConnected;
    long type = QueryType, dir = direction;
    sql->SetProcCmd("OrnQueryTypesParamSelect");
    sql->SetParam("@QueryType", &type);
    sql->SetParam("@Direction", &dir);
    sQueryTypeParam row;
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(&row.QueryType);
            sql->Bind(&row.Direction);
            sql->Bind(row.NameParam, 255);
            sql->Bind(row.Type, 255);
            sql->Bind(row.IdParam, 255);
            sql->Bind(&row.OrderID);
            while (sql->Fetch())
                Params.push_back(row);
        }
    }
    return sql->GetReturnValue();
}

sQueryTypeParam* sQueryType::FindParam(const char* idParam, long direction) {
    for (auto& p : Params)
        if (p.Direction == direction && std::strcmp(p.IdParam, idParam ? idParam : "") == 0) return &p;
    return nullptr;
}

const sQueryTypeParam* sQueryType::FindParamByName(const char* name) const {
    if (!name) return nullptr;
    for (const auto& p : Params) {
        const char* dot = std::strchr(p.IdParam, '.');
        if (std::strcmp(p.IdParam, name) == 0 || (dot && std::strcmp(dot + 1, name) == 0)) return &p;
    }
    return nullptr;
}

namespace {

long EditParam(const char* proc, const sQueryTypeParam& param, bool full) {
    orn::plug::WaitCursor wait;
    if (!MainConnection) return orn::db::kNotConnected;
    sQueryTypeParam p = param;
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd(proc);
    sql.SetParam("@QueryType", &p.QueryType);
    sql.SetParam("@Direction", &p.Direction);
    if (full) {
        sql.SetParam("@NameParam", p.NameParam);
        sql.SetParam("@Type", p.Type);
    }
    sql.SetParam("@IdParam", p.IdParam);
    if (full) sql.SetParam("@OrderID", &p.OrderID);
    return sql.ExecProc();
}

} // namespace

long sQueryType::InsertParam(const sQueryTypeParam& param) {
    return EditParam("OrnQueryTypesParamInsert", param, true);
}
long sQueryType::UpdateParam(const sQueryTypeParam& param) {
    return EditParam("OrnQueryTypesParamUpdate", param, true);
}
long sQueryType::DeleteParam(const sQueryTypeParam& param) {
    return EditParam("OrnQueryTypesParamDelete", param, false);
}

int CompareQueryTypeParams(const sQueryTypeParam& a, const sQueryTypeParam& b, const std::vector<int>& keys) {
    for (int key : keys) {
        int r = 0;
        switch (key) {
        case 1:
            r = std::strcmp(a.NameParam, b.NameParam);
            break;
        case 2:
            r = std::strcmp(a.IdParam, b.IdParam);
            break;
        case 3:
            r = std::strcmp(a.Type, b.Type);
            break;
        case 4:
            r = a.OrderID < b.OrderID ? -1 : (a.OrderID > b.OrderID ? 1 : 0);
            break;
        default:
            continue;
        }
        if (r != 0) return r;
    }
    return 0;
}

void LoadQueryTypesList(std::vector<sQueryType>& list, MarvoSql* sql) {
    list.clear();
    sql = OrMainConnection(sql);
    if (!sql) {
        ShowError(orn::db::kNotConnected);
        return;
    }
    sQueryType scratch;
    long type = 0, forMail = 0;
    sql->SetProcCmd("OrnQueryTypesList");
    sql->SetParam("@QueryType", &type);
    if (sql->IsADO() == 1) sql->SetParam("@ForMail", &forMail);
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            scratch.BindListColumns(*sql);
            while (sql->Fetch()) {
                try {
                    list.push_back(scratch);
                } catch (const std::bad_alloc&) {
                    // The library's rule for its lists: no half list goes on.
                    std::fputs("out of memory\n", stderr);
                    std::exit(1);
                }
            }
        }
    }
    long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(rc);
}

sInquiryMsg::~sInquiryMsg() {
    delete Exchange;
    Exchange = nullptr;
    if (Module) FreeLibrary(Module);
}

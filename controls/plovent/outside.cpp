#include "outside.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/marvosql/marvosqlex.h"

namespace orn::outside {

FARPROC SudrevanExport(const char* name) {
    HMODULE module = GetModuleHandle("SUDREVAN.DLL");
    return module ? GetProcAddress(module, name) : nullptr;
}

namespace {
std::mutex g_formInfoMutex;
std::map<long, std::set<long>>& FormInfo() {
    static std::map<long, std::set<long>> info;
    return info;
}
} // namespace

void SetFormInfo(long operType, const std::vector<long>& docTypes) {
    std::lock_guard<std::mutex> lock(g_formInfoMutex);
    FormInfo()[operType] = std::set<long>(docTypes.begin(), docTypes.end());
}

void ClearFormInfo() {
    std::lock_guard<std::mutex> lock(g_formInfoMutex);
    FormInfo().clear();
}

} // namespace orn::outside

extern "C" int IsValidFormInfo(long operType, long docType) {
    std::lock_guard<std::mutex> lock(orn::outside::g_formInfoMutex);
    const auto& info = orn::outside::FormInfo();
    auto it = info.find(operType);
    return it == info.end() || it->second.count(docType) ? 1 : 0;
}

long LoadAnalytic32(std::vector<sAnalytic>& list, long type, MarvoSql* connection) {
    list.clear();
    MarvoSqlSwitch own;
    MarvoSql* sql = connection;
    if (!sql) {
        if (!own.ConnectForLookUp()) return 0;
        sql = &own;
    }
    ReadAnalyticNames(*sql, type, list);
    return sql->GetReturnValue();
}

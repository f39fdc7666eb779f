/*
 * Looks for the first thing that keeps a query from the bank: an empty mail code, then the type's
 * own module, then the payment instruction module. QueryTravelProblem gives the bare reason, which
 * QueryTravelRefusal sets into a full sentence with the query's number and type.
 */
#include "pluginlib/travelcheck.h"

#include "platform/win/module.h"

namespace {

// A plug-in module is looked for in "Res" and then in the program folder, as the mail exchange loads it.
bool ModulePresent(const CString& module) {
    return !orn::module::Resolve("Res\\" + module).IsEmpty() || !orn::module::Resolve(module).IsEmpty();
}

bool IsInstructionType(long type) {
    return type == 9 || type == 29 || type == 62 || type == 229;
}

} // namespace

CString QueryTravelProblem(const CLIENT_SQUERY::sQuery& query, const sQueryType& type) {
    if (type.MailCode[0] == '\0') return "для этого типа запросов не задан почтовый код обмена с банком";
    const CString module = type.Module;
    // A Module that does not end in .dll, in either letter case, is not looked for, so an empty
    // one passes.
    if (module.Right(4).CompareNoCase(".dll") == 0 && !ModulePresent(module))
        return "нет модуля " + module + " этого типа запросов";
    if (IsInstructionType(query.QueryType) && type.Option1 && !ModulePresent("Jorrinth.dll"))
        return "нет модуля формирования платежной инструкции Jorrinth.dll";
    return CString();
}

CString QueryTravelRefusal(const CLIENT_SQUERY::sQuery& query, const sQueryType& type,
                           const CString& reason) {
    CString text;
    text.Format("Запрос № %ld (%ld - %s) не может быть отправлен в банк: %s.", query.ID, query.QueryType,
                type.Name, reason.GetString());
    return text;
}

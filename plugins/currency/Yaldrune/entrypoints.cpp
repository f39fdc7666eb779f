// Yaldrune: the deal registration application (query type 154). The mail
// engine and the journal take its exchange and print classes by name.
#include "dealexchange.h"
#include "dealprint.h"
#include "pluginlib/entrypoints.h"

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CDealExchange") {
        runtimeClass = RUNTIME_CLASS(CDealExchange);
        if (description) *description = "Класс обработки заявлений на регистрацию (перерегистрацию) сделки";
    } else if (className == "CQueryPrint") {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = "Класс печати электронного документа 154 типа";
    }
}

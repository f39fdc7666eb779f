// Garvolt's exports: the request form and the exchange class.
#include "exchange.h"
#include "pluginlib/entrypoints.h"

using garvolt::CApplExchange;

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки сообщения из банка запросов 400 и 600";
    }
}

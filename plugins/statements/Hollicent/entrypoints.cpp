// Hollicent's exports: the MT940 request form, its check and the exchange class.
#include "exchange.h"
#include "pluginlib/entrypoints.h"

using hollicent::CApplExchange;

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки сообщения из банка запросов 601";
    }
}

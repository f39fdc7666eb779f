// The guard of the acceptance plug-ins' checks: an exception inside a check
// is its refusal. A class-library exception is only written to the shared log
// (the check may run for another module, with nobody to answer a box); any
// other is logged and shown as "Неизвестное исключение в <place>".
#pragma once
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"

namespace cardindex {

template <class F> long GuardCheck(const char* place, F body) {
    try {
        return body();
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->Delete();
    } catch (...) {
        orn::checkmsg::ReportUnknown(place);
    }
    return -11;
}

} // namespace cardindex

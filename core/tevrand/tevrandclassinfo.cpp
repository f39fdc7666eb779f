/*
 * Answers a lookup by class name from a fixed table of grid column types, stopping at the first
 * match.
 */
#include "tevrandclassinfo.h"

#include <cstring>

#include "gridcoltypes.h"

extern "C" void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    struct Offered {
        const char* name;
        CRuntimeClass* runtimeClass;
        const char* description;
    };
    static const Offered offered[] = {
        {"CStdColStringType", RUNTIME_CLASS(CStdColStringType), "Класс описания строкового столбца"},
        {"CStdColAnalyticType", RUNTIME_CLASS(CStdColAnalyticType), "Класс описания столбца с аналитикой"},
        {"CStdColDateType", RUNTIME_CLASS(CStdColDateType), "Класс описания столбца с датой"},
        {"CStdColBitmapType", RUNTIME_CLASS(CStdColBitmapType), "Класс описания столбца с картинкой"},
        {"CStdColMoneyType", RUNTIME_CLASS(CStdColMoneyType), "Класс описания столбца с типом Деньги"},
        {"CStdColCheckType", RUNTIME_CLASS(CStdColCheckType), "Класс описания столбца с типом CheckBox"},
    };
    // There is no result code: a caller that presets runtimeClass to null can tell an unknown name
    // by it staying null.
    for (const Offered& o : offered)
        if (std::strcmp(className, o.name) == 0) {
            runtimeClass = o.runtimeClass;
            // A caller that wants only the class may pass null for the description.
            if (description) *description = o.description;
            return;
        }
}

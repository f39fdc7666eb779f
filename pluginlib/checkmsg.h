// The check messages of the document plug-ins: a value not set, a code
// missing from its dictionary and an account wrong for its bank, each naming
// the field and the document by its number, or saying it has none yet; the
// box that shows a refusal; and the guard that turns an exception inside a
// check into its refusal.
#pragma once
#include <exception>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;
class CException;

namespace orn::checkmsg {

// The string of the resource chain, or the fallback when it is not there.
CString LoadText(UINT id, const char* fallback);

// The document a check message is about: "Документ № <number>.", or
// "Номер документа не указан." for a document without a number (the checks
// pass "отсутствует" for it).
CString DocumentLine(const char* number);

// "Параметр "<caption>" (<name>) не задан либо выбрано некорректное значение." and the document line.
CString ParamNotSet(const char* caption, const char* name, const char* number);
// "Для параметра "<caption>" (<name>) задан код, которого нет в аналитике <type>." and the document line.
CString CodeNotInAnalytic(const char* caption, const char* name, long analyticType, const char* number);
// "Счет для параметра "<caption>" (<name>) в банке "<caption>" (<name>) задан неверно." and the document line.
CString AccountWrong(const char* accountCaption, const char* accountName, const char* bankCaption,
                     const char* bankName, const char* number);

// A refusal in a box with the caption "Сообщение" and a warning icon.
void Show(CWnd* parent, const CString& text);

// What the guard does with a caught exception: a class library exception is
// logged and reports itself; anything else is logged and shown as
// "Неизвестное исключение в <place>" in a box captioned "Ошибка".
void ReportException(CException* e, const char* place);
void ReportUnknown(const char* place);

// Runs the check body; an exception becomes the refusal value.
template <class F> int Guard(const char* place, int refusal, F body) {
    try {
        return body();
    } catch (CException* e) {
        ReportException(e, place);
    } catch (...) {
        ReportUnknown(place);
    }
    return refusal;
}

} // namespace orn::checkmsg

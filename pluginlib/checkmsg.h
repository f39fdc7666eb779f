// The check messages of the document plug-ins: the library's texts for a
// value not set (20006), a code missing from its dictionary (20004) and an
// account wrong for its bank (20005), found through the resource chain with
// the plug-in's own text as fallback; the box that shows a refusal; and the
// guard that turns an exception inside a check into its refusal.
#pragma once
#include <exception>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;
class CException;

namespace orn::checkmsg {

// The string of the resource chain, or the fallback when it is not there.
CString LoadText(UINT id, const char* fallback);

// "Параметр "%s" (%s) не задан либо выбрано некорректное значение..." (20006).
CString ParamNotSet(const char* caption, const char* name, const char* number);
// "Для параметра "%s" (%s) задан код, которого нет в аналитике %d..." (20004).
CString CodeNotInAnalytic(const char* caption, const char* name, long analyticType, const char* number);
// "Счет для параметра "%s" (%s) в банке "%s" (%s) задан неверно..." (20005).
CString AccountWrong(const char* accountCaption, const char* accountName, const char* bankCaption,
                     const char* bankName, const char* number);

// A refusal in a box with the caption "Сообщение" and a warning icon.
void Show(CWnd* parent, const CString& text);

// The refusal's text naming the tab its field lies on, when the window shows
// its pages on tabs and that page (a tab's index) is not the one shown.
CString OnTab(CWnd* window, int page, const CString& text);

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

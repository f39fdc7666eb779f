/*
 * Builds refusal texts for document checks, shows them and reports exceptions. The text builders
 * only return a string, which a caller can extend through OnTab and then pass to Show. The two
 * report functions write to the log before they display anything.
 */
#include "checkmsg.h"

#include "controls/mirandel/stdres.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace orn::checkmsg {

CString LoadText(UINT id, const char* fallback) {
    if (const char* text = orn::res::FindString(id)) return CString(text);
    return CString(fallback);
}

// The loaded string serves as the format, so a resource replacing the fallback must take the same
// three strings in the same order.
CString ParamNotSet(const char* caption, const char* name, const char* number) {
    CString text;
    text.Format(LoadText(IDS_STD_DOC_PARAM_NOT_SET,
                         "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s."),
                caption, name, number);
    return text;
}

CString CodeNotInAnalytic(const char* caption, const char* name, long analyticType, const char* number) {
    CString text;
    // The analytic type is cast to int to match %d in the format.
    text.Format(LoadText(IDS_STD_CODE_NOT_IN_ANALYTIC,
                         "Для параметра \"%s\" (%s) задан код, которого нет в аналитике %d.\r\nДокумент № %s."),
                caption, name, static_cast<int>(analyticType), number);
    return text;
}

CString AccountWrong(const char* accountCaption, const char* accountName, const char* bankCaption,
                     const char* bankName, const char* number) {
    CString text;
    text.Format(LoadText(IDS_STD_BANK_ACCOUNT_WRONG,
                         "Счет для параметра \"%s\" (%s) в банке \"%s\" (%s) задан неверно.\r\nДокумент № %s."),
                accountCaption, accountName, bankCaption, bankName, number);
    return text;
}

void Show(CWnd* parent, const CString& text) {
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Сообщение", MB_OK | MB_ICONWARNING);
}

namespace {

// The first tab control among the window's descendants.
HWND TabsOf(HWND window) {
    // The search goes depth first: each child is tested, then its own descendants, before the next
    // sibling. A null window skips the loop and gives null.
    for (HWND h = window ? ::GetWindow(window, GW_CHILD) : nullptr; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassName(h, cls, sizeof cls);
        if (CString(cls).CompareNoCase(WC_TABCONTROL) == 0) return h;
        if (HWND inner = TabsOf(h)) return inner;
    }
    return nullptr;
}

} // namespace

CString OnTab(CWnd* window, int page, const CString& text) {
    const HWND tabs = TabsOf(window ? window->GetSafeHwnd() : nullptr);
    // The text stays unchanged when there are no tabs, the page is out of range or it is already
    // in view. A page of -1 therefore suits a field that lies on no tab.
    if (!tabs || page < 0 || page >= static_cast<int>(::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0)) ||
        page == static_cast<int>(::SendMessage(tabs, TCM_GETCURSEL, 0, 0)))
        return text;
    char name[128] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = name;
    item.cchTextMax = sizeof name;
    // The control copies the caption into name; if it fails or the caption is empty, there is no
    // tab to mention.
    if (!::SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item)) ||
        !name[0])
        return text;
    // Ampersands mark keyboard shortcuts in captions, so "&Счет" is quoted as "Счет".
    CString tab;
    for (const char* c = name; *c; ++c)
        if (*c != '&') tab += *c;
    return text + "\r\n\r\nПоле на вкладке \"" + tab + "\".";
}

// Delete comes last because it ends the exception's life; the caller must not use e afterwards.
// The message is fetched into a local buffer for the log, while ReportError shows its own box.
void ReportException(CException* e, const char* place) {
    char text[1024] = {};
    e->GetErrorMessage(text, sizeof text);
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
    e->ReportError();
    e->Delete();
}

// Nothing is known about the exception here, so the place name is the only detail in both the log
// and the box.
void ReportUnknown(const char* place) {
    CString text;
    text.Format("Неизвестное исключение в %s", place);
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
    ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

} // namespace orn::checkmsg

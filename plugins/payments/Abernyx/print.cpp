#include "print.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "docview/textprint.h"
#include "passport.h"
#include "plugins/shared/printform/printform.h"
#include "outside/tarvimole/report.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/afx.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace abernyx {

IMPLEMENT_DYNCREATE(CQueryPrint, CIQueryPrint)

namespace {

// Puts the FineReport option back however the call ends.
class CFineReportSwitch {
public:
    CFineReportSwitch() : m_saved(GetGlobalData()->FineReport) {}
    ~CFineReportSwitch() { GetGlobalData()->FineReport = m_saved; }
    CFineReportSwitch(const CFineReportSwitch&) = delete;
    CFineReportSwitch& operator=(const CFineReportSwitch&) = delete;
    void On() { GetGlobalData()->FineReport = 1; }

private:
    LONG m_saved;
};

void PrintAddFields(CReport& report, CDocShowArray& list) {
    // The first field of a code is the one the form shows, as the viewer
    // fills, also when it is empty: an attached row's empty amount is not
    // taken from the next row.
    std::unordered_set<std::string> taken;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const sItemDocShow& item = list[i];
        if (taken.insert(std::string(item.strCode.GetString(), item.strCode.GetLength())).second)
            report.SetValue(item.strCode, item.strValue);
    }
}

} // namespace

std::vector<CString> CQueryPrint::FillReport(CDocShowArray* list, CReport& report) {
    report.Clear();
    std::vector<CString> begun{"BeginDesc"};
    PrintAddFields(report, *list);
    long rows = 0;
    long registerKind = 0;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        const sItemDocShow& item = (*list)[i];
        if (item.strCode == "P") ++rows;
        if (item.strCode == "ReestrSign") registerKind = std::strtol(item.strValue, nullptr, 10);
    }
    if (rows == 0) return begun;
    const char* const* modules = nullptr;
    static const char* const kRegister[] = {"BeginReestr", "BeginReestrPay", "BeginReestrEnd"};
    static const char* const kList[] = {"BeginList", "BeginListPay", "BeginListEnd"};
    if (registerKind == 0 || registerKind == 1)
        modules = kRegister;
    else if (registerKind == 2)
        modules = kList;
    if (!modules) return begun;
    // Each section of the rows gets the whole list; the row count follows the last.
    for (int m = 0; m < 3; ++m)
        begun.push_back(modules[m]);
    CString count;
    count.Format("%ld", rows);
    report.SetValue("PCount", count);
    return begun;
}

int CQueryPrint::IsRtfForm(CDocShowArray* list) {
    const CString ini = orn::path::ProgramFolder() + "\\forms\\forms.ini";
    if (!::PathFileExists(ini)) return 0;
    sItemDocShow* form = list ? list->GetItemByCodeStr("-01", 0) : nullptr;
    if (!form) return 0;
    char value[256] = {};
    GetPrivateProfileString("forms", form->strValue, "", value, sizeof value, ini);
    const size_t length = std::strlen(value);
    return length > 4 && CString(value + length - 4).CompareNoCase(".rtf") == 0 ? 1 : 0;
}

void CQueryPrint::LoadRtfForm(CDocShowArray* list, CString& text) {
    LoadPrintFormText(list, text);
}

bool CQueryPrint::PrintRtf(CDocShowArray* list, CWnd* parent, CString& out, int show, const char* target) {
    GetDocShowConstParams(list);
    CReport report;
    FillReport(list, report);
    CString form;
    LoadRtfForm(list, form);
    out.Empty();
    if (form.IsEmpty()) {
        // The form's own messages name what is missing; an empty document is neither shown nor printed.
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr,
                     show ? "Нет печатной формы RTF документа: документ не показан."
                          : "Нет печатной формы RTF документа: документ не напечатан.",
                     "Ошибка при печати", MB_OK | MB_ICONERROR);
        return false;
    }
    CRTFWnd window;
    window.Create(CRect(0, 0, 0, 0), parent, 1000, FALSE);
    out.Empty();
    CRTFCore* engine = window.GetCore();
    report.Fill(*engine, form);
    bool done = true;
    if (show)
        out = CString(engine->Result().data(), static_cast<int>(engine->Result().size()));
    else
        done = engine->OnFilePrint(0, CString(target ? target : "")) != 0;
    if (window.GetSafeHwnd()) window.DestroyWindow();
    if (!done) PrintJobFailedMessage();
    return done;
}

int CQueryPrint::PrintQuery(CLIENT_SQUERY::sQuery*, CDocShowArray* values, CWnd* parent, int mode,
                            char* target, int, int viewer, MarvoSql*, const char*) {
    if (!values) return 0;
    if (GetBankNoByName(GetPassport()->BankName) != 9) return 0;
    CFineReportSwitch fine;
    if (!GetGlobalData()->FineReport && IsRtfForm(values)) fine.On();
    if (!GetGlobalData()->FineReport) return 0;
    CString out;
    const bool done = PrintRtf(values, parent, out, viewer, target);
    delete values;
    if (!done) return -1;
    if (viewer) {
        std::string buffer(out.GetString(), static_cast<size_t>(out.GetLength()));
        DocShowBuffer(buffer.data(), 1, parent, mode);
    }
    return 1;
}

} // namespace abernyx

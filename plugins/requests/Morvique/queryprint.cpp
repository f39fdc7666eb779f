#include "queryprint.h"

#include <memory>

#include "cards.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "docview/tablelayout.h"
#include "platform/win/afx.h"
#include "plugins/shared/printform/printform.h"

namespace morvique {

IMPLEMENT_DYNCREATE(CQueryPrint, CIQueryPrint)

namespace {

// Puts the FineReport option back however the call ends.
struct FineReportKept {
    LONG saved = GetGlobalData()->FineReport;
    ~FineReportKept() { GetGlobalData()->FineReport = saved; }
};

// An EMVType after its card's StatusDesc becomes part of the state.
void MergeChipIntoState(CDocShowArray& values) {
    sItemDocShow* state = nullptr;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        sItemDocShow& item = values[i];
        if (item.strCode == "OwnerCard") {
            state = nullptr;
        } else if (item.strCode == "StatusDesc") {
            state = &item;
        } else if (item.strCode == "EMVType" && state) {
            const CString former = state->strValue;
            CString merged = ChipText(std::strtol(item.strValue.GetString(), nullptr, 10));
            if (!former.IsEmpty()) merged += " / " + former;
            state->strValue = merged;
        }
    }
}

} // namespace

orn::rtf::Modules CardReport(CDocShowArray& values) {
    MergeChipIntoState(values);
    orn::rtf::Modules modules{{"Docs", {}}};
    auto toAll = [&](const CString& gap, const CString& value) {
        for (orn::rtf::Module& m : modules)
            m.gaps.emplace_back(gap, value);
    };
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        const sItemDocShow& item = values[i];
        if (item.strCode == "OwnerCard") {
            modules.push_back({"CardInfo", {}});
        } else if (item.strCode == "NR_1D") {
            modules.push_back({"limit", {}});
        } else if (item.strCode == "TimeIn") {
            modules.push_back({"enddocs", {}});
            toAll(item.strCode, item.strValue);
            continue;
        }
        modules.back().gaps.emplace_back(item.strCode, item.strValue);
    }
    toAll("Name", "");
    return modules;
}

int CQueryPrint::PrintQuery(CLIENT_SQUERY::sQuery*, CDocShowArray* values, CWnd* parent, int mode,
                            char* target, int, int show, MarvoSql*, const char*) {
    if (!values) return 1;
    std::unique_ptr<CDocShowArray> owned(values);
    FineReportKept fine;
    // The sorting is printed by its option's name, as the form offers it.
    orn::docview::NameOptions(*values);
    const orn::rtf::Modules report = CardReport(*values);
    CString form;
    LoadPrintFormText(values, form);
    if (form.IsEmpty()) return 1;
    CString out;
    {
        CRTFWnd window;
        window.Create(CRect(0, 0, 0, 0), parent, 1000, FALSE);
        CRTFCore* engine = window.GetCore();
        engine->ParseRtfStr(form, report, parent);
        if (show) {
            CQNString text;
            engine->SaveRtfText(text);
            out = CString(text);
        } else if (target && *target) {
            // A print into the caller's file (the journal's print list) is
            // written there as the viewer writes a text form, never handed to
            // the printing service as if the file were a printer's name.
            CQNString rtf;
            engine->SaveRtfText(rtf);
            std::string text = orn::rtf::PlainText(std::string(rtf.GetString(), rtf.GetLength()));
            PrePrintListBuffer(text.data(), 0, parent, mode, target, 1);
        } else {
            engine->OnFilePrint(0, CString());
        }
        if (window.GetSafeHwnd()) window.DestroyWindow();
    }
    owned.reset();
    if (show && !out.IsEmpty()) {
        std::string buffer(out.GetString(), static_cast<size_t>(out.GetLength()));
        DocShowBuffer(buffer.data(), 1, parent, mode);
    }
    return 1;
}

} // namespace morvique

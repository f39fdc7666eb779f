/*
 * Chooses how an answered query is output and carries out the exports. PrintQuery returns 0 for
 * the two print choices and 1 after a cancelled dialog or an export. The export texts come from
 * AnswerCsv and AnswerFszn; the helpers here only find the path and write the bytes.
 */
#include "queryprint.h"

#include <fstream>

#include "docview/docshowarray.h"
#include "paramio.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/path.h"
#include "requestlist.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CQueryPrint, CIQueryPrint)

namespace {

class CPrintChoiceDlg : public CDialog {
public:
    CPrintChoiceDlg(CWnd* parent, bool fszn) : CDialog(IDD_PRINT_CHOICE, parent), m_fszn(fszn) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The FSZN export works from the TableFSZN text, so its button is off when that is empty.
        if (!m_fszn) GetDlgItem(1044)->EnableWindow(FALSE);
        return TRUE;
    }
    // The index counted from button 1041 is the case number in PrintQuery's switch; the order of
    // the buttons must match it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 1041, m_choice); }
    int m_choice = 1;
    bool m_fszn;
};

// The file to write: the caller's, or the user's choice; empty when cancelled.
CString ExportPath(const char* target, CWnd* parent, bool csv) {
    // A path given by the caller is used as it is, with no dialog.
    if (target && *target) return target;
    CFileDialog dlg(FALSE, csv ? ".csv" : ".txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    csv ? "CSV Files (*.csv)|*.csv|" : "Файл в формате импорта ФСЗН (*.txt)|*.txt|", parent);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : CString();
}

int WriteExport(const CString& path, const std::string& text, CWnd* parent) {
    if (path.IsEmpty()) return 1;
    // Binary mode keeps the CR LF of the texts from becoming CR CR LF.
    std::ofstream out(orn::path::NativeString(path), std::ios::binary | std::ios::trunc);
    if (!out) {
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, "Выбранный файл открыт в другом приложении!",
                     "Не удалось сохранить файл!", MB_OK | MB_ICONWARNING);
        return 1;
    }
    out << text;
    return 1;
}

} // namespace

int CQueryPrint::PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int, char* target,
                            int, int interactive, MarvoSql*, const char*) {
    if (!query || query->Err.Status != 12 || !values) return 0;
    CString fszn;
    query->GetParam("TableFSZN", fszn);
    // Without interaction the form is printed as answered.
    int choice = 1;
    if (interactive) {
        // Must stand before the dialog, whose template is looked up in this module's resources.
        CModuleResourceManage resources(amberlin::ResourceModule());
        CPrintChoiceDlg dlg(parent, !fszn.IsEmpty());
        if (dlg.DoModal() != IDOK) return 1;
        choice = dlg.m_choice;
    }
    switch (choice) {
    case 0:
        return 0;
    case 1:
        if (sItemDocShow* form = values->GetItemByCodeStr("-01", 0)) form->strValue += "Ans";
        return 0;
    case 2:
        return WriteExport(ExportPath(target, parent, true), amberlin::AnswerCsv(*values), parent);
    case 3:
        return WriteExport(ExportPath(target, parent, false), amberlin::AnswerFszn(fszn, *values), parent);
    default:
        return 1;
    }
}

// The payment order form's choosers and help: the budget payment code from
// the budget directory, the payment queue from the analytic codes
// dictionary (each reported missing while its module is not installed), the
// help file, and the number field's caret.
#include "form.h"

#include "formsetup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analyticselect.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "customselect.h"
#include "controls/mirandel/stdres.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/messages.h"

namespace abernyx {

namespace {

constexpr UINT kBudgetCodeButton = 1063, kQueueButton = 1069, kServiceCentreButton = 1103;

// Puts a small button after the edit, the edit giving up the room.
void InsertChooserButton(orn::res::DialogTemplate& t, UINT editId, UINT buttonId, const char* text,
                         short width, DWORD style) {
    auto edit = std::find_if(t.items.begin(), t.items.end(),
                             [editId](const orn::res::DialogItem& item) { return item.id == editId; });
    if (edit == t.items.end()) return;
    edit->cx = static_cast<short>(std::max<int>(edit->cx - width - 1, 10));
    const orn::res::DialogItem button{buttonId,
                                      "Button",
                                      text,
                                      static_cast<DWORD>(WS_TABSTOP | BS_PUSHBUTTON | style),
                                      static_cast<short>(edit->x + edit->cx + 1),
                                      edit->y,
                                      width,
                                      edit->cy};
    t.items.insert(edit + 1, button);
}

} // namespace

void CRubPlatDialog::AddChooserItems(orn::res::DialogTemplate& t) {
    InsertChooserButton(t, 1030, kQueueButton, "", 12, BS_BITMAP);
    InsertChooserButton(t, 1025, kBudgetCodeButton, "", 12, BS_BITMAP);
    if (t.id == IDD_FORM_EDITION2) InsertChooserButton(t, 1005, kServiceCentreButton, "ЦБУ", 24, 0);
}

CRubPlatDialog::sSetup::~sSetup() {
    if (chooserBitmap) ::DeleteObject(chooserBitmap);
}

void CRubPlatDialog::SetUpChoosers() {
    sSetup& setup = Setup();
    if (!setup.chooserBitmap)
        setup.chooserBitmap = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_SEARCH));
    for (int id : {static_cast<int>(kQueueButton), static_cast<int>(kBudgetCodeButton), 1128})
        if (CWnd* button = GetDlgItem(id))
            button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(setup.chooserBitmap));
    // The directory is held while the form is open; what failed is told when
    // its button is pressed.
    setup.budgetCodes.LoadClass("CCustomSelectVal", "Vardimon.dll");
}

void CRubPlatDialog::ChooseBudgetCode() {
    sSetup& setup = Setup();
    if (!setup.budgetCodes.GetObject()) {
        ::MessageBox(GetSafeHwnd(), setup.budgetCodes.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        NextDlgCtrl();
        return;
    }
    // The choice offers the codes of the payee's budget account and bank in
    // the order's currency; a code chosen replaces the field's.
    auto* chooser = setup.budgetCodes.Get<CICustomSelectVal2>();
    if (chooser) {
        IBAN payee(Text(1016).Trim().GetString());
        CTextExchange params;
        GlobalData* global = GetGlobalData();
        params.AddField("extval",
                        static_cast<unsigned>(global && global->NatCurrency ? global->NatCurrency : 933));
        CString code, name;
        if (chooser->SelectValEx(&code, &name, this, &payee, PayeeBankCode(), params.GetDataBuffer()) == 1 &&
            !code.IsEmpty())
            SetDlgItemText(1025, code);
    }
    NextDlgCtrl();
}

void CRubPlatDialog::ChoosePaymentQueue() {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    // The queues are codes of analytic type 900, written with two digits.
    CString queue;
    GetDlgItemText(1030, queue);
    sAnalytic value;
    value.AnalyticCode = std::atol(queue.Trim().GetString());
    if (auto* chooser = loader.Get<CIAnalyticSelectVal>();
        chooser && chooser->SelectValue(900, &value, this, MainConnection, 0) == 1) {
        queue.Format("%02ld", static_cast<long>(value.AnalyticCode));
        SetDlgItemText(1030, queue);
    }
    NextDlgCtrl();
}

BOOL CRubPlatDialog::ShowHelp(const HELPINFO* info) {
    if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
    // The help file lies beside the application's profile (whose path may
    // use either separator here).
    const CString profile = orn::profile::FilePath();
    std::vector<char> path(profile.GetString(), profile.GetString() + profile.GetLength() + 1);
    CString file = GetFolderPart(path.data());
    if (file.IsEmpty() || file[file.GetLength() - 1] != '\\') file += "\\";
    file += "009MARVO.chm";
    return HtmlHelp(GetSafeHwnd(), file, HH_DISPLAY_TOPIC, 0) ? TRUE : FALSE;
}

BOOL CRubPlatDialog::OnSetupCommand(UINT id, UINT code) {
    if (code == EN_SETFOCUS && id == 1008) {
        // The number is typed from its start.
        SendDlgItemMessage(1008, EM_SETSEL, 0, 0);
        SendDlgItemMessage(1008, EM_SCROLLCARET);
        return FALSE;
    }
    if (code != BN_CLICKED) return FALSE;
    if (id == 1131) {
        m_overDraft = IsDlgButtonChecked(1131) == BST_CHECKED ? 1 : 0;
        return TRUE;
    }
    if (id == kBudgetCodeButton) {
        ChooseBudgetCode();
        return TRUE;
    }
    if (id == kQueueButton) {
        ChoosePaymentQueue();
        return TRUE;
    }
    return FALSE;
}

LRESULT CRubPlatDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) return ShowHelp(reinterpret_cast<const HELPINFO*>(lParam));
    return CFormView::WindowProc(message, wParam, lParam);
}

} // namespace abernyx

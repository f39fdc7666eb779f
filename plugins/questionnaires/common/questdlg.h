// The frame of a questionnaire's main dialog: the tab strip of its pages,
// OK, "В черновик" and "Отмена", the Ctrl+R hint; the keys between the
// strip, the pages and OK; the size kept in the profile and followed by the
// controls; a refused value's control brought forward on its page.
#pragma once
#include <utility>
#include <vector>

#include "platform/win/afx.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/cparam.h"
#include "pluginlib/formview.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/fieldview.h"

namespace CLIENT_SQUERY {
class sQuery;
}

namespace quest {

// The frame's controls, the same in every questionnaire's template.
enum {
    kDlgDraft = 1000,
    kDlgPages = 1001,
    kDlgHint1 = 1029,
    kDlgHintRadio = 1563,
    kDlgHint2 = 1564,
};

// Edits whose length the parameters' formats limit: the page and, for each
// edit, the parameter's name and the control's id.
using LimitedEdits = std::vector<std::pair<CWnd*, std::vector<std::pair<const char*, int>>>>;

// How a questionnaire reads its parameters' formats for the limits: by the
// parameter's whole name or by the name after its group's point, and with a
// decimal part read and left or leaving the edit unlimited.
struct LimitRule {
    bool shortNames = false;
    // Only "C(n)" and "N(n)" closed and without a decimal part limit, by n;
    // a limit of 0 is sent too.
    bool wholeOnly = false;
};

// The limit a parameter's format sets on its edit: n of "C(n)" and "N(n)"
// (a decimal part after "," read and left), none (0) for "N13" and any other.
int FormatLimit(const CString& format);
// Limits every listed edit by its parameter's format, in the list's order.
void LimitEdits(const std::vector<CParam>& params, const LimitedEdits& edits, LimitRule rule = {});

class CQuestDlg : public CDialog, public CQuestOwner {
public:
    // The window's size is kept under "DialogParameters\<sizeSection>".
    CQuestDlg(UINT templateId, CWnd* parent, const char* sizeSection);
    ~CQuestDlg() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;
    // The page of a tab, or null.
    CWnd* PageAt(int index) const;
    CWnd* GetCurrentPage() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Creates the page's window in the tab strip and appends its tab.
    void AddPage(CStdFormView* page, UINT windowId, const char* caption);
    // Every page fitted to the strip's display area, the first one shown.
    void PlacePages();
    // The size the profile keeps (the template's at first), the hints bold and blue.
    void RestoreSize();
    void StyleHints();
    // The strip takes the place of the controls above it, hidden.
    void TabsInPlaceOf(CWnd& label, CWnd& above);
    // The refused value's control: on the dialog (page < 0) or on the tab's
    // page, which is selected as a click would; focused when it is enabled
    // and visible.
    void ShowProblem(int ctrlId, int page);
    // Widens the control with the dialog (the type list above the strip).
    void Widens(CWnd* control) { m_widened = control; }
    // The query type's name and what the mode does with it, after `separator`.
    void SetModeTitle(const CString& name, int mode, const char* separator);
    // The register line a stored questionnaire answers ("ReestrID", "NumDoc");
    // the text of a parameter that fails is thrown.
    static void ReadReestrLine(std::vector<CParam>& params, long* reestrId, long* numDoc);
    static void WriteReestrLine(std::vector<CParam>& params, long reestrId, long numDoc);

    // Reads a page's stored answers: a page that cannot read all it holds is
    // told (as a failure of `place`) and the other pages still read theirs,
    // but nothing is stored then: what was not read would be written over the
    // stored answers.
    void LoadPage(CStdFormView* page, const char* place);
    // False, the refusal told, when the stored questionnaire was not read whole.
    bool MayStore();

    // The check the dialog and CheckQuery share: 1 when the query passes,
    // else the failing control and tab; the last argument 0 for a draft.
    using CheckRoutine = int (*)(CLIENT_SQUERY::sQuery*, CWnd*, int*, int*, int);
    // What OK does once the pages wrote the parameters: the query checked
    // (as a draft after "В черновик") with a refused control brought forward,
    // the values the check wrote taken into the parameters, and the query
    // stored in the transaction for the modes 0 to 3 (*id and *status then
    // the stored query's). True when the dialog may close.
    bool CheckAndStore(std::vector<CParam>& params, long queryType, CheckRoutine check, const char* transName,
                       int mode, long reestrId, long numDoc, long* id, long* status);

    afx_msg void OnDraft();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);

    CColorStatic m_hint2, m_hint1;
    CButton m_cancel, m_draftButton, m_ok;
    CPageTabCtrl m_tabs;
    int m_hintRadio = 0;
    // 1 while the press of "В черновик" runs OK.
    int m_draft = 0;
    // A stored questionnaire not read whole is never stored over.
    bool m_loadStopped = false;
    std::vector<CWnd*> m_pages; // by tab index

    DECLARE_MESSAGE_MAP()

private:
    CString m_sizeSection;
    CWnd* m_widened = nullptr;
    int m_lastWidth = 0, m_lastHeight = 0;
    CFont m_hintFont;
};

} // namespace quest

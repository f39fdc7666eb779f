// The payment request form (CEstravonFormView) and its editor frame: the form
// shows and takes the request's values; on OK it checks them, writes the
// parameter list, has the request checked and stores it together with its
// register's list and links, all or nothing.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "plugins/payments/common/requestformview.h"
#include "plugins/payments/common/requestframe.h"

class CKestlewinTemplate;

namespace estravon {

class CEstravonFrame;

class CEstravonFormView : public payreq::CRequestFormView {
public:
    explicit CEstravonFormView(CEstravonFrame* frame);
    ~CEstravonFormView() override;

    // Makes the window inside the frame and fills it (InitForm).
    BOOL CreateIn(CWnd* frame);
    // Checks, writes and stores the request: 1 stored, 0 not (the reason shown
    // or the focus moved on).
    int SaveQuery();
    // The form's values into the frame's parameter list: 1, or -1 with the
    // errors shown.
    int SaveToParams();
    // The layout check of a text cut into the template's lines: 1 passes.
    int CheckTextLayout(const CString& text, const char* name, int control);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The date's check posted from its field; F1 as every request form answers it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InitForm();
    void SetLimits();
    void InitInputParam();
    void ApplyNonMember();
    void ApplyBudgetControls();
    void UpdateSaveButton();
    void ShowAmountWords();
    void CheckDate();
    void ChoosePriority();
    void ChoosePayer();
    void SavePayer();
    bool Refuse(const char* text, int focus, const char* caption = "Сообщение", UINT icon = MB_ICONWARNING);

    long BankCodeOf(int comboId) const;
    void SelectBank(int comboId, long code);
    Date TypedDate(int id, bool* readable = nullptr) const;
    double TypedAmount(bool* readable = nullptr) const;
    long FormKind() const;
    void SetFormKind(long code);
    CString AccountIban() const;

    CEstravonFrame* m_frame;
    DateEdit m_dateEdit, m_docDateEdit; // the request's date and the date of the document it names
    int m_mode = 0;
    std::vector<CParam>* m_params = nullptr;
    int m_bank = 0;
    int m_version = 1;
    CString m_memo; // AddMemo, kept as it came
    std::vector<sChoiceAnalytic> m_forms;
    std::unique_ptr<CKestlewinTemplate> m_template;
    long m_openReestrId = 0; // the register the request was stored in
    Date m_openDate{0L};
    double m_openAmount = 0;
    CString m_openNumber;
    int m_budget = 0;
    bool m_nonMember = false;
};

class CEstravonFrame : public payreq::CRequestFrame {
public:
    CEstravonFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent);
    ~CEstravonFrame() override;
    using CRequestFrame::EditedStatus;

protected:
    void CreateForm() override;
    int SaveForm() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    CEstravonFormView* m_form = nullptr;
    CSize m_client{0, 0};
    CSize m_templateClient{0, 0};
    DECLARE_MESSAGE_MAP()
};

// The editor frame run modally: 1 after OK, 2 after Cancel.
int RunRequestForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent);

} // namespace estravon

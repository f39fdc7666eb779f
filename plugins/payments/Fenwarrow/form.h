// The currency payment request form (CEstravonDialog) and its editor frame:
// the form shows and takes the request's values, with or without a
// conversion or a purchase of currency; on OK the frame has them written into
// the parameter list, checks the request and stores it together with its
// register's list and links, all or nothing.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/view.h"
#include "plugins/payments/common/requestformview.h"
#include "plugins/payments/common/requestframe.h"

class CKestlewinTemplate;

namespace fenwarrow {

class CFenwarrowFrame;

class CEstravonDialog : public payreq::CRequestFormView {
public:
    explicit CEstravonDialog(CFenwarrowFrame* frame);
    ~CEstravonDialog() override;

    // Makes the window inside the frame and fills it (InitForm).
    BOOL CreateIn(CWnd* frame);
    // The form's values into the frame's parameter list: 1, or -1 with the
    // names of the parameters that could not be set shown.
    int SaveToParams();

    // What the register lists of the request as it was opened, and as it is
    // typed now (the converted amount and its currency with a conversion).
    struct sListed {
        Date date{0L};
        CString number;
        double amount = 0;
        long currency = -1;
    };
    sListed Opened() const;
    sListed Typed() const;
    long ReestrId() const { return m_reestrId; }
    long OpenReestrId() const { return m_openReestrId; }
    void Stored() { m_openReestrId = m_reestrId; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void InitForm();
    void FillLists();
    void SetLimits();
    void InitInputParam();
    void ApplyNonMember();
    void ApplyBudgetControls();
    void ApplyConversion();
    void OnConversionOption(int id);
    void UpdateSaveButton();
    void ShowAmountText();
    void ChoosePriority();
    void ChoosePayer();
    void SavePayer();

    long ItemCode(int comboId) const;
    void SelectCode(int comboId, long code);
    Date TypedDate(int id) const;
    double TypedAmount(int id) const;
    void SetAmount(int id, double amount);
    long ConversionKind() const;
    CString AccountIban();

    CFenwarrowFrame* m_frame;
    DateEdit m_dateEdit; // the request's date
    int m_mode = 0;
    std::vector<CParam>* m_params = nullptr;
    int m_version = 1;
    CString m_memo; // AddMemo, kept as it came
    std::vector<sChoiceAnalytic> m_forms;
    std::unique_ptr<CKestlewinTemplate> m_template;
    long m_openReestrId = 0; // the register the request was stored in
    sListed m_open;
    long m_accountCurrency = 0;
    int m_budget = 0;
    bool m_nonMember = false;
};

class CFenwarrowFrame : public payreq::CRequestFrame {
public:
    CFenwarrowFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent);
    ~CFenwarrowFrame() override;

protected:
    void CreateForm() override;
    int SaveForm() override;
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    void LoadWindowSize() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();

    // The request, its register's list and its links, in one transaction:
    // 1 stored, else 0 with the reason shown.
    int Store(CLIENT_SQUERY::sQuery& query);

    CEstravonDialog* m_form = nullptr;
    CSize m_client{0, 0};
    int m_width = 0;
    DECLARE_MESSAGE_MAP()
};

// The editor frame run modally: 1 after OK, 2 after Cancel.
int RunRequestForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent);

} // namespace fenwarrow

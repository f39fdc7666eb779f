/*
 * Moves a limits query between its parameters and the dialog. InitForm reads the stored values,
 * shows them with UpdateData, and then lets OnAccountChanged adjust the form to the chosen
 * account. SaveToParams goes the other way and leaves the collected errors to FinishSave.
 */
#include "limitsform.h"

#include "checkmsg.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "core/tevrand/moduleresource.h"
#include "passport.h"

namespace {

const orn::cards::LimitsSetup kSetup = {
    {1058, 1059, 1060, 1036}, orn::cards::CurrencyFilter::CardCurrencies, true};

} // namespace

CKestrumForm::CKestrumForm(orn::accountcert::CCertHost* host) : CLimitsForm(IDD_KESTRUM_FORM, host, kSetup) {}

void CKestrumForm::InitForm() {
    InitBlock();
    InitInputParam();
    UpdateData(FALSE);
    OnAccountChanged();
    SetScrollSizes(MM_TEXT, GetTotalSize());
    m_denomination = IsDenomination(MainConnection) != 0;
    if (m_denomination) SetDlgItemText(1060, "BYN");
}

void CKestrumForm::InitInputParam() {
    const int mode = Mode();
    // In other modes nothing is read, and the stored date is taken in mode 1 alone.
    if (mode != 1 && mode != 2) return;
    CString failures, errors;
    try {
        if (mode == 1 && GetParamDate(Params(), "003", m_date, errors)) failures += "003 ";
        ReadStoredAccount(failures);
        ReadLimits(failures);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    ShowInitFailures(failures);
}

int CKestrumForm::SaveToParams() {
    CModuleResourceManage resources(kestrum::ResourceModule());
    UpdateData(TRUE);
    CString errors;
    try {
        SaveAccount(errors);
        SaveLimits(errors);
    } catch (...) {
        // An exception gives 0 without reaching FinishSave, whatever was already written.
        return 0;
    }
    return FinishSave(errors);
}

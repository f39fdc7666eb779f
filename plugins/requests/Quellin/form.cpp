/*
 * Moves the application's values between the query's parameters, the member variables and the
 * controls. On opening, InitForm binds the controls, LoadFromParams takes the client's passport
 * data and, in modes 1 and 2, lays the stored parameters over it, and a second UpdateData shows
 * the result. On saving, SaveToParams goes the other way, into the same parameter list reached
 * through the host. DoDataExchange serves both directions, so a new field needs its line there, in
 * the loader and in the saver. The parameter names must agree with those CheckQueryInternal asks
 * for.
 */
#include "form.h"

#include <cstdlib>
#include <iterator>

#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "quellincheck.h"
#include "resource.h"

namespace {

// The order fixes what each element of m_phones is: client phone, fax, firm phone, contact phone.
// The texts themselves travel through DDX_Text under the same ids.
const UINT kPhoneIds[4] = {1008, 1010, 1009, 1018};

const acquiring::LimitedEdit kLimits[] = {{"FirmName", 1006}, {"FirmAddress", 1007},  {"ClientAddress", 1005},
                                          {"Email", 1011},    {"EmailKelvaro", 1031}, {"ConnFace", 1017},
                                          {"Product", 1023}};

// The main founder's position has no parameter here: its cell stays grey.
const acquiring::FacesGridLayout kFacesLayout = {"Quellin\\FacesGrid",
                                                 {"Осн. учредитель", "Руководитель", "Гл. бухгалтер"},
                                                 "Адрес регистрации",
                                                 50,
                                                 true,
                                                 16};

} // namespace

CQuellinDlg::CQuellinDlg(acquiring::CAcqHostDlg* host)
    : acquiring::CAcqForm(IDD_QUELLIN_FORM, host, kFacesLayout) {}

CQuellinDlg::~CQuellinDlg() = default;

void CQuellinDlg::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, 1003, m_dateEdit);
    DDX_Control(pDX, 1012, m_accountEdit);
    DDX_Control(pDX, 1115, m_turnoverEdit);
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, kPhoneIds[i], m_phones[i]);
    DDX_Date(pDX, 1003, m_date);
    DDX_Iban(pDX, 1012, m_clientAcc);
    const struct {
        UINT id;
        CString* text;
    } texts[] = {{1004, &m_unn},          {1002, &m_clientName}, {1005, &m_clientAddress},
                 {1008, &m_clientPhone},  {1010, &m_fax},        {1011, &m_email},
                 {1031, &m_emailKelvaro}, {1006, &m_firmName},   {1009, &m_firmPhone},
                 {1007, &m_firmAddress},  {1014, &m_bankName},   {1015, &m_mfo},
                 {1017, &m_connFace},     {1018, &m_connPhone},  {1023, &m_product}};
    for (const auto& t : texts)
        DDX_Text(pDX, t.id, *t.text);
    DDX_Money(pDX, 1115, m_expected);
    for (int i = 0; i < 8; ++i)
        DDX_Check(pDX, acquiring::kActivities[i].box, m_activity[i]);
}

// The first UpdateData runs the DDX_Control calls, so the controls are bound before anything works
// on them. The grid is attached before LoadFromParams because that method may end by invalidating
// it. The last UpdateData shows what was loaded.
void CQuellinDlg::InitForm() {
    UpdateData(FALSE);
    AttachFacesGrid();
    WidenWithForm({acquiring::IDC_FACES_GRID, 1116});
    acquiring::SetTextLimits(this, *m_pHost->m_pParams, kLimits, std::size(kLimits));
    LoadFromParams();
    UpdateData(FALSE);
}

// Defaults come first, so a parameter that is absent or unreadable leaves something sensible in
// the field. The client's name and the UNP are not read from the parameters at all: they follow
// the passport even for a stored application.
void CQuellinDlg::LoadFromParams() {
    const acquiring::PassportDefaults passport = acquiring::LoadPassportDefaults();
    m_clientName = passport.clientName;
    m_clientAddress = passport.clientAddress;
    m_unn = passport.unn;
    m_mfo = passport.mfo;
    m_bankName = passport.bankName;
    m_date = passport.date;
    m_clientAcc = IBAN(acquiring::DefaultClientAccount().GetString());

    const int mode = m_pHost->m_nMode;
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& params = *m_pHost->m_pParams;
    // The readers' complaints are not shown: what does not read keeps its default.
    CString errors;
    try {
        // In mode 2 the date and the account keep the defaults set above; the other stored values
        // are read in both modes.
        if (mode == 1) {
            GetParamIBAN(params, "ClientAcc", m_clientAcc, errors);
            GetParamDate(params, "Date", m_date, errors);
        }
        acquiring::ReadTexts(params,
                             {{"ClientAddress", &m_clientAddress},
                              {"FirmAddress", &m_firmAddress},
                              {"FirmName", &m_firmName},
                              {"FirmPhone", &m_firmPhone},
                              {"ClientPhone", &m_clientPhone},
                              {"Fax", &m_fax},
                              {"Email", &m_email},
                              {"EmailKelvaro", &m_emailKelvaro},
                              {"BankName", &m_bankName},
                              {"MFO", &m_mfo}},
                             acquiring::MissingText::Kept, errors);
        const GlobalData* global = GetGlobalData();
        if (global && global->IbanMode == 1) m_mfo = acquiring::BankCodeToBic(m_mfo);
        Money expected;
        // Read through a local, so that a failed read (a result other than 0) leaves m_expected as
        // it was.
        if (GetParamMoney(params, "ExpectedValue", expected, errors) == 0) m_expected = expected;
        acquiring::ReadTexts(
            params, {{"ConnFace", &m_connFace}, {"ConnPhone", &m_connPhone}, {"Product", &m_product}},
            acquiring::MissingText::Kept, errors);
        acquiring::ReadFaces(params, m_faces, m_facesInfoPhys, m_facesInfoUr, false, errors);
        long activity = 0;
        GetParamLong(params, "ActivityType", activity, errors);
        // Bit i stands for box i of kActivities: 65 is 1 + 64 and ticks boxes 0 and 6.
        for (int i = 0; i < 8; ++i)
            m_activity[i] = (activity & (1L << i)) ? 1 : 0;
    } catch (const CString& text) {
        if (!text.IsEmpty()) MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
    } catch (...) {
    }
    m_facesGrid->Invalidate(FALSE);
}

// Returns 0 with no parameter written when UpdateData rejects the input; otherwise
// ReportSaveErrors turns the collected complaints into the result.
int CQuellinDlg::SaveToParams() {
    if (!UpdateData(TRUE)) return 0;
    // Brings over the text of a cell still being edited; it has to happen before WriteFaces, or
    // the last typed entry could be missing from the query.
    m_facesGrid->TransferCurrentCell();
    // Goods made up of blanks alone become empty here, and the check then refuses them.
    m_product.TrimRight(" \t\r\n");
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors;
    const auto text = [&](const char* name, const CString& value) {
        SetParamValue(params, name, value, errors);
    };
    SetParamDate(params, "Date", m_date, errors);
    text("ClientName", m_clientName);
    text("ClientAddress", m_clientAddress);
    text("FirmAddress", m_firmAddress);
    text("FirmName", m_firmName);
    text("FirmPhone", m_firmPhone);
    text("ClientPhone", m_clientPhone);
    text("Fax", m_fax);
    text("Email", m_email);
    text("EmailKelvaro", m_emailKelvaro);
    SetParamIBAN(params, "ClientAcc", m_clientAcc, errors);
    text("BankName", m_bankName);
    text("MFO", m_mfo);
    text("ConnFace", m_connFace);
    text("ConnPhone", m_connPhone);
    text("Product", m_product);
    SetParamMoney(params, "ExpectedValue", m_expected, errors);
    acquiring::WriteFaces(params, m_faces, m_facesInfoPhys, m_facesInfoUr, false, errors);
    // The reverse of the loader: boxes 0 and 6 give 1 | 64 = 65. With no box ticked the value is
    // 0, which the check treats as not set.
    long bits = 0;
    for (int i = 0; i < 8; ++i)
        if (m_activity[i]) bits |= 1L << i;
    SetParamLong(params, "ActivityType", bits, errors);
    // Emptied so that a list made for an earlier choice of boxes does not outlive it;
    // CheckQueryInternal fills it again from ActivityType.
    text("ActivityTypePrint", "");
    return ReportSaveErrors(errors);
}

/*
 * Moves an acquiring application between the host's parameter list and the form's controls.
 * InitForm attaches the grids, fills the account list, loads the members from the client's
 * defaults and, in modes 1 and 2, from the parameters, then shows them. SaveToParams goes the
 * other way: controls to members through DoDataExchange, then members to parameters, together with
 * the marks used in print. The members are the shared state between the two, so they are current
 * only after UpdateData and, for the grids, after the open cell is transferred.
 */
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "brellischeck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "paramio.h"
#include "pluginlib/openaccounts.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"

namespace {

// Position matters: DoDataExchange pairs entry i with entry i of its amounts array and with
// m_moneyEdits[i]. Adding or moving an id means changing that array too.
const UINT kMoneyIds[6] = {1027, 1028, 1029, 1030, 1086, 1088};
const UINT kPhoneIds[5] = {1008, 1010, 1009, 1018, 1064};
// 1087 has to stay last, because InitForm limits the first six entries to digits and leaves the
// seventh alone.
const UINT kDigitIds[7] = {1012, 1019, 1020, 1021, 1067, 1069, 1087};

// Pairs a parameter name with the edit box that holds it, so that the box's text limit can be
// taken from the host's parameters.
const acquiring::LimitedEdit kLimits[] = {
    {"FirmName", 1006},       {"FirmAddress", 1007},   {"ClientAddress", 1005}, {"Email", 1011},
    {"RegCertificate", 1031}, {"ConnFace", 1017},      {"FirmAge", 1019},       {"WorkingYears", 1020},
    {"TrPointsCount", 1021},  {"Product", 1023},       {"PrevBank", 1024},      {"OrgOnCheck", 1062},
    {"AddrOnCheck", 1063},    {"WorkersCount", 1067},  {"Interviewed", 1068},   {"SumSquare", 1069},
    {"OtherPlaces", 1073},    {"OtherActivity", 1081}, {"OtherTrPoints", 1082}, {"AvgBuyers", 1087},
    {"NumFounders", 1032}};

const acquiring::FacesGridLayout kFacesLayout = {
    "Brellis\\FacesGrid", {"Осн. учредитель", "Директор", "Гл. бухгалтер"}, "Адрес", 50, false, 16};

// Gives the printed form of a check box; the print parameters written by SaveToParams hold this
// text, not a number.
const char* Mark(bool on) {
    return on ? "[ X ]" : "[  ]";
}

// Field n (from 0) of a text split at "/".
CString SlashField(const CString& text, int n) {
    // start is moved just past the n-th slash. For "a/b/c" and n = 1 it becomes 2, the next slash
    // is at 3, and Mid(2, 1) gives "b". With n = 2 no slash follows, so the rest, "c", is
    // returned; with n = 3 the text runs out of slashes and the result is empty.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        start = text.Find('/', start);
        if (start < 0) return CString();
        ++start;
    }
    const int end = text.Find('/', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

} // namespace

CBrellisDlg::CBrellisDlg(acquiring::CAcqHostDlg* host)
    : acquiring::CAcqForm(IDD_BRELLIS_FORM, host, kFacesLayout), m_days(brellis::kWeekDays) {}

CBrellisDlg::~CBrellisDlg() = default;

// Runs in both directions: UpdateData(FALSE) shows the members, UpdateData(TRUE) reads them back.
// If a field fails on the way in, UpdateData returns FALSE and SaveToParams stops before it writes
// a parameter.
void CBrellisDlg::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, 1003, m_dateEdit);
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, kMoneyIds[i], m_moneyEdits[i]);
    for (int i = 0; i < 5; ++i)
        DDX_Control(pDX, kPhoneIds[i], m_phones[i]);
    for (int i = 0; i < 7; ++i)
        DDX_Control(pDX, kDigitIds[i], m_digits[i]);
    DDX_Control(pDX, 1032, m_foundersEdit);
    DDX_Control(pDX, 1013, m_valAccCombo);

    DDX_Date(pDX, 1003, m_date);
    const struct {
        UINT id;
        CString* text;
    } texts[] = {{1004, &m_unn},
                 {1002, &m_clientName},
                 {1005, &m_clientAddress},
                 {1008, &m_clientPhone},
                 {1010, &m_clientFax},
                 {1011, &m_email},
                 {1031, &m_regCertificate},
                 {1012, &m_clientAcc},
                 {1006, &m_firmName},
                 {1009, &m_firmPhone},
                 {1007, &m_firmAddress},
                 {1014, &m_bankName},
                 {1015, &m_mfo},
                 {1016, &m_bankAddress},
                 {1017, &m_connFace},
                 {1018, &m_connPhone},
                 {1019, &m_firmAge},
                 {1020, &m_workingYears},
                 {1021, &m_trPointsCount},
                 {1023, &m_product},
                 {1024, &m_prevBank},
                 {1062, &m_orgOnCheck},
                 {1063, &m_addrOnCheck},
                 {1064, &m_phoneOnCheck},
                 {1067, &m_workersCount},
                 {1068, &m_interviewed},
                 {1069, &m_sumSquare},
                 {1073, &m_otherPlaces},
                 {1081, &m_otherActivity},
                 {1082, &m_otherTrPoints},
                 {1087, &m_avgBuyers}};
    for (const auto& t : texts)
        DDX_Text(pDX, t.id, *t.text);
    DDX_XCode(pDX, 1013, m_valAcc);
    // Same order as kMoneyIds: 1027 goes with m_expected, and 1088 with m_yearValue.
    Money* amounts[6] = {&m_expected,       &m_marvoPercent, &m_belPercent,
                         &m_foreignPercent, &m_balance,      &m_yearValue};
    for (int i = 0; i < 6; ++i)
        DDX_Money(pDX, kMoneyIds[i], *amounts[i]);
    DDX_Number(pDX, 1032, m_numFounders);
    for (int i = 0; i < 8; ++i)
        DDX_Check(pDX, acquiring::kActivities[i].box, m_activity[i]);
    const struct {
        UINT id;
        int* flag;
    } checks[] = {{1070, &m_gallery}, {1071, &m_store}, {1072, &m_office},
                  {1083, &m_cart},    {1084, &m_debt},  {1085, &m_security}};
    for (const auto& c : checks)
        DDX_Check(pDX, c.id, *c.flag);
    // DDX_Radio holds the position of the selected button in its group, counted from 0, or -1 for
    // none. For m_place this position is also the stored value; for m_otherPoints it is the
    // reverse, as "yes" is the first button but is stored as 1.
    DDX_Radio(pDX, 1079, m_place);
    DDX_Radio(pDX, 1106, m_otherPoints);
    // Windows takes WS_TABSTOP off a radio button when its check is cleared. With no choice made
    // the whole group would drop out of the Tab order, so the first button of each group gets the
    // style back after the values are shown.
    if (!pDX->m_bSaveAndValidate)
        for (UINT id : {1079u, 1106u})
            if (CWnd* radio = GetDlgItem(id)) radio->ModifyStyle(0, WS_TABSTOP);
}

// The order matters. The first UpdateData attaches the control members, which the account list
// needs; the accounts must be listed before LoadFromParams looks for the stored one among them;
// the second UpdateData shows what was loaded; and UpdateOtherPoints reads the radio button, so it
// comes after that.
void CBrellisDlg::InitForm() {
    m_timeGrid.Attach(this, 1101, &m_days);
    AttachFacesGrid();
    WidenWithForm({acquiring::IDC_FACES_GRID});
    // Digits only, except the number of buyers (1087), which takes any text.
    for (int i = 0; i < 6; ++i)
        m_digits[i].SetValidSymbols("0123456789");
    UpdateData(FALSE);
    LoadCurrencyAccounts();
    acquiring::SetTextLimits(this, *m_pHost->m_pParams, kLimits, std::size(kLimits));
    LoadFromParams();
    UpdateData(FALSE);
    // False keeps the loaded text of the other points in the box, even if the box ends up
    // disabled.
    UpdateOtherPoints(false);
}

// Fills m_accounts with the open accounts that were read, and the combo box with those whose kind
// is 0. Without a connection both stay empty.
void CBrellisDlg::LoadCurrencyAccounts() {
    m_accounts.clear();
    m_valAccCombo.ResetContent();
    MarvoSql* sql = MainConnection;
    if (!sql) return;
    const GlobalData* global = GetGlobalData();
    // -1 is passed when ModeReport is set, otherwise the current officer, or 0 when there is no
    // global data.
    const long officer = global && global->ModeReport != 0 ? -1 : (global ? global->CurrOfficer : 0);
    const long rc = orn::plug::ReadOpenAccounts(*sql, officer, [this](const orn::plug::OpenAccountRow& row) {
        sAcqAccountItem item;
        item.iban.Set(row.iban);
        item.kind = row.rouble;
        std::snprintf(item.name, sizeof item.name, "%s", row.name);
        item.currency = row.currency;
        m_accounts.push_back(item);
    });
    // An error is shown but does not end the method: the rows received before it are still sorted
    // and listed.
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    // Sorting has to be finished before the combo box is filled, because each list item keeps an
    // index into m_accounts. Sorting or erasing entries later would make those indexes point to
    // other accounts.
    std::stable_sort(m_accounts.begin(), m_accounts.end(),
                     [](const sAcqAccountItem& a, const sAcqAccountItem& b) {
                         if (a.kind != b.kind) return a.kind < b.kind;
                         if (const int c = a.iban.CompareAlpha(b.iban); c != 0) return c < 0;
                         return a.currency < b.currency;
                     });
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts[i].kind != 0) continue;
        char plain[64] = {};
        m_accounts[i].iban.Get(plain, 0);
        // AddString returns the position where the item really landed, so the index is attached to
        // the right item even if the list sorts itself. For kinds 1, 0, 0 the sorted vector is 0,
        // 0, 1, and the two listed items carry the indexes 0 and 1.
        m_valAccCombo.SetItemData(m_valAccCombo.AddString(plain), static_cast<DWORD_PTR>(i));
    }
    m_valAccCombo.SetCurSel(0);
    m_valAcc = m_valAccCombo.GetSelectionData();
}

// Defaults come first and the stored parameters then replace part of them. The client's name,
// m_unn and the client account are not read from the parameters, so in every mode they show the
// current defaults.
void CBrellisDlg::LoadFromParams() {
    const acquiring::PassportDefaults passport = acquiring::LoadPassportDefaults();
    m_clientName = passport.clientName;
    m_clientAddress = passport.clientAddress;
    m_unn = passport.unn;
    m_mfo = passport.mfo;
    m_bankName = passport.bankName;
    m_date = passport.date;
    m_clientAcc = acquiring::DefaultClientAccount();
    // The three pieces are joined before the split, so a field that runs over from one piece to
    // the next stays whole. Index 5 is the sixth field; a shorter text gives an empty address.
    if (const sBankAnalytic* bank = CBankDict::GetAnalytic(passport.bankCode))
        m_bankAddress = SlashField(CString(bank->Contents1) + bank->Contents2 + bank->Contents3, 5);

    const int mode = m_pHost->m_nMode;
    // In other modes the form keeps the defaults, and the parameters are not read.
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors;
    try {
        // Mode 2 skips the stored date and so keeps the one from the defaults.
        if (mode == 1) GetParamDate(params, "Date", m_date, errors);
        acquiring::ReadTexts(params,
                             {{"ClientAddress", &m_clientAddress},
                              {"FirmAddress", &m_firmAddress},
                              {"FirmName", &m_firmName},
                              {"FirmPhone", &m_firmPhone},
                              {"ClientPhone", &m_clientPhone},
                              {"ClientFax", &m_clientFax},
                              {"Email", &m_email},
                              {"RegCertificate", &m_regCertificate},
                              {"BankName", &m_bankName},
                              {"MFO", &m_mfo},
                              {"BankAddress", &m_bankAddress},
                              {"ConnFace", &m_connFace},
                              {"ConnPhone", &m_connPhone},
                              {"FirmAge", &m_firmAge},
                              {"WorkingYears", &m_workingYears},
                              {"TrPointsCount", &m_trPointsCount},
                              {"Product", &m_product},
                              {"PrevBank", &m_prevBank}},
                             acquiring::MissingText::Emptied, errors);
        // No control shows this value. Its lowest two bits only decide the equipment marks that
        // SaveToParams writes.
        GetParamLong(params, "IsOwnEquipment", m_equipment, errors);
        GetParamMoney(params, "ExpectedValue", m_expected, errors);
        GetParamMoney(params, "MarvoPercent", m_marvoPercent, errors);
        GetParamMoney(params, "BelBanksPercent", m_belPercent, errors);
        GetParamMoney(params, "ForeignPercent", m_foreignPercent, errors);
        GetParamLong(params, "NumFounders", m_numFounders, errors);
        acquiring::ReadFaces(params, m_faces, m_facesInfoPhys, m_facesInfoUr, true, errors);
        GetParamValue(params, "OrgOnCheck", m_orgOnCheck, errors);
        GetParamValue(params, "AddrOnCheck", m_addrOnCheck, errors);
        GetParamValue(params, "PhoneOnCheck", m_phoneOnCheck, errors);
        CString place;
        GetParamValue(params, "IsOwnPlace", place, errors);
        // Any text other than "0" or "1", an empty one included, selects neither button.
        m_place = place == "0" ? 0 : place == "1" ? 1 : -1;
        GetParamValue(params, "WorkersCount", m_workersCount, errors);
        GetParamValue(params, "Interviewed", m_interviewed, errors);
        GetParamValue(params, "SumSquare", m_sumSquare, errors);
        GetParamInt(params, "IsGallery", m_gallery, errors);
        GetParamInt(params, "IsStore", m_store, errors);
        GetParamInt(params, "IsOffice", m_office, errors);
        GetParamValue(params, "OtherPlaces", m_otherPlaces, errors);
        GetParamValue(params, "OtherActivity", m_otherActivity, errors);
        // 1 "Да" (the first radio), 0 "Нет"; no choice otherwise.
        CString others;
        GetParamValue(params, "IsOtherTrPoints", others, errors);
        m_otherPoints = others == "1" ? 0 : others == "0" ? 1 : -1;
        GetParamValue(params, "OtherTrPoints", m_otherTrPoints, errors);
        GetParamInt(params, "IsCart", m_cart, errors);
        GetParamInt(params, "IsDebt", m_debt, errors);
        GetParamMoney(params, "Balance", m_balance, errors);
        GetParamValue(params, "AvgBuyers", m_avgBuyers, errors);
        GetParamInt(params, "IsSecurity", m_security, errors);
        GetParamMoney(params, "YearValue", m_yearValue, errors);
        CString valAcc;
        GetParamValue(params, "ValAcc", valAcc, errors);
        // The account is stored as the text shown in the list, since an index would depend on the
        // accounts open at that moment. If the stored account is no longer listed, the loop finds
        // nothing and the selection made by LoadCurrencyAccounts stays.
        for (int i = 0; i < m_valAccCombo.GetCount(); ++i) {
            CString item;
            m_valAccCombo.GetLBText(i, item);
            if (item == valAcc) {
                m_valAccCombo.SetCurSel(i);
                m_valAcc = static_cast<long>(m_valAccCombo.GetItemData(i));
                break;
            }
        }
        CString hours;
        GetParamValue(params, "_TableWorkTime", hours, errors);
        brellis::WorkTimeFromText(hours, m_days);
        long activity = 0;
        GetParamLong(params, "ActivityType", activity, errors);
        // The reverse of ActivityBits: 9 is 1 + 8, so it checks entries 0 and 3. Clear bits leave
        // their members as they were.
        for (int i = 0; i < 8; ++i)
            if (activity & (1L << i)) m_activity[i] = 1;
    } catch (const CString& text) {
        // A thrown text ends the reading at that point: the fields read before it keep their
        // stored values, the later ones what they had. The form still opens, and the steps below
        // still run.
        if (!text.IsEmpty()) MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
    } catch (...) {
    }
    // Outside the try block, so the bank code is converted even when reading stopped early. It has
    // to follow the reading of "MFO", which would otherwise overwrite the result.
    m_mfo = acquiring::BankCodeToBic(m_mfo);
    // The data behind the grids was changed directly, so both have to be redrawn.
    m_timeGrid.Invalidate(FALSE);
    m_facesGrid->Invalidate(FALSE);
}

// The check is read from the button itself, because after a click m_otherPoints is out of date
// until the next UpdateData(TRUE). With clear set, turning to "no" also wipes the list of points;
// without it the text is left alone.
void CBrellisDlg::UpdateOtherPoints(bool clear) {
    CButton* yes = static_cast<CButton*>(GetDlgItem(1106));
    const bool on = yes && yes->GetCheck() == BST_CHECKED;
    if (CWnd* list = GetDlgItem(1082)) {
        list->EnableWindow(on);
        if (clear && !on) list->SetWindowText("");
    }
}

BOOL CBrellisDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Both buttons of the group are handled, since choosing either one can change whether the list
    // is open for input.
    if (HIWORD(wParam) == BN_CLICKED && (id == 1106 || id == 1107)) {
        UpdateOtherPoints(true);
        return TRUE;
    }
    return acquiring::CAcqForm::OnCommand(wParam, lParam);
}

// Bit i stands for entry i of acquiring::kActivities, so the order of that table is part of the
// stored format. Entries 0 and 3 give 1 | 8 = 9. With nothing checked the result is 0, which the
// check refuses for "ActivityType".
long CBrellisDlg::ActivityBits() {
    long bits = 0;
    for (int i = 0; i < 8; ++i)
        if (m_activity[i]) bits |= 1L << i;
    return bits;
}

// Returns 0 at once if the controls cannot be read. After that each write adds its problems to one
// errors text, which is reported at the end, so a failed parameter does not keep the following
// ones from being written.
int CBrellisDlg::SaveToParams() {
    if (!UpdateData(TRUE)) return 0;
    // A cell still being edited is not yet in the grid's data. Both transfers must come before the
    // hours and the persons are written below, or the last entry would be lost.
    m_timeGrid.TransferCurrentCell();
    m_facesGrid->TransferCurrentCell();
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors;
    const auto text = [&](const char* name, const CString& value) {
        SetParamValue(params, name, value, errors);
    };
    const auto money = [&](const char* name, const Money& value) {
        SetParamMoney(params, name, value, errors);
    };
    text("_TableWorkTime", brellis::WorkTimeToText(m_days));
    SetParamDate(params, "Date", m_date, errors);
    text("ClientName", m_clientName);
    text("ClientAddress", m_clientAddress);
    text("FirmAddress", m_firmAddress);
    text("FirmName", m_firmName);
    text("FirmPhone", m_firmPhone);
    text("ClientPhone", m_clientPhone);
    text("ClientFax", m_clientFax);
    text("Email", m_email);
    text("RegCertificate", m_regCertificate);
    text("ClientAcc", m_clientAcc);
    CString valAcc;
    // With no account selected GetLBText is skipped and an empty text is stored.
    if (m_valAccCombo.GetCurSel() >= 0) m_valAccCombo.GetLBText(m_valAccCombo.GetCurSel(), valAcc);
    text("ValAcc", valAcc);
    text("BankName", m_bankName);
    text("MFO", m_mfo);
    text("BankAddress", m_bankAddress);
    text("ConnFace", m_connFace);
    text("ConnPhone", m_connPhone);
    text("FirmAge", m_firmAge);
    text("WorkingYears", m_workingYears);
    text("TrPointsCount", m_trPointsCount);
    text("Product", m_product);
    text("PrevBank", m_prevBank);
    money("ExpectedValue", m_expected);
    money("MarvoPercent", m_marvoPercent);
    money("BelBanksPercent", m_belPercent);
    money("ForeignPercent", m_foreignPercent);
    SetParamLong(params, "NumFounders", m_numFounders, errors);
    acquiring::WriteFaces(params, m_faces, m_facesInfoPhys, m_facesInfoUr, true, errors);
    text("OrgOnCheck", m_orgOnCheck);
    text("AddrOnCheck", m_addrOnCheck);
    text("PhoneOnCheck", m_phoneOnCheck);
    // Stored as the button position itself; -1 means no choice and is refused by the check.
    SetParamInt(params, "IsOwnPlace", m_place, errors);
    text("WorkersCount", m_workersCount);
    text("Interviewed", m_interviewed);
    text("SumSquare", m_sumSquare);
    SetParamInt(params, "IsGallery", m_gallery ? 1 : 0, errors);
    SetParamInt(params, "IsStore", m_store ? 1 : 0, errors);
    SetParamInt(params, "IsOffice", m_office ? 1 : 0, errors);
    text("OtherPlaces", m_otherPlaces);
    text("OtherActivity", m_otherActivity);
    // Turns the button position back into the stored answer: position 0 becomes 1, position 1
    // becomes 0, and no choice stays -1.
    SetParamInt(params, "IsOtherTrPoints", m_otherPoints == 0 ? 1 : m_otherPoints == 1 ? 0 : -1, errors);
    // The points are kept only with the answer "yes", so text left in the member from before
    // cannot be stored beside a "no".
    text("OtherTrPoints", m_otherPoints == 0 ? m_otherTrPoints : CString());
    SetParamInt(params, "IsCart", m_cart ? 1 : 0, errors);
    SetParamInt(params, "IsDebt", m_debt ? 1 : 0, errors);
    money("Balance", m_balance);
    text("AvgBuyers", m_avgBuyers);
    SetParamInt(params, "IsSecurity", m_security ? 1 : 0, errors);
    money("YearValue", m_yearValue);
    // One value serves both the stored number and the printed text, so the two cannot differ.
    const long bits = ActivityBits();
    SetParamLong(params, "ActivityType", bits, errors);
    text("ActivityTypePrint", acquiring::ActivityPrint(bits));
    // Bit 1 sets the first mark and bit 2 the second, so a value of 3 sets both.
    text("EquipOwnPrint", Mark(m_equipment & 1));
    text("EquipTheirPrint", Mark(m_equipment & 2));
    // Both tests compare with a position, so when m_place is -1 neither box is marked in print.
    text("PlaceOwnPrint", Mark(m_place == 1));
    text("PlaceRentPrint", Mark(m_place == 0));
    // The digit in the name follows the stored answer, not the button position: Print0 is marked
    // for "no", which is position 1.
    text("OtherPointsPrint0", Mark(m_otherPoints == 1));
    text("OtherPointsPrint1", Mark(m_otherPoints == 0));
    text("GalPrint", Mark(m_gallery));
    text("StorePrint", Mark(m_store));
    text("OfficePrint", Mark(m_office));
    text("CartPrint", Mark(m_cart));
    text("DebtPrint", Mark(m_debt));
    text("SecurePrint", Mark(m_security));
    return ReportSaveErrors(errors);
}

/*
 * Runs the form of the carriers' guarantee application: it fills the fields from built-in values,
 * an INI file and a stored query, keeps dependent fields in step while the user works, and writes
 * everything back as named parameters. DoDataExchange moves data between the controls and the
 * members, and the rule methods work on the members alone. OnField therefore reads the form first,
 * and a rule ends by pushing the members back. The choice of guarantee type drives a chain:
 * TypeRule sets the kind of books and the vehicle grid, BooksRule clears what no longer applies,
 * and UpdateValidity derives the expiry date. Arrays of vehicles are stored as numbered
 * parameters, which SaveToQuery and LoadFromQuery must name alike.
 */
#include "bamapview.h"

#include <cstdio>

#include "bamapcheck.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/guarantees/common/guarantycheck.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "plugins/guarantees/common/formlimits.h"
#include "pluginlib/textfuncs.h"
#include "resource.h"

namespace isterwick {

namespace {

using guarantees::FrameEntry;

// Text fields that share the m_edits array; fields with a control member of their own, such as
// 1005 or 1031, are bound one by one in DoDataExchange and must not be listed here as well.
constexpr int kTextIds[] = {1001, 1002, 1007, 1008, 1010, 1016, 1026, 1039, 1042, 1045,
                            1056, 1057, 1058, 1059, 1069, 1077, 1078, 1083, 1084};
constexpr int kDateIds[] = {1014, 1017, 1024, 1025, 1027};

// Explanations shown for the form, keyed by control number.
const guarantees::Hint kHints[] = {
    {1003,
     "В данном поле указывается наименование Инструктирующей стороны (Принципала), его УНП, "
     "идентификационный номер МДП Держателя (присвоенный Ассоциацией БАМАП), а также адрес (включая страну, "
     "почтовый индекс, город, улицу, номер дома, офиса), которые должны быть полными и верными."},
    {1004,
     "В данном поле указывается наименование Бенефициара, а также его адрес (включая страну, почтовый "
     "индекс, "
     "город, улицу, номер дома, офиса, а также при необходимости, номер телефона, факса и другие контактные "
     "данные Бенефициара, для удобства связи авизующего гарантию банка с Бенефициаром), которые должны быть "
     "полными и верными."},
    {1009, "Банком Бенефициара является банк, обслуживающий Бенефициара, и в котором, как правило, на имя "
           "Бенефициара открыты счета."},
    {1124,
     "Валюта указывается ее кодом ISO (USD, EUR, RUB). Сумма по виду гарантии: USD 5.000,00 для допуска к "
     "системе МДП, USD 10.000,00 за каждое арендованное транспортное средство, но не более USD 50.000,00, "
     "USD 50.000,00 для грузов повышенного риска, USD 2.000,00 для утраченной книжки МДП."},
    {1125, "Данное поле рассчитывается автоматически после заполнения поля \"Книжки МДП\"."},
    {1126,
     "В поле указывается дата Декларации-обязательста транспортной компании по допуску к таможенной системе "
     "МДП и разрешению использовать обычные книжки МДП."},
    {1127, "Необходимо выбрать один из предложенных видов гарантий."},
    {1128, "Поле заполняется для гарантии для перевозки грузов на арендованном(-ых) транспортном(-ых) "
           "средстве(-ах)."},
    {1141,
     "Банковские гарантии могут передаваться Бенефициару на бумажном носителе или в электронной форме по "
     "системе SWIFT через банк Бенефициара или через другой банк, в котором Бенефициару удобно ее получить."},
    {1143, "Данное поле предназначено для дополнительных инструкций, которые могут быть необходимы."},
};

// Stems of the vehicle parameters; the slot number from 1 is appended, so stem 1 in slot 2 gives
// "Model2". Saving and loading pick a stem by its position, so the order here must match the field
// numbers passed to at() in both.
const char* const kVehicleParams[] = {"P", "Model", "Year", "StateN", "ChassisN"};

} // namespace

BEGIN_MESSAGE_MAP(CQnGuarantyBAMAPView, guarantees::CGuarantyView)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQnGuarantyBAMAPView::CQnGuarantyBAMAPView(guarantees::CGuarantyDlg* dlg)
    : CGuarantyView(IDD_ISTERWICK_FORM, dlg) {
    // The values below are the last resort for the beneficiary and its bank: ReadDefaults replaces
    // them where the INI file has text. A delivery mode of -1 means that nothing is chosen yet.
    SetHints(kHints);
    m_benefName = "Ассоциация международных автомобильных перевозчиков \"БАМАП\"";
    m_benefAddress = "220036 г.Минск, Бетонный проезд, 23";
    m_benefUNP = "100003167";
    m_bankBenefName = "\"Марвобанк\" ОАО, ЦБУ 111, г.Минск";
    m_bankBenefSwift = "KVOMBY2X";
    m_obligat = "Обязательства по Декларации-обязательству";
    m_terms.typeByObl = 1;
    m_terms.delivery.mode = -1;
}

CQnGuarantyBAMAPView::~CQnGuarantyBAMAPView() = default;

// The grid is detached while its window still exists, before the base class goes on with the
// destruction. The test covers a view destroyed before InitForm has made the grid.
void CQnGuarantyBAMAPView::OnDestroy() {
    if (m_grid && m_grid->GetSafeHwnd()) m_grid->UnsubclassWindow();
    CGuarantyView::OnDestroy();
}

// Ties parameter names to the controls that show them. The table is built once, on the first call,
// and the same object is returned from then on, so it must not depend on the state of a view. The
// true flag is set here on the groups of radio buttons, which list all their buttons.
const std::vector<FrameEntry>& CQnGuarantyBAMAPView::FrameTable() const {
    static const std::vector<FrameEntry> table = [] {
        std::vector<FrameEntry> t = {
            {"PrincipalName", {1001}},
            {"PrincipalIDNum", {1005}},
            {"PrincipalUNP", {1006}},
            {"PrincipalAddress", {1002}},
            {"BenefName", {1007}},
            {"BenefAddress", {1008}},
            {"BenefUNP", {1085}},
            {"BankBenefName", {1010}},
            {"BankBenefSwift", {1011}},
            {"CurrCode", {1030}},
            {"AmountCifr", {1031}},
            {"Exp", {1012, 1013}, true},
            {"ExpDate", {1014}},
            {"ExpDays", {1015}},
            {"DocDate", {1017}},
            {"Obligat", {1016}},
            {"TypeByBenef", {1018, 1019, 1020, 1021}, true},
            {"Books", {1022, 1023}, true},
            {"BooksS", {1024}},
            {"BooksPO", {1025}},
            {"BooksN", {1026}},
            {"BooksOT", {1027}},
        };
        static const char* const vehicleNames[] = {
            "P1",        "P2",        "P3",        "P4",       "P5",      "Model1",  "Model2",
            "Model3",    "Model4",    "Model5",    "Year1",    "Year2",   "Year3",   "Year4",
            "Year5",     "StateN1",   "StateN2",   "StateN3",  "StateN4", "StateN5", "ChassisN1",
            "ChassisN2", "ChassisN3", "ChassisN4", "ChassisN5"};
        // The vehicles have no controls of their own, so all their parameters lead to the grid,
        // 1028.
        for (const char* name : vehicleNames)
            t.push_back({name, {1028}});
        guarantees::TermsValues::Frames(t, 1029);
        return t;
    }();
    return table;
}

// Controls are attached before the values are exchanged. A radio group is named by its first
// button and exchanged as an index from 0, with -1 for no choice: button 1019 in the group
// starting at 1018 gives m_typeByBenef 1.
void CQnGuarantyBAMAPView::DoDataExchange(CDataExchange* pDX) {
    CGuarantyView::DoDataExchange(pDX);
    BindControls(pDX, kTextIds, m_edits);
    BindControls(pDX, kDateIds, m_dates);
    DDX_Control(pDX, 1011, m_swiftEdit);
    DDX_Control(pDX, 1005, m_idEdit);
    DDX_Control(pDX, 1015, m_daysEdit);
    DDX_Control(pDX, 1031, m_amountEdit);
    DDX_Control(pDX, 1006, m_principalUnpEdit);
    DDX_Control(pDX, 1085, m_benefUnpEdit);
    DDX_Control(pDX, 1030, m_currency);
    DDX_Control(pDX, 1032, m_wordsEdit);

    DDX_Check(pDX, 1000, m_draft);
    DDX_Text(pDX, 1001, m_principalName);
    DDX_Text(pDX, 1005, m_principalIDNum);
    DDX_Text(pDX, 1006, m_principalUNP);
    DDX_Text(pDX, 1002, m_principalAddress);
    DDX_Text(pDX, 1007, m_benefName);
    DDX_Text(pDX, 1008, m_benefAddress);
    DDX_UNN(pDX, 1085, m_benefUNP);
    DDX_Text(pDX, 1010, m_bankBenefName);
    DDX_Text(pDX, 1011, m_bankBenefSwift);
    DDX_CurrCode(pDX, 1030, m_currCode);
    DDX_Money(pDX, 1031, m_amount);
    DDX_Text(pDX, 1032, m_amountStr);
    DDX_Radio(pDX, 1012, m_exp);
    DDX_Date(pDX, 1014, m_expDate);
    DDX_Text(pDX, 1015, m_expDays);
    DDX_Date(pDX, 1017, m_docDate);
    DDX_Text(pDX, 1016, m_obligat);
    DDX_Radio(pDX, 1018, m_typeByBenef);
    DDX_Radio(pDX, 1022, m_books);
    DDX_Date(pDX, 1024, m_booksS);
    DDX_Date(pDX, 1025, m_booksPO);
    DDX_Text(pDX, 1026, m_booksN);
    DDX_Date(pDX, 1027, m_booksOT);
    m_terms.Exchange(pDX, 1029);
}

// Takes the beneficiary's details from the [PARAMS] section of INI\Isterwick.ini under the program
// folder. The current member is passed as the default, so a missing file or key changes nothing.
void CQnGuarantyBAMAPView::ReadDefaults() {
    CString folder = orn::path::ProgramFolder();
    if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
    const CString file = folder + "INI\\Isterwick.ini";
    const struct {
        const char* key;
        CString* value;
        DWORD size;
    } keys[] = {{"BenefName", &m_benefName, 500},
                {"BenefAddress", &m_benefAddress, 1000},
                {"BenefUNP", &m_benefUNP, 9},
                {"BankBenefName", &m_bankBenefName, 1000},
                {"BankBenefSwift", &m_bankBenefSwift, 11}};
    for (const auto& k : keys) {
        // One more byte than the limit leaves room for the closing zero; longer text is cut, so
        // BenefUNP takes at most 9 characters.
        std::vector<char> buffer(k.size + 1);
        ::GetPrivateProfileString("PARAMS", k.key, *k.value, buffer.data(), k.size + 1, file);
        // A key present but left blank reads as an empty string, and the built-in value stays.
        if (buffer[0]) *k.value = buffer.data();
    }
}

// The order matters: the grid must exist before TypeRule enables or disables it, and the rules
// come after the fill so that they act on the filled values. TypeRule sets the books and the
// expiry date anew from the type, whatever they held before.
void CQnGuarantyBAMAPView::InitForm() {
    BusyScope busy(m_busy);
    CModuleResourceManage resources(ResourceModule());
    m_grid = std::make_unique<CTransportGrid>(m_vehicles);
    m_grid->Create(this, 1028);
    ReadDefaults();
    FirstFill({1000, 1060, 1061});
    UpdateAmountInWords();
    TypeRule();
    OtherRules();
    guarantees::SetInputLimits(this, Params(), guarantees::kCarriersLimits, false);
}

// Needs members already in step with the form, because the closing UpdateData(FALSE) writes all of
// them back over what is typed.
void CQnGuarantyBAMAPView::UpdateAmountInWords() {
    // For this code the amount itself is replaced by what ToStrN makes of it, so the amount field
    // changes along with the words.
    if (m_currCode == 974) {
        char whole[Money::StrSize];
        m_amount.ToStrN(whole);
        m_amount.Reset(whole);
    }
    char words[kSumInWordsSize] = {};
    // Without a currency the buffer stays zeroed and the words are cleared.
    if (m_currCode > 0) SumInWords(m_amount, words, m_currCode, nullptr, 0, MainConnection, 1, 0, "");
    m_amountStr = words;
    UpdateData(FALSE);
}

void CQnGuarantyBAMAPView::UpdateValidity() {
    const Date start = m_books == 0 ? m_booksPO : m_books == 1 ? m_booksOT : Date(0L);
    m_expDate = start;
    if (!(start == Date(0L))) m_expDate.AddMonth(27);
}

// Types 0 to 2 go with books option 0, type 3 with option 1, and no type with none, so the books
// are never chosen independently of the type here.
void CQnGuarantyBAMAPView::TypeRule() {
    m_books = m_typeByBenef >= 0 && m_typeByBenef <= 2 ? 0 : m_typeByBenef == 3 ? 1 : -1;
    if (m_grid) {
        m_grid->EnableWindow(m_typeByBenef == 1);
        // Vehicles belong to type 1 alone. Leaving that type drops the rows at once, and coming
        // back to it starts with an empty list.
        if (m_typeByBenef != 1) m_vehicles.clear();
        m_grid->Redraw();
    }
    BooksRule();
}

// Fields of the option not chosen are emptied as well as disabled, so that dates left from an
// earlier choice do not reach the query or the expiry date. With -1 both sets are emptied.
void CQnGuarantyBAMAPView::BooksRule() {
    Enable({1024, 1025}, m_books == 0);
    Enable({1026, 1027}, m_books == 1);
    // The comma joins both assignments under the one condition; splitting the line needs braces.
    // The same holds for the next line.
    if (m_books != 0) m_booksS = Date(0L), m_booksPO = Date(0L);
    if (m_books != 1) m_booksN.Empty(), m_booksOT = Date(0L);
    UpdateValidity();
    UpdateData(FALSE);
}

// Reached from InitForm and from clicks on the draft box or the delivery options. The form is
// refreshed afterwards because the rules are handed members that it shows.
void CQnGuarantyBAMAPView::OtherRules() {
    DeliveryRule(m_terms.delivery, 1050);
    DraftRule(m_draft, 1084, m_terms.closing.comments);
    UpdateData(FALSE);
}

void CQnGuarantyBAMAPView::AfterSwitch() {
    if (m_grid) m_grid->Redraw();
}

// Gives the grid its own Tab and Enter. Returning TRUE stops the key there, so Enter in the grid
// starts editing a row and does not go on to the base class.
BOOL CQnGuarantyBAMAPView::PreTranslateMessage(MSG* msg) {
    if (m_grid && msg->message == WM_KEYDOWN && msg->hwnd == m_grid->GetSafeHwnd()) {
        if (msg->wParam == VK_TAB) {
            // Zero in both parameters asks the dialog for the next control. The message is posted,
            // so the focus moves after this key has been dealt with.
            PostMessage(WM_NEXTDLGCTL, 0, 0);
            return TRUE;
        }
        if (msg->wParam == VK_RETURN) {
            m_grid->OnEdit();
            return TRUE;
        }
    }
    return CGuarantyView::PreTranslateMessage(msg);
}

// Each rule runs only if UpdateData(TRUE) succeeds; otherwise the members could be stale and would
// be written back over the user's input. The result is false in all cases, including those where a
// rule has run.
bool CQnGuarantyBAMAPView::OnField(int id, int code) {
    if (code == BN_CLICKED) {
        if (id >= 1018 && id <= 1021 && UpdateData(TRUE)) TypeRule();
        if ((id == 1000 || (id >= 1050 && id <= 1055)) && UpdateData(TRUE)) OtherRules();
    }
    // The words follow a new currency at once, but a typed amount only when the field is left, not
    // at each key.
    if (((id == 1030 && code == CBN_SELCHANGE) || (id == 1031 && code == EN_KILLFOCUS)) && UpdateData(TRUE))
        UpdateAmountInWords();
    // These are the two dates from which UpdateValidity counts; 1024 has no effect on the expiry
    // date and is not listed.
    if ((id == 1025 || id == 1027) && code == EN_KILLFOCUS && UpdateData(TRUE)) {
        UpdateValidity();
        UpdateData(FALSE);
    }
    return false;
}

// Writes the members as they stand without reading the form, so the caller must have exchanged the
// data beforehand.
int CQnGuarantyBAMAPView::SaveToQuery() {
    guarantees::ParamSave s(Params());
    s.Int("IsDraft", m_draft ? 1 : 0);
    s.Value("PrincipalName", m_principalName);
    s.Value("PrincipalIDNum", m_principalIDNum);
    s.Value("PrincipalUNP", m_principalUNP);
    s.Value("PrincipalAddress", m_principalAddress);
    s.Value("BenefName", m_benefName);
    s.Value("BenefAddress", m_benefAddress);
    s.Value("BenefUNP", m_benefUNP);
    s.Value("BankBenefName", m_bankBenefName);
    s.Value("BankBenefSwift", m_bankBenefSwift);
    s.Long("CurrCode", m_currCode);
    // The code is cut from the list's text: " USD  ( 840 )  - ..." loses its leading space, and
    // the first three characters are "USD".
    CString iso;
    m_currency.GetWindowText(iso);
    iso.TrimLeft();
    s.Value("CurrISO", iso.Left(3));
    s.Value("AmountCifrStr", guarantees::AmountFigures(m_amount, m_currCode));
    s.Amount("AmountCifr", m_amount);
    s.Value("AmountStr", m_amountStr);
    guarantees::SaveValidity(s, m_exp, m_expDate, m_expDays);
    s.Value("Doc", DeclarationText(m_docDate));
    s.DateOf("DocDate", m_docDate);
    s.Value("Obligat", m_obligat);
    s.Int("TypeByBenef", m_typeByBenef);
    // One mark name for each option in order, M1 for type 0 up to M4 for type 3; N1 and N2 below
    // do the same for the books.
    s.GroupMarks({"M1", "M2", "M3", "M4"}, m_typeByBenef);
    s.Int("Books", m_books);
    s.GroupMarks({"N1", "N2"}, m_books);
    s.DateOf("BooksS", m_booksS);
    s.DateOf("BooksPO", m_booksPO);
    s.Value("BooksN", m_booksN);
    s.DateOf("BooksOT", m_booksOT);
    char name[32];
    // All slots are written, not just the filled ones, so a vehicle removed since the last save
    // does not linger in the query. With two vehicles, P1 and P2 become "X" and the later slots
    // get blanks.
    for (size_t k = 0; k < kMaxVehicles; ++k) {
        const bool row = k < m_vehicles.size();
        // Every call overwrites the same buffer, so a name must be used before at() is called
        // again; two calls in one expression would yield the same text.
        auto at = [&](size_t field) {
            std::snprintf(name, sizeof name, "%s%zu", kVehicleParams[field], k + 1);
            return name;
        };
        s.String(at(0), row ? "X" : "   ");
        s.Value(at(1), row ? m_vehicles[k].Model : CString());
        // An empty slot stores an empty year, not a zero.
        if (row)
            s.Long(at(2), m_vehicles[k].Year);
        else
            s.String(at(2), "");
        s.Value(at(3), row ? m_vehicles[k].StateN : CString());
        s.Value(at(4), row ? m_vehicles[k].ChassisN : CString());
    }
    m_terms.Save(s);
    SaveCopyDraft(s);
    return s.Finish();
}

// Fills the members from the query in modes 1 and 2; in other modes the values already set remain.
// The form is not refreshed here.
void CQnGuarantyBAMAPView::LoadFromQuery(int) {
    if (Mode() != 1 && Mode() != 2) return;
    guarantees::ParamFill f(Params());
    f.Int("IsDraft", m_draft);
    // Anything but 1 counts as not a draft.
    m_draft = m_draft == 1;
    f.Text("PrincipalName", m_principalName);
    f.Text("PrincipalIDNum", m_principalIDNum);
    f.Text("PrincipalUNP", m_principalUNP);
    f.Text("PrincipalAddress", m_principalAddress);
    // Mode 2 keeps the beneficiary and its bank as the defaults have them, and takes the other
    // fields from the query.
    if (Mode() == 1) {
        f.Text("BenefName", m_benefName);
        f.Text("BenefAddress", m_benefAddress);
        CString unp;
        f.Text("BenefUNP", unp);
        // A blank or "0" number in the query does not displace the default one.
        if (!unp.IsEmpty() && unp != "0") m_benefUNP = unp;
        f.Text("BankBenefName", m_bankBenefName);
        f.Text("BankBenefSwift", m_bankBenefSwift, "BankBenefSWIFT");
    }
    f.Amount("AmountCifr", m_amount);
    guarantees::LoadValidity(f, m_exp, m_expDate, m_expDays);
    f.DateOf("DocDate", m_docDate);
    f.Text("Obligat", m_obligat);
    f.Int("TypeByBenef", m_typeByBenef);
    f.Int("Books", m_books);
    f.DateOf("BooksS", m_booksS);
    f.DateOf("BooksPO", m_booksPO);
    f.Text("BooksN", m_booksN);
    f.DateOf("BooksOT", m_booksOT);
    // Emptied first, so that filling again does not add the same vehicles twice.
    m_vehicles.clear();
    char name[32];
    for (size_t k = 1; k <= kMaxVehicles; ++k) {
        auto at = [&](size_t field) {
            std::snprintf(name, sizeof name, "%s%zu", kVehicleParams[field], k);
            return name;
        };
        CString mark;
        f.Text(at(0), mark);
        // Slots without the mark are skipped and the gap closes: with P1 and P3 marked, the
        // vehicles become rows 1 and 2, and the next save numbers them so.
        if (mark != "X") continue;
        sTransport t;
        f.Text(at(1), t.Model);
        f.Long(at(2), t.Year);
        f.Text(at(3), t.StateN);
        f.Text(at(4), t.ChassisN);
        m_vehicles.push_back(t);
    }
    m_terms.Load(f);
    f.Finish();
}

} // namespace isterwick

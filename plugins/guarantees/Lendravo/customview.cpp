/*
 * Runs the form of the customs guarantee application: it keeps the entered values in members,
 * adjusts the fields that depend on others and moves the values to and from the query's
 * parameters. DoDataExchange ties members to controls in both directions. On a change, OnField
 * pulls the screen into the members, and the rules correct the members and push them back. Loading
 * and saving touch the members alone, so a typed value reaches the query only after it has been
 * pulled from the screen.
 */
#include "customview.h"

#include "customcheck.h"
#include "plugins/guarantees/common/formlimits.h"
#include "resource.h"

namespace lendravo {

namespace {

using guarantees::FrameEntry;

// Plain text fields only. 1006, 1012, 1017, 1031 and 1086 are bound one by one in DoDataExchange
// to members of their own and must stay out of this list, or the same window would be attached
// twice.
constexpr int kTextIds[] = {1001, 1004, 1005, 1008, 1009, 1011, 1021, 1039, 1042, 1045,
                            1056, 1057, 1058, 1059, 1069, 1077, 1078, 1083, 1084};
constexpr int kDateIds[] = {1016, 1027, 1028, 1029};

// Keyed by control id. The hint for 1125 tells the user the five-year rule that UpdateValidity
// carries out, so the two have to change together.
const guarantees::Hint kHints[] = {
    {1003,
     "Инструктирующей стороной (Принципалом) является клиент банка, по просьбе и в соответствии с "
     "инструкциями которого банк выдает банковскую гарантию.\r\nУкажите его наименование, УНП, телефон и "
     "полный адрес."},
    {1007,
     "В поле указывается наименование таможенного органа Республики Беларусь, в зоне оперативной "
     "деятельности которого находится Инструктирующая сторона (Принципал), а также его УНП и адрес (включая "
     "страну, почтовый индекс, город, улицу, номер дома, офиса, а также при необходимости, номер телефона, "
     "факса и другие контактные данные Бенефициара), которые должны быть полными и верными."},
    {1010,
     "В поле указываются номер счета в Национальном банке,\r\nкод банка и наименование получателя средств. "
     "Поле заполняется на русском языке; \"SWIFT код\" указывать не обязательно."},
    {1124,
     "Банковская гарантия выдается на сумму в белорусских рублях, эквивалентную указанной ниже сумме в EUR, "
     "по официальному курсу белорусского рубля\r\nпо отношению к евро, установленному Национальным банком "
     "Республики Беларусь на дату выдачи банковской гарантии."},
    {1125,
     "Значение данного поля определяется автоматически на основании поля \"Период возникновения "
     "обязанностей Инструктирующей стороны (Принципала)\" и равен сроку окончания периода возникновения "
     "обязанностей Инструктирующей стороны (Принципала) + 5 лет."},
    {1126, "Дополнительно к указанному Таможенному кодексу Таможенного союза выбирается один из предложенных "
           "вариантов:"},
    {1127, "Необходимо выбрать один или несколько предложенных вариантов."},
    {1128, "Необходимо выбрать один из предложенных вариантов."},
    {1141, "Гарантия выдается на руки Инструктирующей стороне (Принципалу) для последующей передачи "
           "Бенефициару."},
    {1143, "Данное поле предназначено для дополнительных инструкций, которые могут быть необходимы."},
};

} // namespace

CQnGuarantyCustomView::CQnGuarantyCustomView(guarantees::CGuarantyDlg* dlg)
    : CGuarantyView(IDD_LENDRAVO_FORM, dlg) {
    SetHints(kHints);
}

// Links parameter names, the same ones the check uses in its rules, to the controls that show
// them. A radio group lists all its buttons, as Exp does with 1014 and 1015.
const std::vector<FrameEntry>& CQnGuarantyCustomView::FrameTable() const {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The lambda lets the terms add their rows before the table becomes
    // const.
    static const std::vector<FrameEntry> table = [] {
        std::vector<FrameEntry> t = {
            {"PrincipalName", {1001}},
            {"PrincipalUNP", {1006}},
            {"PrincipalAddress", {1004}},
            {"PrincipalTel", {1005}},
            {"BenefName", {1008}},
            {"BenefAddress", {1009}},
            {"BenefCountry", {1085}},
            {"BenefUNP", {1086}},
            {"BankBenefName", {1011}},
            {"BankBenefSwift", {1012}},
            {"AmountCifr", {1031}},
            {"Exp", {1014, 1015}, true},
            {"ExpDate", {1016}},
            {"ExpDays", {1017}},
            {"M1", {1018}},
            {"M2", {1019}},
            {"M3", {1020}},
            {"DocOther", {1021}},
            {"N1", {1022}},
            {"N2", {1023}},
            {"N3", {1024}},
            {"Period", {1025, 1026}, true},
            {"PeriodPO1", {1027}},
            {"PeriodS2", {1028}},
            {"PeriodPO2", {1029}},
        };
        // 1030 is the first control id of the shared terms; m_terms.Exchange and the check's
        // TermsRules are given the same number and must stay in step with it.
        guarantees::TermsValues::Frames(t, 1030);
        return t;
    }();
    return table;
}

void CQnGuarantyCustomView::DoDataExchange(CDataExchange* pDX) {
    CGuarantyView::DoDataExchange(pDX);
    // Controls are attached before any value moves, so the first transfer already goes through the
    // attached control objects.
    BindControls(pDX, kTextIds, m_edits);
    BindControls(pDX, kDateIds, m_dates);
    DDX_Control(pDX, 1012, m_swiftEdit);
    DDX_Control(pDX, 1017, m_daysEdit);
    DDX_Control(pDX, 1031, m_amountEdit);
    DDX_Control(pDX, 1006, m_principalUnpEdit);
    DDX_Control(pDX, 1086, m_benefUnpEdit);
    DDX_Control(pDX, 1085, m_country);

    DDX_Check(pDX, 1002, m_draft);
    DDX_Text(pDX, 1001, m_principalName);
    DDX_UNN(pDX, 1006, m_principalUNP);
    DDX_Text(pDX, 1004, m_principalAddress);
    DDX_Text(pDX, 1005, m_principalTel);
    DDX_Text(pDX, 1008, m_benefName);
    DDX_Text(pDX, 1009, m_benefAddress);
    DDX_AnalyticCode(pDX, 1085, m_benefCountry);
    DDX_UNN(pDX, 1086, m_benefUNP);
    DDX_Text(pDX, 1011, m_bankBenefName);
    DDX_Text(pDX, 1012, m_bankBenefSwift);
    DDX_Money(pDX, 1031, m_amount);
    // Only the first button of a group is named; the member gets the index within the group. 1014
    // gives 0, 1015 gives 1, and no choice gives -1, the numbers the check expects in Exp.
    DDX_Radio(pDX, 1014, m_exp);
    DDX_Date(pDX, 1016, m_expDate);
    DDX_Text(pDX, 1017, m_expDays);
    // The last round, i = 2, binds 1020 and 1024. 1021 lies between the two runs of ids and is the
    // text field for the third document.
    for (int i = 0; i < 3; ++i) {
        DDX_Check(pDX, 1018 + i, m_docs[i]);
        DDX_Check(pDX, 1022 + i, m_obligations[i]);
    }
    DDX_Text(pDX, 1021, m_docOther);
    DDX_Radio(pDX, 1025, m_period);
    DDX_Date(pDX, 1027, m_po1);
    DDX_Date(pDX, 1028, m_s2);
    DDX_Date(pDX, 1029, m_po2);
    m_terms.Exchange(pDX, 1030);
}

void CQnGuarantyCustomView::InitForm() {
    BusyScope busy(m_busy);
    FirstFill({1002, 1060, 1061});
    // Run once at the start so that the form opens with the right fields enabled and the derived
    // values shown; later runs come from OnField.
    ApplyRules();
    guarantees::SetInputLimits(this, Params(), guarantees::kCustomsLimits, false);
}

// Works out the expiry date as the end of the chosen period plus five years. It changes the member
// alone, so the caller has to show it with UpdateData(FALSE). With no period chosen, or its end
// not yet given, the expiry date is emptied rather than left at an old value.
void CQnGuarantyCustomView::UpdateValidity() {
    const Date end = m_period == 0 ? m_po1 : m_period == 1 ? m_po2 : Date(0L);
    if (end == Date(0L)) {
        m_expDate = Date(0L);
        return;
    }
    m_expDate = end;
    // The day is lowered before the year moves, because a leap year plus five is never a leap
    // year: 29.02.2016 becomes 28.02.2016 and then 28.02.2021. The other order would pass through
    // 29.02.2021, which doesn't exist.
    if (m_expDate.GetMonth() == 2 && m_expDate.GetDay() == 29) m_expDate.SetDay(28);
    m_expDate.SetYear(m_expDate.GetYear() + 5);
}

// Works from the members, so the screen must be pulled into them first; otherwise the closing
// UpdateData(FALSE) would overwrite what the user has just entered.
void CQnGuarantyCustomView::ApplyRules() {
    Enable({1021}, m_docs[2] != 0);
    // A field that gets locked is also emptied, so that a leftover text isn't saved for a document
    // no longer ticked.
    if (!m_docs[2]) m_docOther.Empty();
    Enable({1027}, m_period == 0);
    Enable({1028, 1029}, m_period == 1);
    // The dates of the variant not chosen go before the validity is worked out. With m_period at
    // -1 both lines apply, all three dates are cleared and the expiry date empties too.
    if (m_period != 0) m_po1 = Date(0L);
    if (m_period != 1) m_s2 = Date(0L), m_po2 = Date(0L);
    UpdateValidity();
    // The regulations follow the obligations.
    m_docs[0] = m_obligations[0] || m_obligations[1];
    m_docs[1] = m_obligations[2];
    DraftRule(m_draft, 1084, m_terms.closing.comments);
    UpdateData(FALSE);
}

bool CQnGuarantyCustomView::OnField(int id, int code) {
    if (code == BN_CLICKED) {
        // The clicks that other fields depend on: the draft mark, the third document, the three
        // obligations and the two period buttons. 1018 and 1019 are left out because ApplyRules
        // sets them itself. If UpdateData fails, the rules don't run on half-read values.
        const bool rule = id == 1002 || id == 1020 || (id >= 1022 && id <= 1026);
        if (rule && UpdateData(TRUE)) ApplyRules();
    }
    // The end dates count when the user leaves the field, not at each keystroke, when the date may
    // be incomplete. 1028 is a start date and has no effect on the validity.
    if ((id == 1027 || id == 1029) && code == EN_KILLFOCUS && UpdateData(TRUE)) {
        UpdateValidity();
        UpdateData(FALSE);
    }
    return false;
}

int CQnGuarantyCustomView::SaveToQuery() {
    guarantees::ParamSave s(Params());
    s.Int("IsDraft", m_draft ? 1 : 0);
    s.Value("PrincipalName", m_principalName);
    s.Value("PrincipalUNP", m_principalUNP);
    s.Value("PrincipalAddress", m_principalAddress);
    s.Value("PrincipalTel", m_principalTel);
    s.Value("BenefName", m_benefName);
    s.Value("BenefAddress", m_benefAddress);
    s.Long("BenefCountry", m_benefCountry);
    s.Value("BenefUNP", m_benefUNP.IsEmpty() ? CString("0") : m_benefUNP);
    s.Value("BankBenefName", m_bankBenefName);
    s.Value("BankBenefSwift", m_bankBenefSwift);
    s.Amount("AmountCifr", m_amount);
    // Derived from the amount on each save, so LoadFromQuery doesn't read it back.
    s.Value("AmountStr", AmountPhrase(m_amount));
    guarantees::SaveValidity(s, m_exp, m_expDate, m_expDays);
    s.Mark("M1", m_docs[0]);
    s.Mark("M2", m_docs[1]);
    s.Mark("M3", m_docs[2]);
    s.Value("DocOther", m_docOther);
    s.Mark("N1", m_obligations[0]);
    s.Mark("N2", m_obligations[1]);
    s.Mark("N3", m_obligations[2]);
    s.Int("Period", m_period);
    // The period goes out twice, as an index and as the marks P1 and P2. Loading reads only the
    // index, so the marks can't disagree with it after the next save.
    s.GroupMarks({"P1", "P2"}, m_period);
    s.DateOf("PeriodPO1", m_po1);
    s.DateOf("PeriodS2", m_s2);
    s.DateOf("PeriodPO2", m_po2);
    m_terms.Save(s);
    SaveCopyDraft(s);
    return s.Finish();
}

void CQnGuarantyCustomView::LoadFromQuery(int) {
    // In other modes nothing is read and the members keep the values they already have.
    if (Mode() != 1 && Mode() != 2) return;
    guarantees::ParamFill f(Params());
    f.Int("IsDraft", m_draft);
    // Brings the value to 0 or 1 for the check box; any number other than 1 counts as not a draft.
    m_draft = m_draft == 1;
    f.Text("PrincipalName", m_principalName);
    f.Text("PrincipalUNP", m_principalUNP);
    f.Text("PrincipalAddress", m_principalAddress);
    f.Text("PrincipalTel", m_principalTel);
    f.Text("BenefName", m_benefName);
    f.Text("BenefAddress", m_benefAddress);
    f.Text("BenefUNP", m_benefUNP);
    f.Text("BankBenefName", m_bankBenefName);
    // Two spellings of the name are given for reading; saving uses only the first.
    f.Text("BankBenefSwift", m_bankBenefSwift, "BankBenefSWIFT");
    f.Amount("AmountCifr", m_amount);
    guarantees::LoadValidity(f, m_exp, m_expDate, m_expDays);
    f.Mark("M1", m_docs[0]);
    f.Mark("M2", m_docs[1]);
    f.Mark("M3", m_docs[2]);
    f.Text("DocOther", m_docOther);
    f.Mark("N1", m_obligations[0]);
    f.Mark("N2", m_obligations[1]);
    f.Mark("N3", m_obligations[2]);
    f.Int("Period", m_period);
    f.DateOf("PeriodPO1", m_po1);
    f.DateOf("PeriodS2", m_s2);
    f.DateOf("PeriodPO2", m_po2);
    m_terms.Load(f);
    f.Finish();
}

} // namespace lendravo

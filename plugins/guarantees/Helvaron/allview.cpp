/*
 * Runs the application form: it moves values between the controls, the member variables and the
 * query's parameters, and keeps dependent fields consistent. LoadFromQuery fills the members and
 * SaveToQuery writes them out; DoDataExchange links them to the controls. When an option is
 * clicked, OnField reads the controls into the members, ApplyRules clears and locks what the
 * choice excludes, and the members go back to the controls. The rule methods take their input from
 * the members, so these must be current before a call. Options count from 0 in the members, with
 * -1 for none, while AmountT and Term are stored from 1.
 */
#include "allview.h"

#include <cstdlib>
#include <cstring>

#include "platform/win/mfc/commdlg.h"
#include "plugins/guarantees/common/formlimits.h"
#include "plugins/guarantees/common/guarantycheck.h"
#include "pluginlib/paramio.h"
#include "resource.h"

namespace helvaron {

namespace {

using guarantees::FrameEntry;

// Edits bound together by BindControls. Fields with a control member of their own, such as 1009 or
// 1031, are left out here and bound one by one in DoDataExchange.
constexpr int kTextIds[] = {1001, 1002, 1005, 1006, 1008, 1015, 1016, 1024, 1027, 1035, 1046,
                            1047, 1048, 1049, 1059, 1067, 1068, 1073, 1074, 1077, 1093};
// Listed one by one because 1093, a text field, lies between the option ids 1088 and 1095.
constexpr int kClassIds[] = {1095, 1088, 1094, 1089, 1090, 1091, 1092};
// Shared by the rate list and RateRule, so the course that the rule sets matches a line of the
// list exactly.
constexpr const char* kNationalBank = "Национального банка Республики Беларусь";

const guarantees::Hint kHints[] = {
    {1003,
     "В данном поле указывается наименование Инструктирующей стороны (Принципала), а также его адрес "
     "(включая страну, почтовый индекс, город, улицу, номер дома, офиса), которые должны быть полными и "
     "верными.\r\nИнструктирующая сторона (Принципал) отвечает перед \"Марвобанк\" ОАО за суммы, уплаченные "
     "банком по гарантии."},
    {1004,
     "В данном поле указывается наименование Бенефициара, а также его адрес (включая страну, почтовый "
     "индекс, город, улицу, номер дома, офиса, а также при необходимости, номер телефона, факса и другие "
     "контактные данные Бенефициара, для удобства связи авизующего гарантию банка с Бенефициаром), которые "
     "должны быть полными и верными.\r\nБенефициар - лицо, в пользу которого выдается гарантия."},
    {1007, "Банком Бенефициара является банк, обслуживающий Бенефициара, и в котором, как правило, на имя "
           "Бенефициара открыты счета.\r\nУказываются его наименование, SWIFT код, страна и город."},
    {1124,
     "Необходимо выбрать и заполнить один из предложенных вариантов.\r\nПервый вариант подходит для любой "
     "гарантии, второй - для обязательств в одной валюте, эквивалентных сумме в другой; курс должен быть "
     "общедоступным и одинаковым с основным обязательством."},
    {1125, "Указывается срок действия банковской гарантии банка-гаранта.\r\nСрок действия равен сроку "
           "обязательств Принципала плюс время для предъявления требования (достаточно 15 календарных дней), "
           "например 10.11.2012 + 15 дней = 25.11.2012."},
    {1126,
     "В поле указывается полное наименование, номер и дата:\r\n - контракта;\r\n - тендерной документации "
     "и предложения;\r\n - кредитного договора;\r\n - законодательного акта или иного документа."},
    {1127, "Перечисляются обязательства Инструктирующей стороны (Принципала), которые\r\nобеспечиваются "
           "гарантией: их описание, срок, товары, работы или услуги."},
    {1129, "Платежная гарантия - гарантия исполнения платежных обязательств Принципала."},
    {1130,
     "Гарантия исполнения договора (контракта) - гарантия надлежащего исполнения Принципалом договора."},
    {1131, "Тендерная гарантия - гарантия исполнения обязательств участника торгов."},
    {1132, "Гарантия возврата авансового платежа - гарантия возврата аванса при неисполнении договора."},
    {1133, "Гарантия на гарантийный период - гарантия исполнения обязательств в гарантийный период."},
    {1134, "Гарантия возврата кредита (займа) - гарантия возврата кредита и уплаты процентов."},
    {1135, "Другой - указать какой именно вид гарантии, отличный от перечисленных видов, должен быть "
           "предоставлен."},
    {1136, "При выдаче банковской гарантии \"Марвобанк\" ОАО требование платежа по гарантии\r\nполучает и "
           "оплачивает \"Марвобанк\" ОАО; при гарантии другого банка под контр-гарантию - банк-гарант."},
    {1137, "Переводная (трансферабельная) гарантия означает гарантию, которая может быть предоставлена\r\n"
           "другому Бенефициару (URDG 758, статья 33); укажите цель перевода."},
    {1139,
     "Поля заявления, заполненные на языке, отличном от языка банковской гарантии, за исключением полей "
     "\"Приказодатель\" и \"Бенефициар\", будут переведены \"Марвобанк\" ОАО на язык гарантии, если "
     "заявление не будет содержать их соответствующий перевод на язык гарантии, или в поле "
     "\"Дополнительные инструкции\" не будут предоставлены иные инструкции."},
    {1140, "Предоставление инструкций выдать банковскую гарантию в соответствии с текстом, разработанным "
           "\"Марвобанк\" ОАО, означает, что \"Марвобанк\" ОАО выдаст банковскую гарантию, руководствуясь "
           "собственными подходами и правилами к ее составлению, и основываясь на утвержденных формах "
           "банковских гарантий в \"Марвобанк\" ОАО и особенностях каждой конкретной сделки."},
    {1141,
     "Банковские гарантии могут передаваться Бенефициару на бумажном носителе или в электронной\r\nформе "
     "по системе SWIFT; для передачи на руки укажите ФИО и документ представителя."},
    {1142, "Поскольку при осуществлении операций по банковской гарантии могут возникнуть комиссии (платы)\r\n"
           "укажите, за чей счет они относятся; не распределенные комиссии относятся на Принципала."},
    {1143, "Данное поле предназначено для дополнительных инструкций, которые могут быть необходимы."},
    {1144, "К банковской гарантии могут быть применены Унифицированные правила для гарантий по требованию "
           "(Публикация Международной Торговой Палаты, Париж, Франция, №758, редакция 2010г.)."},
    {1145, "Как правило, банковские гарантии подчиняются праву банка-гаранта."},
};

} // namespace

CQnGuarantyAllView::CQnGuarantyAllView(guarantees::CGuarantyDlg* dlg)
    : CGuarantyView(IDD_HELVARON_FORM, dlg) {
    SetHints(kHints);
}

const std::vector<FrameEntry>& CQnGuarantyAllView::FrameTable() const {
    // Built by the lambda at the first call and then shared by all views of this class, so the
    // returned reference stays valid.
    static const std::vector<FrameEntry> table = [] {
        // Ties a parameter name to the controls that show it, with more than one id for a group of
        // options. The two entries with a second true, AmountT and Term, are the ones stored from
        // 1.
        std::vector<FrameEntry> t = {
            {"PrincipalName", {1001}},
            {"PrincipalAddress", {1002}},
            {"BenefName", {1005}},
            {"BenefAddress", {1006}},
            {"BenefCountry", {1085}},
            {"BenefUNP", {1086}},
            {"BankBenefName", {1008}},
            {"BankBenefSwift", {1009}},
            {"AmountT", {1078, 1079}, true, true},
            {"CurrCode", {1030}},
            {"AmountCifr", {1031}},
            {"CurrCode2", {1075}},
            {"CurrEqual", {1080}},
            {"AmountEqual", {1081}},
            {"Course", {1082}},
            {"Term", {1083, 1084}, true, true},
            {"Exp", {1011, 1012}, true},
            {"ExpDate", {1013}},
            {"ExpDays", {1014}},
            {"Doc", {1015}},
            {"Obligat", {1016}},
            {"TypeByObl", {1017, 1018, 1019, 1020, 1021, 1022, 1023}, true},
            {"TypeByOblOther", {1024}},
            {"Class", {1095, 1088, 1094, 1089, 1090, 1091, 1092}, true},
            {"ClassOther", {1093}},
            {"TypeBySide", {1025, 1026}, true},
            {"TypeBySideKontr", {1027}},
            {"IsTransfer", {1033, 1034}, true},
            {"IsTransferObj", {1035}},
            {"Lang", {1036, 1037}, true},
            {"Text", {1038, 1039}, true},
        };
        // The first ids 1040 and 1052 must be the same as those given to Exchange in
        // DoDataExchange, or the frames would belong to other controls than the values.
        guarantees::DeliveryValues::Frames(t, 1040);
        guarantees::ClosingValues::Frames(t, 1052);
        t.push_back({"_FTable", {1077}});
        return t;
    }();
    return table;
}

bool CQnGuarantyAllView::IsMultiLine(int id) const {
    return id == 1015 || id == 1016 || id == 1068 || id == 1074;
}

void CQnGuarantyAllView::DoDataExchange(CDataExchange* pDX) {
    CGuarantyView::DoDataExchange(pDX);
    // Controls are attached first, so the values that follow already go to windows handled by the
    // member control classes.
    BindControls(pDX, kTextIds, m_edits);
    DDX_Control(pDX, 1009, m_swiftEdit);
    DDX_Control(pDX, 1014, m_daysEdit);
    DDX_Control(pDX, 1031, m_amountEdit);
    DDX_Control(pDX, 1081, m_equalEdit);
    DDX_Control(pDX, 1013, m_dateEdit);
    DDX_Control(pDX, 1030, m_curr1);
    DDX_Control(pDX, 1075, m_curr2);
    DDX_Control(pDX, 1080, m_curr3);
    DDX_Control(pDX, 1085, m_country);
    DDX_Control(pDX, 1086, m_unpEdit);
    DDX_Control(pDX, 1082, m_rateList);
    DDX_Control(pDX, 1032, m_wordsEdit);

    DDX_Check(pDX, 1000, m_draft);
    DDX_Text(pDX, 1001, m_principalName);
    DDX_Text(pDX, 1002, m_principalAddress);
    DDX_Text(pDX, 1005, m_benefName);
    DDX_Text(pDX, 1006, m_benefAddress);
    DDX_AnalyticCode(pDX, 1085, m_benefCountry);
    DDX_UNN(pDX, 1086, m_benefUNP);
    DDX_Text(pDX, 1008, m_bankBenefName);
    DDX_Text(pDX, 1009, m_bankBenefSwift);
    // DDX_Radio gets the first button of a group and gives the position of the chosen one from 0,
    // or -1 if none is chosen. So 1078 checked is 0 here, though the query stores 1.
    DDX_Radio(pDX, 1078, m_amountT);
    DDX_CurrCode(pDX, 1030, m_currCode);
    DDX_Money(pDX, 1031, m_amountCifr);
    DDX_Text(pDX, 1032, m_amountStr);
    DDX_CurrCode(pDX, 1075, m_currCode2);
    DDX_CurrCode(pDX, 1080, m_currEqual);
    DDX_Money(pDX, 1081, m_amountEqual);
    DDX_CBString(pDX, 1082, m_course);
    DDX_Radio(pDX, 1083, m_term);
    DDX_Radio(pDX, 1011, m_exp);
    DDX_Date(pDX, 1013, m_expDate);
    DDX_Text(pDX, 1014, m_expDays);
    DDX_Text(pDX, 1015, m_doc);
    DDX_Text(pDX, 1016, m_obligat);
    DDX_Radio(pDX, 1017, m_typeByObl);
    DDX_Text(pDX, 1024, m_typeByOblOther);
    DDX_Radio(pDX, 1095, m_class);
    DDX_Text(pDX, 1093, m_classOther);
    DDX_Radio(pDX, 1025, m_typeBySide);
    DDX_Text(pDX, 1027, m_kontr);
    DDX_Radio(pDX, 1033, m_isTransfer);
    DDX_Text(pDX, 1035, m_transferObj);
    DDX_Radio(pDX, 1036, m_lang);
    DDX_Radio(pDX, 1038, m_text);
    DDX_Text(pDX, 1077, m_file);
    m_delivery.Exchange(pDX, 1040);
    m_closing.Exchange(pDX, 1052);
}

void CQnGuarantyAllView::InitForm() {
    BusyScope busy(m_busy);
    FirstFill({1000, 1050, 1051});
    // Emptying the list keeps a second call from doubling the lines. It also drops the text shown
    // in the combo, which ApplyRules puts back from m_course through its final UpdateData(FALSE).
    m_rateList.ResetContent();
    for (const char* rate :
         {kNationalBank, "Центрального банка Российской Федерации", "Европейского центрального банка"})
        m_rateList.AddString(rate);
    // Hidden here and kept disabled by ApplyRules, so the user cannot reach it.
    if (CWnd* hidden = GetDlgItem(1093)) hidden->ShowWindow(SW_HIDE);
    ApplyRules();
    guarantees::SetInputLimits(this, Params(), guarantees::kGeneralLimits, true);
}

CString CQnGuarantyAllView::FirstAttachedFile() {
    std::vector<CString> files;
    CString error;
    // A result of 0 means the table was read; if it was not, or it names no file, the caller gets
    // an empty string.
    if (GetStructParam(Params(), "_FTable", files, error, 1) == 0 && !files.empty()) return files.front();
    return CString();
}

void CQnGuarantyAllView::UpdateAmountInWords() {
    // For this currency the amount itself is replaced by the value of its ToStrN text, so that the
    // figures and the words are made from the same number.
    if (m_currCode == 974) {
        char whole[Money::StrSize];
        m_amountCifr.ToStrN(whole);
        m_amountCifr.Reset(whole);
    }
    m_amountStr = m_currCode > 0 ? guarantees::AmountInWords(m_amountCifr, m_currCode) : CString();
}

void CQnGuarantyAllView::AmountVariantRule() {
    // Everything is locked first and one variant is opened afterwards, so with no variant chosen
    // (-1) both halves end up cleared and locked. Cleared means -1 for a currency or option and
    // 0.0 for an amount.
    Lock({1030, 1031, 1075, 1080, 1081, 1082, 1083, 1084});
    if (m_amountT != 0) {
        m_currCode = -1, m_amountCifr = Money(0.0), m_amountStr.Empty();
    }
    if (m_amountT != 1) {
        m_currCode2 = -1, m_currEqual = -1, m_amountEqual = Money(0.0), m_term = -1, m_course.Empty();
    }
    if (m_amountT == 0) Enable({1030, 1031}, true);
    if (m_amountT == 1) Enable({1075, 1080, 1081, 1083, 1084, 1082}, true);
}

void CQnGuarantyAllView::RateRule() {
    // Has to run after AmountVariantRule. That one sets both currencies to -1 outside the second
    // variant, so 933 cannot match there and the cleared course is not filled again. In the second
    // variant 933 on either side fixes the course and locks the list; when both change to
    // something else the list opens with that text still in it.
    if (m_currCode2 == 933 || m_currEqual == 933) {
        m_course = kNationalBank;
        Lock({1082});
    } else if (m_amountT == 1) {
        Enable({1082}, true);
    }
}

void CQnGuarantyAllView::TextRule() {
    // The bank's edit shows the first stored file but cannot change it, so the field and its
    // button stay locked whatever m_text is.
    if (Kind() == guarantees::kBankEdit) {
        m_file = m_text == 1 ? FirstAttachedFile() : CString();
        Lock({1077, 1076});
        return;
    }
    if (m_text == 1) {
        Enable({1077, 1076}, true);
    } else {
        m_file.Empty();
        Lock({1077, 1076});
    }
}

// Takes the members as they are, so callers read the controls or load the query first; otherwise
// the final UpdateData(FALSE) would overwrite fresh input with old values. Fields of a dropped
// option are emptied as well as locked, so that their old values are not saved.
void CQnGuarantyAllView::ApplyRules() {
    AmountVariantRule();
    if (m_amountT == 0) UpdateAmountInWords();
    RateRule();
    // Validity.
    Enable({1013}, m_exp == 0);
    Enable({1014}, m_exp == 1);
    if (m_exp != 0) m_expDate = Date(0L);
    if (m_exp != 1) m_expDays.Empty();
    // Kind: a tender guarantee has no classifier; "другой" names the kind.
    for (int id : kClassIds)
        Enable({id}, m_typeByObl != 2);
    // The check refuses a class with TypeByObl 2 and demands one with the other kinds, so the
    // choice is dropped here, not just locked.
    if (m_typeByObl == 2) m_class = -1;
    Enable({1024}, m_typeByObl == 6);
    if (m_typeByObl != 6) m_typeByOblOther.Empty();
    Enable({1027}, m_typeBySide == 1);
    if (m_typeBySide != 1) m_kontr.Empty();
    Enable({1035}, m_isTransfer == 1);
    if (m_isTransfer != 1) m_transferObj.Empty();
    DeliveryRule(m_delivery, 1040);
    // Index 6 is the seventh tick, which the check reads as CommisPrncpl7 and which needs the text
    // in 1059. commB[6] goes with 1067 in the same way.
    Enable({1059}, m_closing.commP[6] != 0);
    if (!m_closing.commP[6]) m_closing.commPOther.Empty();
    Enable({1067}, m_closing.commB[6] != 0);
    if (!m_closing.commB[6]) m_closing.commBOther.Empty();
    Enable({1073}, m_closing.law == 2);
    if (m_closing.law != 2) m_closing.lawOther.Empty();
    TextRule();
    DraftRule(m_draft, 1074, m_closing.comments);
    Enable({1093}, false);
    UpdateData(FALSE);
}

void CQnGuarantyAllView::ChooseFile() {
    // Reads the whole form first, since the UpdateData(FALSE) after the dialog rewrites the fields
    // and would undo anything typed but not yet read.
    UpdateData(TRUE);
    CString ext;
    // The extension picks the filter that shows the current file, counted from 1 as nFilterIndex
    // expects: "act.PDF" gives "pdf" and filter 4. Without a dot, or with an extension not listed,
    // the Word filter 1 stays.
    if (const int dot = m_file.ReverseFind('.'); dot >= 0) ext = m_file.Mid(dot + 1);
    ext.MakeLower();
    DWORD filter = 1;
    if (ext == "xls" || ext == "xlsx" || ext == "xlsm")
        filter = 2;
    else if (ext == "txt")
        filter = 3;
    else if (ext == "pdf")
        filter = 4;
    else if (ext == "jpg")
        filter = 5;
    else if (ext == "tif" || ext == "tiff")
        filter = 6;
    CFileDialog dialog(TRUE, nullptr, m_file, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       "Документ MS Word (*.doc;*docx)|*.doc;*.docx|"
                       "Таблица MS Exel (*.xls; *.xlsx; *.xlsm)|*.xls;*.xlsx;*.xlsm|"
                       "Текстовый файл (*.txt)|*.txt|Adobe PDF файл (*.pdf)|*.pdf|"
                       "Графический файл (*.jpg)|*.jpg|Графический файл TIF (*.tif; *.tiff)|*.tif;*.tiff||",
                       this);
    dialog.m_ofn.lpstrTitle = "Выбор файла";
    dialog.m_ofn.nFilterIndex = filter;
    if (dialog.DoModal() == IDOK) {
        m_file = dialog.GetPathName();
        UpdateData(FALSE);
    }
    GetParent()->SendMessage(WM_NEXTDLGCTL, 0, 0);
}

bool CQnGuarantyAllView::OnField(int id, int code) {
    if (code == BN_CLICKED) {
        if (id == 1076) {
            ChooseFile();
            return true;
        }
        // Clicks after which the rules run again. 1058 and 1066 are the seventh ticks of the
        // commission blocks starting at 1052 and 1060; the ticks before them switch no other field
        // and are left out.
        const bool option = (id >= 1011 && id <= 1012) || (id >= 1017 && id <= 1026) ||
                            (id >= 1033 && id <= 1045) || id == 1058 || id == 1066 ||
                            (id >= 1070 && id <= 1072) || id == 1078 || id == 1079 || id == 1000;
        // If the controls cannot be read, the rules are skipped, as they would write old members
        // over the user's input.
        if (option && UpdateData(TRUE)) ApplyRules();
    }
    // The words are renewed when a currency is picked or the amount field is left, not at each
    // keystroke.
    if ((id == 1030 && code == CBN_SELCHANGE) || (id == 1031 && code == EN_KILLFOCUS)) {
        if (UpdateData(TRUE)) {
            UpdateAmountInWords();
            UpdateData(FALSE);
        }
    }
    if ((id == 1075 || id == 1080) && code == CBN_KILLFOCUS && UpdateData(TRUE)) {
        RateRule();
        UpdateData(FALSE);
    }
    return false;
}

int CQnGuarantyAllView::SaveToQuery() {
    guarantees::ParamSave s(Params());
    s.Int("IsDraft", m_draft ? 1 : 0);
    s.Value("PrincipalName", m_principalName);
    s.Value("PrincipalAddress", m_principalAddress);
    s.Value("BenefName", m_benefName);
    s.Value("BenefAddress", m_benefAddress);
    s.Long("BenefCountry", m_benefCountry);
    s.Value("BenefUNP", m_benefUNP);
    s.Value("BankBenefName", m_bankBenefName);
    s.Value("BankBenefSwift", m_bankBenefSwift);
    // The order matters because the loops below clear by index: 1 to 3 belong to the first
    // variant, 4 to 8 to the second. Saving the first one thus writes empty text to CurrCode2
    // through Term.
    const char* amounts[] = {"AmountT",   "CurrCode",    "AmountCifr", "AmountStr", "CurrCode2",
                             "CurrEqual", "AmountEqual", "Course",     "Term"};
    if (m_amountT == 0) {
        s.Int("AmountT", 1);
        s.Long("CurrCode", m_currCode);
        s.Amount("AmountCifr", m_amountCifr);
        s.Value("AmountStr", m_amountStr);
        for (int i = 4; i < 9; ++i)
            s.String(amounts[i], "");
    } else if (m_amountT == 1) {
        s.Int("AmountT", 2);
        for (int i = 1; i < 4; ++i)
            s.String(amounts[i], "");
        s.Long("CurrCode2", m_currCode2);
        s.Long("CurrEqual", m_currEqual);
        s.Amount("AmountEqual", m_amountEqual);
        s.Value("Course", m_course);
        // An unchosen term (-1) is stored as 0, which the check refuses and the loader turns back
        // into -1.
        s.Int("Term", m_term + 1);
    } else {
        for (const char* name : amounts)
            s.String(name, "");
    }
    guarantees::SaveValidity(s, m_exp, m_expDate, m_expDays);
    s.Value("Doc", m_doc);
    s.Value("Obligat", m_obligat);
    s.Int("TypeByObl", m_typeByObl);
    s.Value("TypeByOblOther", m_typeByOblOther);
    s.GroupMarks({"B1", "B2", "B3", "B4", "B5", "B6", "B7"}, m_typeByObl);
    // No class is stored as empty text, because 0 is a valid option, the first one.
    if (m_class < 0)
        s.String("Class", "");
    else
        s.Int("Class", m_class);
    s.GroupMarks({"M1", "M2", "M3", "M4", "M5", "M6", "M7"}, m_class);
    guarantees::SaveSideToClosing(s, m_typeBySide, m_kontr, m_isTransfer, m_transferObj, m_lang, m_text, m_delivery,
                                  m_closing);
    // The bank's edit keeps the stored attached-file table.
    if (!(Kind() == guarantees::kBankEdit && !m_file.IsEmpty())) s.Value("_FTable", m_file);
    SaveCopyDraft(s);
    return s.Finish();
}

void CQnGuarantyAllView::LoadFromQuery(int initialising) {
    // In other modes the members keep the values they have.
    if (Mode() != 1 && Mode() != 2) return;
    guarantees::ParamFill f(Params());
    // An option stored 1-based, or empty for none.
    auto oneBased = [&](const char* name, int& option) {
        // Stored "2" gives 1; empty text and "0" both give -1, no choice.
        CString text;
        f.Text(name, text);
        option = text.IsEmpty() ? -1 : std::atoi(text) - 1;
    };
    f.Int("IsDraft", m_draft);
    // Reduces the value to 0 or 1 for the check box: anything but a stored 1 means not a draft.
    m_draft = m_draft == 1;
    f.Text("PrincipalName", m_principalName);
    f.Text("PrincipalAddress", m_principalAddress);
    f.Text("BenefName", m_benefName);
    f.Text("BenefAddress", m_benefAddress);
    f.Long("BenefCountry", m_benefCountry);
    f.Text("BenefUNP", m_benefUNP);
    f.Text("BankBenefName", m_bankBenefName);
    f.Text("BankBenefSwift", m_bankBenefSwift, "BankBenefSWIFT");
    oneBased("AmountT", m_amountT);
    f.Long("CurrCode", m_currCode);
    f.Amount("AmountCifr", m_amountCifr);
    f.Text("AmountStr", m_amountStr);
    f.Long("CurrCode2", m_currCode2);
    f.Long("CurrEqual", m_currEqual);
    f.Amount("AmountEqual", m_amountEqual);
    f.Text("Course", m_course);
    oneBased("Term", m_term);
    guarantees::LoadValidity(f, m_exp, m_expDate, m_expDays);
    f.Text("Doc", m_doc);
    f.Text("Obligat", m_obligat);
    f.Int("TypeByObl", m_typeByObl);
    f.Text("TypeByOblOther", m_typeByOblOther);
    CString cls;
    f.Text("Class", cls);
    m_class = cls.IsEmpty() ? -1 : std::atoi(cls);
    guarantees::LoadSideToClosing(f, m_typeBySide, m_kontr, m_isTransfer, m_transferObj, m_lang, m_text, m_delivery,
                                  m_closing);
    std::vector<CString> files;
    CString error;
    // The attachment may be stored as a table or, as SaveToQuery writes it, as a bare path. The
    // table is tried first and its first file shown. If it cannot be read, the initial fill passes
    // the name to Missing, and later fills take the text itself as the path.
    if (GetStructParam(Params(), "_FTable", files, error, 1) == 0) {
        m_file = files.empty() ? CString() : files.front();
    } else if (initialising) {
        f.Missing("_FTable");
    } else {
        f.Text("_FTable", m_file);
    }
    f.Finish();
}

} // namespace helvaron

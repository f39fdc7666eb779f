// Jandrevel: the application to amend a general bank guarantee (query type
// 167): the principal, the beneficiary and its bank, the guarantee, the
// changes of its validity, amount and other conditions, the delivery of the
// amendment and the commissions; its check and print values.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "amendframe.h"
#include "amendlayout.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"

namespace {

using guarantees::Field;
using guarantees::FieldSpec;
using orn::appframe::CheckRun;
using orn::appframe::ParamReader;
using orn::appframe::ParamWriter;

// This exact text does three jobs: it is a list item, the stored value of BankGarant, and the test
// in LoadOwn and CheckBody for a guarantee of the own bank. If the wording changes, documents
// saved with the old text load as another bank's guarantee.
constexpr const char* kOwnBank = "\"Марвобанк\" ОАО";
// Only a list item that opens the free text field; SaveOwn stores the typed bank name in its
// place.
constexpr const char* kOtherBank = "иной банк";
// Offered in both course lists, and forced by OnEqual as soon as either currency of the second
// variant has code 933.
constexpr const char* kNationalRate = "Национального банка Республики Беларусь";
constexpr const char* kAmountHint =
    "Необходимо выбрать и заполнить один из предложенных вариантов.\n"
    "Первый вариант применяется для любой гарантии.\n"
    "Второй вариант применяется, если гарантия обеспечивает обязательства,\n"
    "выраженные суммой в одной валюте, эквивалентной сумме в другой валюте.\n"
    "Курс пересчета во втором варианте должен быть публичным,\n"
    "доступным всем сторонам\n"
    "и совпадать с курсом,\n"
    "установленным в основном обязательстве.";

// The controls and names of an amount group ("Old" or "New").
struct AmountGroup {
    // Parameter names, used as keys for V() in the form and as names when SaveOwn writes them. The
    // group is filled by position, so a new member must go into kOld and kNew at the same place.
    const char *choice, *curr, *amount, *spell, *curr2, *equal, *amountEqual, *course, *term;
    // first and second are the radio buttons of the two variants, termFirst and termSecond those
    // of the rate's day. The control for the spelled amount is not held here; MakeFields and
    // FormTemplate each pick 1071 or 1078 themselves.
    int first, second, currId, amountId, curr2Id, equalId, amountEqualId, courseId, termFirst, termSecond;
};
// The ids follow the order of the members, not of their numbers: currId is 1033 and amountId 1026.
const AmountGroup kOld = {"AmountTOld", "CurrOldCode", "AmountOld", "AmountSpellOld", "Curr2OldCode",
                          "CurrEqualOld", "AmountEqualOld", "CourseOld", "TermOld",
                          1070, 1072, 1033, 1026, 1068, 1073, 1028, 1075, 1076, 1077};
// The two choice buttons are 1088 and 1079, neither adjacent nor ascending, so the second id
// cannot be worked out from the first; RadioGroups and OnField name both.
const AmountGroup kNew = {"AmountTNew", "CurrNewCode", "AmountNew", "AmountSpellNew", "Curr2NewCode",
                          "CurrEqualNew", "AmountEqualNew", "CourseNew", "TermNew",
                          1088, 1079, 1034, 1027, 1080, 1081, 1029, 1082, 1083, 1084};

// The single list of tail ids handed to the fields, marks, limits and the check. FormTemplate and
// OnField repeat some of these numbers as literals, so renumbering a control means changing them
// there as well.
constexpr guarantees::TailIds kTail = {1035, 1037, 1036, 1039, 1038, 1040, 1046, 1047, 1048, 1049,
                                       1052, 1059, 1060, 1067, 1074};

// Builds the table that ties each parameter to its control and kind. BankGarant is not among these
// entries, because one parameter is spread over a list and an edit; ExchangeOwn, LoadOwn and
// SaveOwn handle it by hand.
std::vector<FieldSpec> MakeFields() {
    std::vector<FieldSpec> f = {
        {"IsDraft", 1000, Field::Check, false, true},
        {"PrincipalName", 1001, Field::Text},
        {"PrincipalAddress", 1002, Field::Text},
        {"BenefName", 1005, Field::Text},
        {"BenefAddress", 1006, Field::Text},
        {"BenefCountry", 1085, Field::Country},
        {"BenefUNP", 1086, Field::Unn},
        {"BankBenefName", 1008, Field::Text},
        {"BankBenefSwift", 1009, Field::Swift},
        {"NumGuaranty", 1010, Field::Text},
        {"DateGuaranty", 1016, Field::Date},
        {"NumKontrGuaranty", 1017, Field::Text},
        {"CurrCode", 1030, Field::Currency},
        {"AmountCifr", 1031, Field::Amount},
        {"AmountStr", 1032, Field::Text, false, true},
        {"Doc", 1019, Field::Text},
        {"Exp", 1020, Field::Radio},
        {"ExpDateOld", 1022, Field::Date},
        {"ExpDateNew", 1023, Field::Date},
        {"NoChangeAmount", 1069, Field::Check},
    };
    // Both groups get the same set of entries, so the handlers can take either group and look up
    // its values by name.
    for (const AmountGroup* g : {&kOld, &kNew}) {
        // The flag in the form counts from 0 while the stored value counts from 1: the first
        // button is flag 0 and is saved as "1", the second is flag 1 and is saved as "2". -1 means
        // that nothing is chosen.
        f.push_back({g->choice, g->first, Field::RadioPlus1, true});
        f.push_back({g->curr, g->currId, Field::Currency, true});
        f.push_back({g->amount, g->amountId, Field::Amount, true});
        // The id is picked by comparing addresses, which works only with the global groups
        // themselves; a copy of kOld would be given the id of the new group.
        f.push_back({g->spell, g == &kOld ? 1071 : 1078, Field::PlainText, true, true});
        f.push_back({g->curr2, g->curr2Id, Field::Currency, true});
        f.push_back({g->equal, g->equalId, Field::Currency, true});
        f.push_back({g->amountEqual, g->amountEqualId, Field::Amount, true});
        f.push_back({g->course, g->courseId, Field::ComboText, true});
        f.push_back({g->term, g->termFirst, Field::RadioPlus1, true});
    }
    guarantees::AddTailFields(f, kTail);
    return f;
}

// The form's own part on top of the shared amendment form. It supplies tables of fields, marks,
// limits and hints, and adds handlers that mostly follow one pattern: Read the controls, change
// the values reached through V(), then Show them. A value changed without a Show is lost at the
// next Read.
class CJandrevelView : public guarantees::CAmendForm {
public:
    // 130 is the id that FormTemplate gives its template; the two must stay equal.
    explicit CJandrevelView(guarantees::CAmendDialog* dialog) : CAmendForm(dialog, 130) {}

protected:
    const std::vector<FieldSpec>& Fields() const override {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid.
        static const std::vector<FieldSpec> fields = MakeFields();
        return fields;
    }
    const std::vector<guarantees::RadioMarks>& RadioGroups() const override {
        // Maps each stored value to its radio button. Exp is stored from 0 ("0" is 1020), while
        // the amount and term choices are stored from 1 ("1" is 1070, "2" is 1072).
        static const std::vector<guarantees::RadioMarks> groups = {
            {"Exp", {{"0", 1020}, {"1", 1021}}},
            guarantees::DeliveryMarks(kTail),
            {"AmountTOld", {{"1", 1070}, {"2", 1072}}, true},
            {"TermOld", {{"1", 1076}, {"2", 1077}}, true},
            {"AmountTNew", {{"1", 1088}, {"2", 1079}}, true},
            {"TermNew", {{"1", 1083}, {"2", 1084}}, true},
        };
        return groups;
    }
    std::vector<int> ExtraMarks(const char* name) const override {
        // BankGarant has two controls, the list 1013 and the edit 1015, so both are given for the
        // one name.
        if (std::strcmp(name, "BankGarant") == 0) return {1013, 1015};
        return {};
    }
    const std::vector<guarantees::LimitEntry>& Limits() const override {
        // The lambda runs once and lets AddTailLimits append to the list before it becomes
        // constant. The limit of BankGarant sits on the edit 1015, since the list 1013 holds just
        // two fixed texts.
        static const std::vector<guarantees::LimitEntry> limits = [] {
            std::vector<guarantees::LimitEntry> l = {
                {"PrincipalName", 1001},    {"PrincipalAddress", 1002}, {"BenefName", 1005},
                {"BenefAddress", 1006},     {"BankBenefName", 1008},    {"BankBenefSwift", 1009},
                {"NumGuaranty", 1010},      {"BankGarant", 1015},       {"NumKontrGuaranty", 1017},
                {"AmountStr", 1032},        {"CourseOld", 1075, true},  {"CourseNew", 1082, true},
                {"Doc", 1019}};
            guarantees::AddTailLimits(l, kTail);
            return l;
        }();
        return limits;
    }
    const std::vector<std::pair<int, const char*>>& Hints() const override;
    std::vector<int> MultiLineFields() const override { return {1019, 1037, 1039, 1074}; }
    std::vector<int> KeptRadios() const override { return {1038}; }
    const guarantees::TailIds& Ids() const override { return kTail; }

    // A new form starts with the own bank, so OnBankGarant then locks the other bank's name and
    // the counter-guarantee number.
    void Defaults() override { m_bankChoice = kOwnBank; }

    void ExchangeOwn(CDataExchange* pDX) override {
        // The wrappers are attached on the first exchange only; later exchanges find a window
        // handle and skip this.
        if (!m_bankList.GetSafeHwnd()) DDX_Control(pDX, 1013, m_bankList);
        if (!m_otherBankEdit.GetSafeHwnd()) DDX_Control(pDX, 1015, m_otherBankEdit);
        // No choice stays no choice (an empty text would pick the first item).
        if (!pDX->m_bSaveAndValidate && m_bankChoice.IsEmpty())
            m_bankList.SetCurSel(-1);
        else
            DDX_CBString(pDX, 1013, m_bankChoice);
        DDX_Text(pDX, 1015, m_otherBank);
    }

    // Splits the one stored text into a list choice and a free name. Whatever differs from
    // kOwnBank counts as another bank's name, so an empty value gives the choice of another bank
    // with an empty name.
    void LoadOwn(ParamReader& r) override {
        CString bank;
        r.Text("BankGarant", bank);
        if (bank == kOwnBank) {
            m_bankChoice = bank;
        } else {
            m_bankChoice = kOtherBank;
            m_otherBank = bank;
        }
    }

    void SaveOwn(ParamWriter& w) override {
        // The reverse of LoadOwn: either the own bank's text or the typed name goes out. With
        // another bank chosen and no name typed the value is empty, which CheckBody refuses unless
        // the document is a draft.
        w.Text("BankGarant", m_bankChoice == kOwnBank ? CString(kOwnBank) : m_otherBank);
        w.Text("CurrISO", ShownIso(1030));
        w.Text("AmountCifrStr", guarantees::AmountPrintText(V("AmountCifr").money, V("CurrCode").code));
        WriteMarks(w, "A", 2, V("Exp").flag);
        const bool noChange = V("NoChangeAmount").flag != 0;
        for (const AmountGroup* g : {&kOld, &kNew}) {
            // With no change of the amount, -1 sends both groups through the blank branches below,
            // whatever their buttons hold.
            const int t = noChange ? -1 : V(g->choice).flag;
            // Flag 0 is written as "1" and flag 1 as "2", the numbers that CheckBody compares
            // with.
            w.Text(g->choice, t == 0 ? "1" : t == 1 ? "2" : "");
            if (t == 0) {
                w.Int(g->curr, static_cast<int>(V(g->curr).code));
                w.Amount(g->amount, V(g->amount).money);
                w.Text(g->spell, V(g->spell).text);
            } else {
                // The variant that was not chosen is still written, as blanks, so each name of the
                // group is in the saved document. The words get "...", the same placeholder that
                // CheckBody prints.
                w.Text(g->curr, "");
                w.Text(g->amount, "");
                w.Text(g->spell, "...");
            }
            if (t == 1) {
                w.Int(g->curr2, static_cast<int>(V(g->curr2).code));
                w.Int(g->equal, static_cast<int>(V(g->equal).code));
                w.Amount(g->amountEqual, V(g->amountEqual).money);
                w.Text(g->course, V(g->course).text);
                CString term;
                // The term is shifted like the choice: flag 0 gives "1". Without a choice the text
                // stays empty, CheckBody reads it as 0, and its test for less than 1 refuses it.
                if (V(g->term).flag >= 0) term.Format("%d", V(g->term).flag + 1);
                w.Text(g->term, term);
            } else {
                for (const char* name : {g->curr2, g->equal, g->amountEqual, g->course, g->term})
                    w.Text(name, "");
            }
        }
        // The six marks match the six delivery buttons, 1040 to 1045, that OnField watches.
        WriteMarks(w, "E", 6, V("ModeTransfer").flag);
        WriteCopyDraft(w);
    }

    // Fills the lists, shows the loaded values, then runs each handler once so that locked and
    // open controls agree with the document. The bank items must be added before Show, or there
    // would be no item to select for m_bankChoice. OnAmountT follows OnAmount and OnEqual because
    // it sets the state of its whole group afresh.
    void InitOwn() override {
        SetBold({1000, 1050, 1051});
        for (int id : {1075, 1082})
            if (auto* box = static_cast<CComboBox*>(GetDlgItem(id)))
                for (const char* source : {kNationalRate, "Центрального банка Российской Федерации",
                                           "Европейского центрального банка"})
                    box->AddString(source);
        m_bankList.AddString(kOwnBank);
        m_bankList.AddString(kOtherBank);
        Show();
        OnIsDraft();
        OnBankGarant();
        OnAmountCifr();
        OnExp();
        OnAmount(kOld);
        OnEqual(kOld);
        OnAmount(kNew);
        OnEqual(kNew);
        OnConditionNone();
        OnCondition(true);
        OnCondition(false);
        OnModeTransfer();
        OnCommisOther(true);
        OnCommisOther(false);
        OnAmountT(kOld);
        OnAmountT(kNew);
        OnNoChangeAmount();
    }

    // Routes a control's notification to its handler by code and id. Handled clicks return true;
    // selection and focus changes run their handler and still return false.
    bool OnField(int id, int code) override {
        if (code == BN_CLICKED) {
            switch (id) {
            case 1000: OnIsDraft(); return true;
            case 1020:
            case 1021: OnExp(); return true;
            case 1038: OnConditionNone(); return true;
            case 1035:
            // The argument tells the two condition boxes apart: true for 1035, false for 1036. The
            // commission buttons 1058 and 1066 use the same scheme.
            case 1036: OnCondition(id == 1035); return true;
            case 1058:
            case 1066: OnCommisOther(id == 1058); return true;
            case 1070:
            case 1072: OnAmountT(kOld); return true;
            case 1088:
            case 1079: OnAmountT(kNew); return true;
            case 1069: OnNoChangeAmount(); return true;
            default:
                if (id >= 1040 && id <= 1045) {
                    OnModeTransfer();
                    return true;
                }
            }
        }
        // A new currency changes the amount in words, so the words are rebuilt here as well as
        // when the amount field loses the focus.
        if (code == CBN_SELCHANGE) {
            if (id == 1013) OnBankGarant();
            if (id == 1030) OnAmountCifr();
            if (id == 1033) OnAmount(kOld);
            if (id == 1034) OnAmount(kNew);
        }
        // Amounts are taken when the field is left rather than at each keystroke, so half-typed
        // figures are not put into words.
        if (code == EN_KILLFOCUS) {
            if (id == 1031) OnAmountCifr();
            if (id == 1026) OnAmount(kOld);
            if (id == 1027) OnAmount(kNew);
        }
        // Both currencies of the second variant lead to OnEqual, because either of them can fix
        // the source of the rate.
        if (code == CBN_KILLFOCUS) {
            if (id == 1068 || id == 1073) OnEqual(kOld);
            if (id == 1080 || id == 1081) OnEqual(kNew);
        }
        return false;
    }

private:
    // Returning to the own bank empties the other bank's name and the counter-guarantee number, so
    // values left in locked fields do not reach the saved document. CheckBody mirrors this and
    // asks for that number only when the bank is not the own one.
    void OnBankGarant() {
        Read();
        const bool other = m_bankChoice == kOtherBank;
        Enable({1015, 1017}, other);
        if (!other) {
            m_otherBank.Empty();
            V("NumKontrGuaranty").text.Empty();
        }
        Show();
    }
    void OnAmountCifr() { OnAmountWords("AmountCifr", "CurrCode", "AmountStr"); }
    void OnAmount(const AmountGroup& g) { OnAmountWords(g.amount, g.curr, g.spell, true); }
    void OnExp() { OptionFields("Exp", {1022, 1023}, {"ExpDateOld", "ExpDateNew"}); }
    // Keeps the rate source in step with the currencies. If either code is 933, the text is set to
    // kNationalRate and locked. Otherwise the field opens, but only while the second variant is
    // chosen; the text already there stays until the user changes it.
    void OnEqual(const AmountGroup& g) {
        Read();
        if (V(g.curr2).code == 933 || V(g.equal).code == 933) {
            V(g.course).text = kNationalRate;
            Enable(g.courseId, false);
        } else if (V(g.choice).flag == 1) {
            Enable(g.courseId, true);
        }
        Show();
    }
    // Empties the values of the first variant; -1 stands for no currency. It touches values only,
    // so the caller has to Show them afterwards.
    void ClearFirst(const AmountGroup& g) {
        V(g.curr).code = -1;
        V(g.amount).money = Money(0.0);
        V(g.spell).text.Empty();
    }
    // The counterpart for the second variant. Resetting both codes to -1 also ends the 933 rule,
    // so a later choice of this variant starts with an open rate field.
    void ClearSecond(const AmountGroup& g) {
        V(g.curr2).code = -1;
        V(g.equal).code = -1;
        V(g.amountEqual).money = Money(0.0);
        V(g.term).flag = -1;
        V(g.course).text.Empty();
    }
    // Makes the two variants exclusive: the chosen one is opened and the other one is emptied;
    // with no choice both are emptied and locked.
    void OnAmountT(const AmountGroup& g) {
        Read();
        // All eight controls are locked first, so each branch below only has to open what belongs
        // to its variant.
        Enable({g.currId, g.amountId, g.curr2Id, g.equalId, g.amountEqualId, g.courseId, g.termFirst, g.termSecond},
               false);
        const int t = V(g.choice).flag;
        if (t == 0) {
            Enable({g.currId, g.amountId}, true);
            ClearSecond(g);
        } else if (t == 1) {
            Enable({g.curr2Id, g.equalId, g.amountEqualId, g.termFirst, g.termSecond}, true);
            // The same rule as in OnEqual. Without it, choosing the second variant would unlock a
            // rate text that code 933 has fixed.
            Enable(g.courseId, V(g.curr2).code != 933 && V(g.equal).code != 933);
            ClearFirst(g);
            // The emptied first variant goes to the controls before OnAmount rebuilds the words,
            // so the words come from the cleared amount and not from the old figures.
            Show();
            OnAmount(g);
        } else {
            ClearFirst(g);
            ClearSecond(g);
        }
        Show();
    }
    // Checking the box drops both groups and locks their choice buttons. Clearing it opens just
    // the four choice buttons; the choices stay empty, and the other fields stay locked until
    // OnAmountT runs for a new choice.
    void OnNoChangeAmount() {
        Read();
        if (!V("NoChangeAmount").flag) {
            Enable({kOld.first, kOld.second, kNew.first, kNew.second}, true);
            return;
        }
        Enable({kOld.first, kOld.second, kNew.first, kNew.second}, false);
        for (const AmountGroup* g : {&kOld, &kNew}) {
            V(g->choice).flag = -1;
            ClearFirst(*g);
            ClearSecond(*g);
        }
        // This Show must come before the OnAmountT calls: they begin with Read, which would
        // otherwise take the old button states back from the screen and undo the reset.
        Show();
        OnAmountT(kOld);
        OnAmountT(kNew);
    }

    guarantees::CClearableComboBox m_bankList;
    guarantees::CLeftCaretEdit m_otherBankEdit;
    // m_bankChoice holds one of the two list texts or is empty. m_otherBank is the text of the
    // edit 1015 and counts only when the choice is not the own bank; together they make up the one
    // parameter BankGarant.
    CString m_bankChoice, m_otherBank;
};

const std::vector<std::pair<int, const char*>>& CJandrevelView::Hints() const {
    // Each id here is that of a Hint button in FormTemplate; 1141 is passed there to the Delivery
    // block. 1024 and 1025 share one text, since the old and new amounts offer the same two
    // variants.
    static const std::vector<std::pair<int, const char*>> hints = {
        {1003, "В данном поле указывается наименование Инструктирующей стороны (Принципала), а также его адрес "
               "(включая страну, почтовый индекс, город, улицу, номер дома, офиса), которые должны быть полными и "
               "верными."},
        {1004, "В данном поле указывается наименование Бенефициара, а также его адрес (включая страну, почтовый "
               "индекс, город, улицу, номер дома, офиса, а также при необходимости, номер телефона, факса и другие "
               "контактные данные), которые должны быть полными и верными, для того чтобы банк, авизующий "
               "изменение в гарантию, мог связаться с Бенефициаром."},
        {1007, "Банком Бенефициара является банк, обслуживающий Бенефициара, и в котором, как правило, на имя "
               "Бенефициара открыты счета. В данном поле указываются наименование Банка Бенефициара, его SWIFT "
               "код, страна и город его местонахождения."},
        {1011, "При выдаче гарантии \"Марвобанк\" ОАО - указывается номер гарантии \"Марвобанк\" ОАО, при выдаче "
               "гарантии другим банком под контр-гарантию \"Марвобанк\" ОАО - указывается номер гарантии "
               "банка-гаранта."},
        {1012, "При выдаче гарантии \"Марвобанк\" ОАО - указывается \"Марвобанк\" ОАО, при выдаче гарантии другим "
               "банком под контр-гарантию \"Марвобанк\" ОАО - наименование и страна местонахождения банка-гаранта, "
               "выдавшего гарантию."},
        {1014, "При выдаче гарантии \"Марвобанк\" ОАО - указывается дата выдачи гарантии \"Марвобанк\" ОАО, при "
               "выдаче гарантии другим банком под контр-гарантию \"Марвобанк\" ОАО - указывается дата выдачи "
               "гарантии банка-гаранта."},
        {1018, "Указывается только для гарантии, выданной другим банком под контр-гарантию \"Марвобанк\" ОАО."},
        {1124, "Валюта, в которой выдается банковская гарантия, указывается в соответствии с кодами валют ИСО (ISO "
               "Currency Code), например, USD - американские доллары, EUR - евро, RUB - российские рубли и т.д."},
        {1141, "По возможности, способ передачи изменения в гарантию Бенефициару должен быть таким же, как и способ "
               "передачи самой гарантии."},
        {1024, kAmountHint},
        {1025, kAmountHint},
    };
    return hints;
}

// ---- the check ----

long CheckBody(CheckRun& run) {
    // Works in three steps: collect the parameters into locals, refuse at the first failed rule
    // unless the document is a draft, then write the print values. The first two steps have to
    // stay in this order because many rules compare several parameters.
    auto& q = run.Query();
    CString isDraft, principalName, principalAddress, benefName, benefAddress, benefUnp, bankBenefName,
        bankBenefSwift, numGuaranty, bankGarant, numKontr, doc, courseOld, courseNew;
    guarantees::TailValues tail;
    // Pointers into tail, taken before the loop fills it; they are indexed from 1 and must not
    // outlive tail.
    const CString* prncpl = tail.prncpl;
    const CString* benef = tail.benef;
    // -1 marks a parameter that did not come at all, while an empty one is read by atol as 0.
    // Tests for less than 1 therefore catch both cases.
    long benefCountry = -1, currCode = -1, exp = -1, amountTOld = -1, currOld = -1, curr2Old = -1,
         currEqualOld = -1, termOld = -1, amountTNew = -1, currNew = -1, curr2New = -1, currEqualNew = -1,
         termNew = -1, noChange = -1;
    Date dateGuaranty{0L}, expDateOld{0L}, expDateNew{0L};
    Money amountCifr, amountOld, amountEqualOld, amountNew, amountEqualNew;
    const auto money = guarantees::ReadAmount;
    // The loop takes each parameter by reference because some are rewritten in place: Version
    // becomes "3", and leftovers such as Amount, Curr or B1 are emptied.
    for (sInputParam& p : q.InputParams) {
        // The shared tail takes its own names first; what it accepts skips the chain below.
        if (tail.Take(p)) continue;
        const CString n = p.Name;
        const CString& v = p.Value;
        if (n == "IsDraft") isDraft = v;
        else if (n == "PrincipalName") principalName = v;
        else if (n == "PrincipalAddress") principalAddress = v;
        else if (n == "BenefName") benefName = v;
        else if (n == "BenefAddress") benefAddress = v;
        else if (n == "BenefCountry") benefCountry = std::atol(v);
        else if (n == "BenefUNP") {
            // A tax number of "0" counts as none. It is emptied in the parameter itself before
            // being read, so the rule for country 112 below refuses it just like a blank.
            if (v == "0") p.Value.Empty();
            benefUnp = p.Value;
        } else if (n == "BankBenefName") bankBenefName = v;
        else if (n == "BankBenefSwift") bankBenefSwift = v;
        else if (n == "NumGuaranty") numGuaranty = v;
        else if (n == "BankGarant") bankGarant = v;
        else if (n == "DateGuaranty") dateGuaranty = orn::appframe::ReadDate(v);
        else if (n == "NumKontrGuaranty") numKontr = v;
        else if (n == "CurrCode") currCode = std::atol(v);
        else if (n == "AmountCifr") amountCifr = money(v);
        else if (n == "Doc") doc = v;
        else if (n == "Exp") exp = guarantees::RadioValue(p, 1);
        else if (n == "ExpDateOld") expDateOld = orn::appframe::ReadDate(v);
        else if (n == "ExpDateNew") expDateNew = orn::appframe::ReadDate(v);
        else if (n == "AmountTOld") amountTOld = std::atol(v);
        else if (n == "CurrOldCode") currOld = std::atol(v);
        else if (n == "AmountOld") amountOld = money(v);
        else if (n == "Curr2OldCode") curr2Old = std::atol(v);
        else if (n == "CurrEqualOld") currEqualOld = std::atol(v);
        else if (n == "AmountEqualOld") amountEqualOld = money(v);
        else if (n == "CourseOld") courseOld = v;
        else if (n == "TermOld") termOld = std::atol(v);
        else if (n == "AmountTNew") amountTNew = std::atol(v);
        else if (n == "CurrNewCode") currNew = std::atol(v);
        else if (n == "AmountNew") amountNew = money(v);
        else if (n == "Curr2NewCode") curr2New = std::atol(v);
        else if (n == "CurrEqualNew") currEqualNew = std::atol(v);
        else if (n == "AmountEqualNew") amountEqualNew = money(v);
        else if (n == "CourseNew") courseNew = v;
        else if (n == "TermNew") termNew = std::atol(v);
        else if (n == "NoChangeAmount") noChange = std::atol(v);
        else if (n == "Version") p.Value = "3";
        else if (n == "Amount" || n == "Curr" || n == "B1" || n == "B2" || n == "C1" || n == "C2") p.Value.Empty();
    }
    using orn::appframe::IsZeroDate;
    using guarantees::NotAboveZero;
    // Shortens the rules below: each one returns this result at once, so the user is told of one
    // problem at a time, with the parameter's name and the control it belongs to.
    auto refuse = [&](const char* name, int control) { return guarantees::RefuseParam(run, name, control); };
    const bool draft = isDraft == "1";
    // A draft may be incomplete, so it skips every rule in this block, yet it still gets its print
    // values.
    if (!draft) {
        if (principalName.IsEmpty()) return refuse("PrincipalName", 1001);
        if (principalAddress.IsEmpty()) return refuse("PrincipalAddress", 1002);
        if (benefName.IsEmpty()) return refuse("BenefName", 1005);
        if (benefAddress.IsEmpty()) return refuse("BenefAddress", 1006);
        if (benefCountry < 1) return refuse("BenefCountry", 1085);
        if (benefCountry == 112 && benefUnp.IsEmpty()) return refuse("BenefUNP", 1086);
        if (bankBenefName.IsEmpty()) return refuse("BankBenefName", 1008);
        // The SWIFT code is required only for delivery mode 0; with any other mode it may stay
        // empty.
        if (bankBenefSwift.IsEmpty() && tail.mode == 0) return refuse("BankBenefSwift", 1009);
        if (numGuaranty.IsEmpty()) return refuse("NumGuaranty", 1010);
        if (bankGarant.IsEmpty()) return refuse("BankGarant", 1013);
        if (IsZeroDate(dateGuaranty)) return refuse("DateGuaranty", 1016);
        if (numKontr.IsEmpty() && bankGarant != kOwnBank) return refuse("NumKontrGuaranty", 1017);
        if (currCode < 1) return refuse("CurrCode", 1030);
        if (NotAboveZero(amountCifr)) return refuse("AmountCifr", 1031);
        if (doc.IsEmpty()) return refuse("Doc", 1019);
        // Compared with -1 and not with "less than 1", because 0 is a real choice here: the one
        // that needs both the old and the new date.
        if (exp == -1) return refuse("Exp", 1020);
        if (IsZeroDate(expDateOld) && exp == 0) return refuse("ExpDateOld", 1022);
        if (IsZeroDate(expDateNew) && exp == 0) return refuse("ExpDateNew", 1023);
        // The groups are checked only when a change is wanted, and then only for the chosen
        // variant. With AmountTOld 2 an empty AmountOld passes, but both currencies, the
        // equivalent amount, the rate and the term must be filled in.
        if (noChange == 0) {
            if (amountTOld < 1) return refuse("AmountTOld", 1070);
            if (NotAboveZero(amountOld) && amountTOld == 1) return refuse("AmountOld", 1026);
            if (currOld < 1 && amountTOld == 1) return refuse("CurrOldCode", 1033);
            if (curr2Old < 1 && amountTOld == 2) return refuse("Curr2OldCode", 1068);
            if (currEqualOld < 1 && amountTOld == 2) return refuse("CurrEqualOld", 1073);
            if (NotAboveZero(amountEqualOld) && amountTOld == 2) return refuse("AmountEqualOld", 1028);
            if (courseOld.IsEmpty() && amountTOld == 2) return refuse("CourseOld", 1075);
            if (termOld < 1 && amountTOld == 2) return refuse("TermOld", 1076);
            if (amountTNew < 1) return refuse("AmountTNew", 1088);
            if (NotAboveZero(amountNew) && amountTNew == 1) return refuse("AmountNew", 1027);
            if (currNew < 1 && amountTNew == 1) return refuse("CurrNewCode", 1034);
            if (curr2New < 1 && amountTNew == 2) return refuse("Curr2NewCode", 1080);
            if (currEqualNew < 1 && amountTNew == 2) return refuse("CurrEqualNew", 1081);
            if (NotAboveZero(amountEqualNew) && amountTNew == 2) return refuse("AmountEqualNew", 1029);
            if (courseNew.IsEmpty() && amountTNew == 2) return refuse("CourseNew", 1082);
            if (termNew < 1 && amountTNew == 2) return refuse("TermNew", 1083);
        }
        // A result other than 0 is a refusal already made by the tail and is passed on as it is.
        if (const long refused = tail.Check(run, kTail)) return refused;
        // Looks for a mark at positions 1 to 7; position 0 is not examined.
        auto any = [](const CString* block) {
            for (int i = 1; i <= 7; ++i)
                if (block[i] == "X") return true;
            return false;
        };
        // One side may have no commission at all only if the other side has taken item 6, "all".
        // With CommisBenef6 marked the principal's block may stay empty; the next rule is the
        // mirror image.
        if (!any(prncpl) && benef[6] != "X")
            return run.RefuseText("Не выбрано ни одного значения комиссий, связанных с изменением в гарантию, за "
                                  "счет Инструктирующей стороны (Принципала).",
                                  1052);
        if (!any(benef) && prncpl[6] != "X")
            return run.RefuseText(
                "Не выбрано ни одного значения комиссий, связанных с изменением в гарантию, за счет Бенефициара.",
                1060);
        // Items 1, 2, 3, 4 and 6 exclude one another within a block, while 5 and 7 may be added
        // freely: 1 with 5 passes, 1 with 3 is refused.
        static const int kExclusive[] = {1, 2, 3, 4, 6};
        int chosenTotal = 0;
        for (const auto& [block, prefix, control] :
             {std::tuple{prncpl, "CommisPrncpl", 1052}, std::tuple{benef, "CommisBenef", 1060}}) {
            // The message is put together during the count, so a refusal can list exactly the
            // items that clash; with one item or none it is thrown away.
            CString text = "Может быть выбрано не более одного значения из:";
            int chosen = 0;
            for (int i : kExclusive)
                if (block[i] == "X") {
                    ++chosen;
                    CString name;
                    // Gives names such as CommisPrncpl3, used both to find the caption and to show
                    // in the message.
                    name.Format("%s%d", prefix, i);
                    text += "\n - " + orn::appframe::ParamCaption(name) + " (" + name + ")";
                }
            if (chosen > 1) return run.RefuseText(text, control);
            chosenTotal += chosen;
        }
        // Catches what the block rules let through: with only CommisPrncpl5 and CommisBenef7
        // marked neither block is empty and neither has a clash, but the total is 0 and the
        // document is refused.
        if (chosenTotal == 0)
            return run.RefuseText(
                "В обоих блоках комиссий, связанных с изменением в гарантию, не выбрано ни одного значения из:\n - "
                "на территории Республики Беларусь (CommisPrncpl1, CommisBenef1)\n - вне территории Республики "
                "Беларусь (CommisPrncpl2, CommisBenef2)\n - на территории страны Бенефициара (CommisPrncpl3, "
                "CommisBenef3)\n - вне территории страны Бенефициара (CommisPrncpl4, CommisBenef4)\n - все "
                "(CommisPrncpl6, CommisBenef6)",
                1052);
    }
    // The print values.
    guarantees::WriteDraftValues(run, draft);
    run.Put("CurrISO", guarantees::CurrencyIso(currCode));
    run.Put("AmountCifrStr", guarantees::AmountPrintText(amountCifr, currCode));
    // The words are worked out again from the figures and the currency; the AmountStr that came in
    // is not read, so the printed words cannot disagree with the amount.
    run.Put("AmountStr", guarantees::AmountWords(amountCifr, currCode));
    // Blank marks and placeholders are written first and then overwritten for the chosen variants.
    // Moved below the group loop, these defaults would wipe out its results.
    for (const char* mark : {"F1", "F2", "G1", "G2", "H1", "H2", "I1", "I2", "J1"})
        run.Put(mark, "   ");
    for (const char* none : {"Curr2OldISO", "CurrEqualISOOld", "CurrOldISO", "AmountSpellOld", "Curr2NewISO",
                             "CurrEqualISONew", "CurrNewISO", "AmountSpellNew"})
        run.Put(none, "...");
    for (const char* empty : {"AmountEqualStrOld", "AmountOldStr", "AmountEqualStrNew", "AmountNewStr"})
        run.Put(empty, "");
    // The rate that came in is kept only for the second variant; otherwise the placeholder is
    // printed.
    if (amountTOld != 2) run.Put("CourseOld", "...");
    if (amountTNew != 2) run.Put("CourseNew", "...");
    // Anything but 0 prints as no change, so the groups keep their placeholders and only J1 is
    // marked. This also covers a NoChangeAmount that did not come, which is still -1.
    if (noChange != 0) {
        run.Put("J1", "X");
    } else {
        // Describes both groups as rows, so one loop prints them. The rows are filled by position:
        // after the values come the output names, then the two variant marks and the two term
        // marks.
        const struct {
            long choice, curr, curr2, equal, term;
            // References to the locals above, which is enough because the rows are used only
            // inside this block.
            const Money &amount, &amountEqual;
            const char *iso, *str, *spell, *iso2, *isoEqual, *equalStr, *first, *second, *term1, *term2;
        } groups[] = {{amountTOld, currOld, curr2Old, currEqualOld, termOld, amountOld, amountEqualOld, "CurrOldISO",
                       "AmountOldStr", "AmountSpellOld", "Curr2OldISO", "CurrEqualISOOld", "AmountEqualStrOld", "F1",
                       "F2", "G1", "G2"},
                      {amountTNew, currNew, curr2New, currEqualNew, termNew, amountNew, amountEqualNew, "CurrNewISO",
                       "AmountNewStr", "AmountSpellNew", "Curr2NewISO", "CurrEqualISONew", "AmountEqualStrNew", "H1",
                       "H2", "I1", "I2"}};
        // For example, AmountTNew 2 with TermNew 1 fills the two currencies and the equivalent
        // amount and marks H2 and I1, while H1 and I2 stay blank. A draft with no choice yet
        // matches neither variant and keeps the defaults.
        for (const auto& g : groups) {
            if (g.choice == 1) {
                run.Put(g.iso, guarantees::CurrencyIso(g.curr));
                run.Put(g.str, guarantees::AmountPrintText(g.amount, g.curr));
                run.Put(g.spell,
                        guarantees::FractionWords(guarantees::AmountWords(g.amount, g.curr), g.amount));
            } else if (g.choice == 2) {
                run.Put(g.iso2, guarantees::CurrencyIso(g.curr2));
                run.Put(g.isoEqual, guarantees::CurrencyIso(g.equal));
                run.Put(g.equalStr, guarantees::AmountPrintText(g.amountEqual, g.equal));
            }
            if (g.choice == 1) run.Put(g.first, "X");
            if (g.choice == 2) run.Put(g.second, "X");
            // The term marks do not look at the variant; they rely on SaveOwn, which writes a term
            // only when the second variant is chosen.
            if (g.term == 1) run.Put(g.term1, "X");
            if (g.term == 2) run.Put(g.term2, "X");
        }
    }
    run.Put("BenefAddressWCountry", guarantees::AddressWithCountry(benefAddress, benefCountry));
    // The caption of the tax number is printed for country 112 only, the same country for which
    // the check demands the number.
    run.Put("BenefUNPPr", benefCountry == 112 ? "УНП" : "");
    return orn::appframe::kPassed;
}

// ---- the form's template ----

orn::res::DialogTemplate FormTemplate() {
    using namespace guarantees::layout;
    orn::res::DialogTemplate t{130, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 505, 940};
    // Left edges of the two columns and their common width: the left one runs from 7 to 250, the
    // right one from 255 to 498, within the form's 505.
    const short L = 7, R = 255, W = 243;
    std::vector<DialogItem>& i = t.items;
    Heading(i);
    // The order of items in a dialog template is also the tab order, so new controls belong beside
    // their neighbours here and not at the end. The two buttons of a radio pair must follow one
    // another.
    const std::vector<DialogItem> top = {
        Frame("Инструктирующая сторона (Принципал)", R, 40, W, 50),
        Hint(1003, R + W - 20, 38),
        Label("Наименование:", R + 6, 54, 60), Edit(1001, R + 70, 52, W - 76),
        Label("Адрес:", R + 6, 70, 60), Edit(1002, R + 70, 68, W - 76),
        Frame("Бенефециар", L, 94, W, 82),
        Hint(1004, L + W - 20, 92),
        Label("Наименование:", L + 6, 108, 60), Edit(1005, L + 70, 106, W - 76),
        Label("Адрес:", L + 6, 124, 60), Edit(1006, L + 70, 122, W - 76),
        Label("Страна:", L + 6, 140, 60), List(1085, L + 70, 138, W - 76),
        Label("УНП:", L + 6, 156, 60), Edit(1086, L + 70, 154, 80),
        Frame("Банк Бенефециара", R, 94, W, 82),
        Hint(1007, R + W - 20, 92),
        Label("Наименование, страна и город местонахождения:", R + 6, 108, 200), Edit(1008, R + 6, 120, W - 12),
        Label("SWIFT код:", R + 6, 140, 60), Edit(1009, R + 70, 138, 100, ES_UPPERCASE),
        Frame("Номер и дата выдачи гарантии", L, 180, W, 100),
        Label("№ гарантии:", L + 6, 194, 60), Edit(1010, L + 70, 192, W - 96), Hint(1011, L + W - 20, 191),
        Label("Банк-гарант:", L + 6, 210, 60), List(1013, L + 70, 208, W - 96),
        Hint(1012, L + W - 20, 207), Edit(1015, L + 70, 224, W - 96),
        Label("Дата выдачи гарантии:", L + 6, 242, 90), Edit(1016, L + 100, 240, 60), Hint(1014, L + 170, 239),
        Label("№ контр-гарантии \"Марвобанк\" ОАО:", L + 6, 260, 130), Edit(1017, L + 140, 258, W - 166),
        Hint(1018, L + W - 20, 257),
        Frame("Сумма и валюта гарантии (до внесения изменений)", R, 180, W, 100),
        Label("Цифрами:", R + 6, 194, 40), List(1030, R + 50, 192, 70), Edit(1031, R + 126, 192, 90, ES_RIGHT),
        Hint(1124, R + W - 20, 191),
        Label("Прописью:", R + 6, 212, 40), Memo(1032, R + 50, 210, W - 56, 62, true),
        Label("Документ, на основании которого необходимо изменить условия гарантии", L, 286, W, 16),
        Memo(1019, L, 304, W, 60),
        Frame("Изменение срока действия гарантии", R, 286, W, 78),
        Radio(1020, "прежняя - ", R + 6, 300, 50, true), Radio(1021, "не  требуется", R + 6, 344, 80, false),
        Edit(1022, R + 60, 299, 60), Label("включительно,", R + 126, 301, 60),
        Label("новая - ", R + 18, 320, 40), Edit(1023, R + 60, 318, 60), Label("включительно", R + 126, 320, 60),
        Frame("Изменение суммы и валюты гарантии", L, 370, 490, 160),
        Frame("Прежние", L + 6, 382, 236, 128), Frame("Новые", R, 382, 236, 128),
    };
    i.insert(i.end(), top.begin(), top.end());
    // The two amount boxes: the figures-and-words line, then the equivalent line.
    for (const auto& [g, x, hint] : {std::tuple{&kOld, short(L + 10), 1024}, std::tuple{&kNew, short(R + 4), 1025}}) {
        // Both boxes start at the same height and differ only in x, 17 for the old amount and 259
        // for the new one, so offsets below are relative to x and y.
        const short y = 394;
        i.push_back(Radio(g->first, "", x, y + 2, 10, true));
        i.push_back(Radio(g->second, "", x, y + 54, 10, false));
        i.push_back(Label("Цифрами:", x + 14, y + 2, 36));
        i.push_back(List(g->currId, x + 52, y, 60));
        i.push_back(Edit(g->amountId, x + 116, y, 86, ES_RIGHT));
        i.push_back(Hint(hint, x + 206, y - 1));
        i.push_back(Label("Прописью:", x + 14, y + 18, 36));
        // The same choice of id as in MakeFields; the two must agree, or the amount in words has
        // no control to appear in.
        i.push_back(Memo(g == &kOld ? 1071 : 1078, x + 52, y + 16, 170, 30, true));
        i.push_back(Label("сумма в", x + 14, y + 56, 30));
        i.push_back(List(g->curr2Id, x + 46, y + 54, 50));
        i.push_back(Label(", эквивалентная", x + 100, y + 56, 56));
        i.push_back(List(g->equalId, x + 158, y + 54, 50));
        i.push_back(Edit(g->amountEqualId, x + 14, y + 70, 90, ES_RIGHT));
        i.push_back(Label("расcчитанная по курсу", x + 108, y + 72, 84));
        i.push_back(Combo(g->courseId, x + 14, y + 86, 208));
        i.push_back(Label("на день", x + 14, y + 104, 30));
        i.push_back(Radio(g->termFirst, "выдачи гарантии", x + 46, y + 103, 70, true));
        i.push_back(Radio(g->termSecond, "платежа по гарантии", x + 120, y + 103, 90, false));
    }
    i.push_back(Check(1069, "Изменения не требуются", L + 6, 514, 150));
    // Each block returns the height at which it ends, and the next one starts 4 units lower, so a
    // block that grows pushes down those after it. The ids repeat those in kTail.
    short y = Conditions(i, 534, 1035, 1037, 1036, 1039, 1038);
    y = Delivery(i, short(y + 4), 1040, 1046, 1047, 1048, 1049, 1141, false);
    y = Commissions(i, short(y + 4), 1052, 1059, 1060, 1067, 1050, 1051, false);
    Comments(i, short(y + 4), 1074);
    return t;
}

} // namespace

// Joins the parts into one module: the view class for the form, CheckBody for the check and
// FormTemplate for the layout. Nothing else here refers to the last two.
ORN_AMEND_MODULE(167, "CJandrevelDlg", "DialogParameters\\JandrevelView", CJandrevelView, CheckBody, FormTemplate)

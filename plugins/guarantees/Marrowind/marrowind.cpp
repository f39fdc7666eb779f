// Marrowind: the application to amend a guarantee in favour of the
// association of international road carriers БАМАП (query type 168): the
// TIR carnet holder, the association as beneficiary from the settings file,
// the amount in US dollars, the period of issue of TIR carnets with the
// validity 27 months after it; its check.
#include <cstdlib>
#include <cstring>

#include "amendframe.h"
#include "amendlayout.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {

using guarantees::Field;
using guarantees::FieldSpec;
using orn::appframe::CheckRun;
using orn::appframe::ParamReader;
using orn::appframe::ParamWriter;

// Used both as the code stored in CurrCode and as the currency that the printed amount is
// formatted for.
constexpr long kDollars = 840;

// The beneficiary and its bank: the settings file's key, the built-in value
// and the longest value taken.
struct BeneficiaryDefault {
    // One name serves three purposes: the key in the settings file, the stored parameter and the
    // field looked up with V(). It must therefore match a name in OwnFields().
    const char* key;
    const char* builtIn;
    // Counted in characters without the closing zero, for which the reader adds one to its buffer.
    int longest;
};
const BeneficiaryDefault kDefaults[] = {
    {"BenefName", "Ассоциация международных автомобильных перевозчиков \"БАМАП\"", 500},
    {"BenefAddress", "220036 г.Минск, Бетонный проезд, 23", 1000},
    {"BenefUNP", "100003167", 9},
    {"BankBenefName", "\"Марвобанк\" ОАО, ЦБУ 111, г.Минск", 1000},
    {"BankBenefSwift", "KVOMBY2X", 11},
};

// Filled by position and used by both the form and the check. Two swapped ids would still compile,
// but the handlers and the refusals would then point at the wrong controls.
constexpr guarantees::TailIds kTail = {1036, 1037, 1038, 1039, 1040, 1041, 1047, 1048, 1049, 1050,
                                       1053, 1060, 1061, 1068, 1074};

// The leading "Books" is the stem of the period's parameter names: a missing start of the old
// period is refused as BooksOldS. The ids after it are positional and have to agree with those in
// FormTemplate().
const guarantees::ChangeIds kChanges = {"Books", 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1033, 1034, 1012, 1014, 1015, 1017, 1018, 1035};

// Pairs each stored parameter with the control that shows it. An id changed here has to change in
// FormTemplate() and in the check's table of required fields as well.
std::vector<FieldSpec> OwnFields() {
    std::vector<FieldSpec> f = {
        {"IsDraft", 1000, Field::Check, false, true},
        {"PrincipalName", 1001, Field::Text},
        {"PrincipalIDNum", 1005, Field::PlainText},
        {"PrincipalUNP", 1006, Field::Text},
        {"PrincipalAddress", 1002, Field::Text},
        {"BenefName", 1007, Field::Text},
        {"BenefAddress", 1008, Field::Text},
        {"BenefUNP", 1072, Field::Unn},
        {"BankBenefName", 1010, Field::Text},
        {"BankBenefSwift", 1011, Field::Swift},
    };
    guarantees::AddGuarantyFields(f);
    f.push_back({"Doc", 1019, Field::Text});
    return f;
}

// Supplies what is particular to this application, while the base class drives the form through
// the overrides. Defaults() has to come before LoadOwn(), because LoadOwn() leaves some of the
// default values standing. InitOwn() then brings the controls into line with the values, OnField()
// keeps them so as the user works, and SaveOwn() adds the values that are derived for storing and
// printing.
class CMarrowindView : public guarantees::CChangeAmendForm {
public:
    // The list of pairs ties parameters to their controls, and the last argument is the rule that
    // derives the validity from the period's end. It keeps to the end of a shorter month:
    // 31.01.2010 gives 30.04.2012, and 30.11.2009 gives 29.02.2012.
    explicit CMarrowindView(guarantees::CAmendDialog* dialog)
        : CChangeAmendForm(dialog, kChanges, kTail, OwnFields(),
                           {{"PrincipalName", 1001}, {"PrincipalIDNum", 1005}, {"PrincipalUNP", 1006},
                            {"PrincipalAddress", 1002}, {"BenefName", 1007}, {"BenefAddress", 1008},
                            {"BankBenefName", 1010}, {"BankBenefSwift", 1011}, {"NumGuaranty", 1013},
                            {"AmountStr", 1032}, {"Doc", 1019}},
                           guarantees::TwentySevenMonthsAfter) {}

protected:
    const std::vector<std::pair<int, const char*>>& Hints() const override;
    std::vector<int> MultiLineFields() const override { return {1019, 1037, 1039, 1074}; }
    std::vector<int> KeptRadios() const override { return {1040}; }

    // The built-in values go in first and the settings file is read over them. The order matters
    // for a key that is present but empty: "BenefUNP=" leaves 100003167 in place.
    void Defaults() override {
        for (const BeneficiaryDefault& d : kDefaults)
            V(d.key).text = d.builtIn;
        V("CurrCode").code = kDollars;
        V("Curr").flag = 1;
        V("CommisPrncpl6").flag = 1;
        ReadIniDefaults();
    }

    // The beneficiary is read only when editing; the currency is always
    // dollars and the words are made again.
    bool Loads(const FieldSpec& f) const override {
        // These fields are kept from the general loading, so that a copy of an old application
        // names the current beneficiary and not the one stored with it.
        for (const BeneficiaryDefault& d : kDefaults)
            if (std::strcmp(f.name, d.key) == 0) return false;
        // strcmp gives zero for equal names, so this is true for a field that is neither of the
        // two.
        return std::strcmp(f.name, "CurrCode") && std::strcmp(f.name, "AmountStr");
    }
    void LoadOwn(ParamReader&) override {
        // Mode 1 is the editing of a stored application. In the other modes the values set by
        // Defaults() stay.
        if (m_dialog->Mode() != 1) return;
        for (const BeneficiaryDefault& d : kDefaults) {
            CString value;
            const bool swift = std::strcmp(d.key, "BankBenefSwift") == 0;
            // A parameter that isn't found empties the field and so replaces the default. An
            // edited application thus shows what was stored with it, even if that is nothing; the
            // UNP below is the exception.
            if (!LoadText(d.key, value, swift ? "BankBenefSWIFT" : nullptr)) value.Empty();
            // An empty or "0" UNP keeps the association's.
            if (std::strcmp(d.key, "BenefUNP") == 0 && (value.IsEmpty() || value == "0")) continue;
            V(d.key).text = value;
        }
    }

    // Adds values made from the fields for printing, next to the fields themselves: an amount
    // stored as 50000.00 also gets the text "50.000,00", and the currency its letters, "USD".
    void SaveOwn(ParamWriter& w) override {
        w.Text("CurrISO", ShownIso(1030));
        w.Text("AmountCifrStr", guarantees::AmountPrintText(V("AmountCifr").money, kDollars));
        WriteChanges(w, "F");
        // Spreads the chosen way of delivery over six marks, E1 to E6. The choice counts from zero
        // and the marks from one: the fourth button, 1044, gives the value 3 and puts the "X" in
        // E4.
        WriteMarks(w, "E", 6, V("ModeTransfer").flag);
        WriteCopyDraft(w);
    }

    // Runs each handler once, as though the user had just touched its control, so that the fields
    // open and closed and the amount in words fit the values now in the form. A new handler that
    // opens or closes fields belongs here too, or the form would start in the wrong state.
    void InitOwn() override {
        SetBold({1000, 1051, 1052});
        OnAmountCifr();
        OnAmount();
        OnPeriod();
        OnConditionNone();
        OnCondition(true);
        OnCondition(false);
        OnModeTransfer();
        OnIsDraft();
    }

    // True means that the event has been dealt with. The controls of the requested changes are
    // offered to OnChange() first, then come this form's own buttons. The amount handlers at the
    // end still return false, so the caller can go on with the event.
    bool OnField(int id, int code) override {
        if (OnChange(id, code)) return true;
        if (code == BN_CLICKED) {
            switch (id) {
            case 1000: OnIsDraft(); return true;
            case 1040: OnConditionNone(); return true;
            case 1036:
            case 1038: OnCondition(id == 1036); return true;
            case 1059:
            case 1067: OnCommisOther(id == 1059); return true;
            default:
                // The six delivery buttons have consecutive ids and share a handler. Any other
                // click leaves the switch and matches none of the conditions below, which wait for
                // a list selection or a lost focus.
                if (id >= 1041 && id <= 1046) {
                    OnModeTransfer();
                    return true;
                }
            }
        }
        // An amount is taken up when its field loses the focus, not at each key, so the text isn't
        // rewritten under the user's hands.
        if ((code == CBN_SELCHANGE && id == 1030) || (code == EN_KILLFOCUS && id == 1031)) OnAmountCifr();
        if ((code == CBN_SELCHANGE && id == 1033) || (code == EN_KILLFOCUS && id == 1026))
            WholeFor974("AmountOld", "CurrOldCode");
        if ((code == CBN_SELCHANGE && id == 1034) || (code == EN_KILLFOCUS && id == 1027))
            WholeFor974("AmountNew", "CurrNewCode");
        return false;
    }

private:
    // "INI\Marrowind.ini" in the program's folder, section "PARAMS": a value
    // that is there and not empty replaces the built-in one, cut to its
    // longest.
    void ReadIniDefaults() {
        const CString file = orn::path::ProgramFolder() + "\\INI\\Marrowind.ini";
        for (const BeneficiaryDefault& d : kDefaults) {
            // The call writes at most the buffer's size less one character and then a closing
            // zero, which does the cutting. For the SWIFT code the buffer is 12, so
            // "ABCDEFGHIJKLMN" arrives as "ABCDEFGHIJK".
            std::vector<char> value(static_cast<size_t>(d.longest) + 1);
            ::GetPrivateProfileString("PARAMS", d.key, d.builtIn, value.data(), static_cast<DWORD>(value.size()),
                                      file);
            // A missing key, or a missing file, returns the built-in value passed to the call.
            // Only a key that is there without a value gives an empty string, and that one is
            // passed over.
            if (value[0]) V(d.key).text = value.data();
        }
    }
    void OnAmountCifr() {
        // Set before the words are made, since they name the currency.
        V("CurrCode").code = kDollars;
        OnAmountWords("AmountCifr", "CurrCode", "AmountStr");
    }
    void WholeFor974(const char* amount, const char* currency) {
        // Read() brings what was typed into the values and Show() puts the result back. Without
        // the first, the rounding would work on an older amount and Show() would overwrite the
        // user's entry. With a currency other than 974 the amount returns unchanged.
        Read();
        if (V(currency).code == 974) V(amount).money = guarantees::WholeAmount(V(amount).money);
        Show();
    }
};

const std::vector<std::pair<int, const char*>>& CMarrowindView::Hints() const {
    // The keys are the ids of the hint buttons in FormTemplate(), so a new button needs an entry
    // here. The list is static because the caller receives a reference to it.
    static const std::vector<std::pair<int, const char*>> hints = {
        {1003, "В данном поле указывается наименование Инструктирующей стороны (Принципала), а также его адрес "
               "(включая страну, почтовый индекс, город, улицу, номер дома, офиса), которые должны быть полными и "
               "верными."},
        {1004, "В данном поле указывается наименование Бенефициара, а также его адрес (включая страну, почтовый "
               "индекс, город, улицу, номер дома, офиса, а также при необходимости, номер телефона, факса и другие "
               "контактные данные), которые должны быть полными и верными, для того чтобы банк, авизующий "
               "изменение в гарантию, мог связаться с Бенефициаром."},
        {1009, "Банком Бенефициара является банк, обслуживающий Бенефициара, и в котором, как правило, на имя "
               "Бенефициара открыты счета. В данном поле указываются наименование Банка Бенефициара, его SWIFT "
               "код, страна и город его местонахождения."},
        {1124, "Валюта, в которой выдается банковская гарантия, указывается в соответствии с кодами валют ИСО (ISO "
               "Currency Code), например, USD - американские доллары, EUR - евро, RUB - российские рубли и т.д."},
        {1125, "Поле рассчитывается автоматически при изменении периода выдачи книжек МДП. Новый срок действия "
               "гарантии равен конечной дате выдачи книжек МДП + 27 месяцев."},
        {1126, "Начало периода должно начинаться с первоначальной даты, указанной в гарантии. Например, если в "
               "гарантии указан период выдачи книжек МДП 12.01.2009г.-13.01.2010г., новый период должен быть "
               "указан в изменении как 12.01.2009г. - ДД.ММ.ГГГГ (новая дата)."},
        {1141, "Как правило, банковские гарантии в пользу Ассоциации БАМАП и изменения в них выдаются на бумажном "
               "носителе на руки Инструктирующей стороне (Принципалу) для последующей передачи Ассоциации БАМАП.\n"
               "По возможности, способ передачи изменения в гарантию Бенефициару должен быть таким же, как и "
               "способ передачи самой гарантии."},
    };
    return hints;
}

// ---- the check ----

long CheckBody(CheckRun& run) {
    // Works in two steps. One pass over the parameters gathers the values, then the rules are
    // tried in a fixed order and the first that fails ends the check with its message and control.
    // The order of the rules is thus the order in which the user meets the faults.
    auto& q = run.Query();
    // The numbers index both names and text, so this list and the names below must keep the same
    // order. A new text parameter goes into both, before TextCount.
    enum {
        IsDraft, PrincipalName, PrincipalIDNum, PrincipalUNP, PrincipalAddress, BenefName, BenefAddress, BenefUNP,
        BankBenefName, BankBenefSwift, NumGuaranty, Doc, TextCount
    };
    static const char* const names[TextCount] = {
        "IsDraft", "PrincipalName", "PrincipalIDNum", "PrincipalUNP", "PrincipalAddress", "BenefName",
        "BenefAddress", "BenefUNP", "BankBenefName", "BankBenefSwift", "NumGuaranty", "Doc"};
    guarantees::TailValues tail;
    CString text[TextCount];
    guarantees::ChangeValues changes;
    // Starts at a value the rule refuses, so a missing parameter fails just as an empty one does,
    // which atol turns into 0. The rule asks only for a code of 1 or more and doesn't compare it
    // with 840.
    long currCode = -1;
    Date dateGuaranty{0L};
    Money amountCifr;
    using orn::appframe::ReadDate;
    // The shared routine takes the parameters it knows along with those listed in names, and the
    // rest are picked out here. Version is rewritten during this pass, before any rule is tried,
    // so it becomes "2" for drafts as well.
    for (sInputParam& p : q.InputParams) {
        if (guarantees::TakeAmendParam(p, tail, changes, kChanges, names, text, TextCount)) continue;
        const CString n = p.Name;
        if (n == "CurrCode") currCode = std::atol(p.Value);
        else if (n == "DateGuaranty") dateGuaranty = ReadDate(p.Value);
        else if (n == "AmountCifr") amountCifr = guarantees::ReadAmount(p.Value);
        else if (n == "Version") p.Value = "2";
    }
    using guarantees::NotAboveZero;
    using orn::appframe::IsZeroDate;
    auto refuse = [&](int field, int control) { return guarantees::RefuseParam(run, names[field], control); };
    auto refuseName = [&](const char* name, int control) { return guarantees::RefuseParam(run, name, control); };
    // Only "1" makes a draft, and a draft skips every rule in the block below.
    const bool draft = text[IsDraft] == "1";
    if (!draft) {
        const struct {
            int field, control;
        } required[] = {{PrincipalName, 1001}, {PrincipalIDNum, 1005}, {PrincipalUNP, 1006},
                        {PrincipalAddress, 1002}, {BenefName, 1007}, {BenefAddress, 1008}, {BenefUNP, 1072},
                        {BankBenefName, 1010}, {BankBenefSwift, 1011}, {NumGuaranty, 1013}};
        for (const auto& r : required)
            if (text[r.field].IsEmpty() || (r.field == PrincipalUNP && text[r.field] == "0"))
                return refuse(r.field, r.control);
        if (IsZeroDate(dateGuaranty)) return refuseName("DateGuaranty", 1016);
        if (currCode < 1) return refuseName("CurrCode", 1030);
        if (NotAboveZero(amountCifr)) return refuseName("AmountCifr", 1031);
        if (text[Doc].IsEmpty()) return refuse(Doc, 1019);
        // Both calls return zero when all is well; another value is the refusal itself and is
        // handed on. The requested changes are judged before the other conditions, delivery and
        // commissions.
        if (const long refused = changes.Check(run, kChanges)) return refused;
        if (const long refused = tail.Check(run, kTail)) return refused;
    }
    // Reached by drafts and accepted applications alike: it sets TypeOfDoc to "ПРОЕКТ" or "Копия"
    // and empties Comments unless this is a draft.
    guarantees::WriteDraftValues(run, draft);
    return orn::appframe::kPassed;
}

// ---- the form's template ----

orn::res::DialogTemplate FormTemplate() {
    using namespace guarantees::layout;
    orn::res::DialogTemplate t{130, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 505, 824};
    // Two columns of width 243: the left runs from 7 to 250, the right from 255 to 498, with a gap
    // of 5 between them.
    const short L = 7, R = 255, W = 243;
    const DWORD fixed = ES_READONLY;
    // Takes the field out of the tab order, so the keyboard passes over what can't be changed. The
    // fields are read-only and not disabled, so their text can still be selected and copied.
    auto readOnly = [](DialogItem item) {
        item.style &= ~static_cast<DWORD>(WS_TABSTOP);
        return item;
    };
    // The order of the items is also the order in which Tab moves through them, so a new control
    // goes where the user should meet it and not simply at the end.
    std::vector<DialogItem>& i = t.items;
    Heading(i, 160);
    i.insert(i.end(), {
        Frame("Инструктирующая сторона (Принципал) - МДП Держатель", 170, 40, 328, 66),
        Hint(1003, 478, 38),
        Label("Наименование:", 176, 54, 60), Edit(1001, 240, 52, 250),
        Label("Идентификационный номер МДП Держателя:", 176, 70, 140), Edit(1005, 318, 68, 70),
        Label("УНП:", 394, 70, 20), Edit(1006, 416, 68, 74, ES_NUMBER),
        Label("Адрес:", 176, 86, 60), Edit(1002, 240, 84, 250),
        Frame("Бенефециар", L, 110, W, 66),
        Hint(1004, L + W - 20, 108),
        Label("Наименование:", L + 6, 124, 60), readOnly(Edit(1007, L + 70, 122, W - 76, fixed)),
        Label("Адрес:", L + 6, 140, 60), readOnly(Edit(1008, L + 70, 138, W - 76, fixed)),
        Label("УНП:", L + 6, 156, 60), readOnly(Edit(1072, L + 70, 154, 80, fixed | ES_NUMBER)),
        Frame("Банк Бенефециара", R, 110, W, 66),
        Hint(1009, R + W - 20, 108),
        Label("Наименование:", R + 6, 124, 60), readOnly(Edit(1010, R + 70, 122, W - 76, fixed)),
        Label("SWIFT код:", R + 6, 140, 60), readOnly(Edit(1011, R + 70, 138, 100, fixed | ES_UPPERCASE)),
    });
    GuarantyNumber(i, L, 180);
    GuarantyAmount(i, R, 180);
    i.insert(i.end(), {
        Label("Документ, на основании которого необходимо изменить условия гарантии", L, 236, W, 16),
        Memo(1019, L, 254, W, 40),
    });
    ExpiryChange(i, R, 264, 1022, 1023);
    // The currency's controls start disabled, whereas the amount's can be used: this guarantee
    // stays in dollars, and only its sum may change.
    i.insert(i.end(), {
        Frame("Изменение суммы гарантии", L, 298, W, 46),
        Radio(1024, "прежняя -", L + 6, 312, 46, true), Radio(1025, "не требуется", L + 6, 328, 80, false),
        Edit(1026, L + 54, 311, 70, ES_RIGHT), Label(", новая -", L + 128, 313, 32),
        Edit(1027, L + 162, 311, 70, ES_RIGHT),
        Frame("Изменение валюты гарантии", R, 328, W, 40),
        Disabled(Radio(1028, "прежняя -", R + 6, 340, 46, true)),
        Disabled(Radio(1029, "не требуется", R + 6, 354, 80, false)),
        Disabled(List(1033, R + 54, 338, 80)), Label(", новая -", R + 138, 340, 32),
        Disabled(List(1034, R + 172, 338, 66)),
    });
    PeriodChange(i, "Изменение периода выдачи книжек МДП", 372, 44, 1012, 1014, 28, {1015, 1017, 1018, 1035});
    // From here on the blocks are stacked: each returns the y at which it ends, and the next
    // begins 4 units lower. A block that grows pushes down those after it, and the template's
    // height of 824 has to hold them all.
    short y = Conditions(i, 420, 1036, 1037, 1038, 1039, 1040);
    y = Delivery(i, short(y + 4), 1041, 1047, 1048, 1049, 1050, 1141, false);
    y = Commissions(i, short(y + 4), 1053, 1060, 1061, 1068, 1051, 1052, true);
    Comments(i, short(y + 4), 1074);
    return t;
}

} // namespace

ORN_AMEND_MODULE(168, "CHelvaronDlg", "DialogParameters\\MarrowindView", CMarrowindView, CheckBody, FormTemplate)

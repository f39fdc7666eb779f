// Korvelline: the application to amend a customs guarantee (query type
// 169): the principal's customs obligations, the amount in EUR equivalent,
// the period of the obligations with the validity derived from it; the
// currency, country, delivery and commissions fixed; its check and print
// values.
#include <cstdlib>
#include <cstring>

#include "amendframe.h"
#include "amendlayout.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "textfuncs.h"

namespace {

using guarantees::Field;
using guarantees::FieldSpec;
using orn::appframe::CheckRun;
using orn::appframe::ParamReader;
using orn::appframe::ParamWriter;

// The ids go by position, and FormTemplate passes the same numbers to Conditions, Delivery,
// Commissions and Comments. Form, check and template must agree: with a number changed in one
// place alone, a refusal would point at the wrong control or at none.
constexpr guarantees::TailIds kTail = {1046, 1047, 1048, 1049, 1050, 1061, 1067, 1068, 1069, 1070,
                                       1053, 1060, 1071, 1078, 1079};

// Positional as well: the prefix of the period's parameters, then the controls of the change
// sections. The view, TakeAmendParam and changes.Check share this one table, and the template
// repeats its ids, so the two have to be changed together.
const guarantees::ChangeIds kChanges = {"Period", 1020, 1021, 1028, 1029, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1019, 1041, 1042, 1043, 1044, 1045};

// Ties each parameter name to its control and to the way its value is read and shown. V() finds a
// field by this name, so a name changed here must also be changed in the handlers and in
// CheckBody, which looks for the same names in the query.
std::vector<FieldSpec> OwnFields() {
    std::vector<FieldSpec> f = {
        {"IsDraft", 1000, Field::Check, false, true},
        {"PrincipalName", 1001, Field::Text},
        {"PrincipalUNP", 1006, Field::Text},
        {"PrincipalAddress", 1004, Field::Text},
        {"PrincipalTel", 1005, Field::Text},
        {"BenefName", 1008, Field::Text},
        {"BenefAddress", 1009, Field::Text},
        {"BenefCountry", 1085, Field::Country},
        {"BenefUNP", 1086, Field::Unn},
        {"BankBenefName", 1011, Field::Text},
        {"BankBenefSwift", 1012, Field::Swift},
    };
    // The shared fields of the guarantee go between the parties and the marks, so the table keeps
    // the order of the form.
    guarantees::AddGuarantyFields(f);
    f.insert(f.end(), {
        {"F1", 1002, Field::Mark},
        {"F2", 1014, Field::Mark},
        {"F3", 1015, Field::LoneRadio},
        {"L1", 1022, Field::Mark},
        {"L2", 1023, Field::Mark},
        {"L3", 1024, Field::Mark},
        {"M1", 1025, Field::Mark},
        {"M2", 1026, Field::Mark},
        {"M3", 1027, Field::Mark},
    });
    return f;
}

// The handlers below share one pattern: Read takes the controls into the fields, the fields and
// the locks are changed, and Show puts the fields back on the screen. A change made without Read
// before it would work on old values, and one without Show would not be seen.
class CKorvellineView : public guarantees::CChangeAmendForm {
public:
    // Passes the tables to the base form, which does the common work. FiveYearsAfter is the rule
    // for the validity: as hint 1125 tells the user, it is the end of the period plus five years,
    // so a period ending on 12.01.2013 gives 12.01.2018.
    explicit CKorvellineView(guarantees::CAmendDialog* dialog)
        : CChangeAmendForm(dialog, kChanges, kTail, OwnFields(),
                           {{"PrincipalName", 1001}, {"PrincipalUNP", 1006},   {"PrincipalAddress", 1004},
                            {"PrincipalTel", 1005},  {"BenefName", 1008},      {"BenefAddress", 1009},
                            {"BankBenefName", 1011}, {"BankBenefSwift", 1012}, {"NumGuaranty", 1013},
                            {"AmountStr", 1032}},
                           guarantees::FiveYearsAfter) {}

protected:
    const std::vector<std::pair<int, const char*>>& Hints() const override;
    std::vector<int> MultiLineFields() const override { return {1047, 1049, 1079}; }
    // The two lone "не требуется" buttons, for the obligations and for the conditions. They
    // exclude check boxes rather than other radio buttons, so the handlers here have to switch
    // them off.
    std::vector<int> KeptRadios() const override { return {1015, 1050}; }

    // Values for a new form. The country list is disabled in the template, so the user cannot
    // choose there, and 112, Belarus, has to come from here.
    void Defaults() override {
        V("BenefCountry").code = 112;
        V("CurrCode").code = GetGlobalData()->NatCurrency;
        V("Curr").flag = 1;
        V("ModeTransfer").flag = 3;
        V("CommisPrncpl6").flag = 1;
    }

    // Applies to mode 2, the copy, alone: a query opened in another mode keeps the currency it was
    // made in. The code moves from 974 to 933 when IsDenomination returns 1.
    void LoadOwn(ParamReader&) override {
        // A copy of an old-rouble guarantee is made in the new roubles.
        if (m_dialog->Mode() == 2 && V("CurrCode").code == 974 && IsDenomination(MainConnection) == 1)
            V("CurrCode").code = 933;
    }

    // Stores what the print form needs besides the fields themselves. CheckBody puts CurrISO and
    // AmountCifrStr again, worked out from the parameters, so the two places must use the same
    // format.
    void SaveOwn(ParamWriter& w) override {
        w.Text("CurrISO", ShownIso(1030));
        w.Text("AmountCifrStr", guarantees::AmountPrintText(V("AmountCifr").money, V("CurrCode").code));
        WriteChanges(w, "K");
        WriteMarks(w, "E", 6, V("ModeTransfer").flag);
        WriteCopyDraft(w);
    }

    // Runs the handlers once by hand, so that locks and derived texts fit the loaded values before
    // the user touches anything. With neither F1 nor F2 set, the obligation handlers end with "не
    // требуется" chosen; with F1 set, OnObligations(true) puts F3 to -1 and the call for the new
    // side leaves it there.
    void InitOwn() override {
        SetBold({1000, 1051, 1052});
        OnAmountCifr();
        OnObligationsNone();
        OnObligations(true);
        OnObligations(false);
        OnAmount();
        OnPeriod();
        OnConditionNone();
        OnCondition(true);
        OnCondition(false);
        OnIsDraft();
    }

    // OnChange goes first and takes the events of the change sections; what it does not claim is
    // sorted here. True means that the event is dealt with.
    bool OnField(int id, int code) override {
        if (OnChange(id, code)) return true;
        if (code == BN_CLICKED) {
            switch (id) {
            case 1000: OnIsDraft(); return true;
            case 1015: OnObligationsNone(); return true;
            case 1002:
            // Both boxes share one handler: 1002 passes true for the earlier obligations, 1014
            // false for the new ones.
            case 1014: OnObligations(id == 1002); return true;
            case 1050: OnConditionNone(); return true;
            case 1046:
            case 1048: OnCondition(id == 1046); return true;
            case 1059:
            case 1077: OnCommisOther(id == 1059); return true;
            default:
                // The six delivery buttons have consecutive ids, so a button added outside 1061 to
                // 1066 would not be noticed here.
                if (id >= 1061 && id <= 1066) {
                    OnModeTransfer();
                    return true;
                }
            }
        }
        // The words follow the currency as soon as it is selected, but the amount when its field
        // is left, so they are not rebuilt at every keystroke. The result stays false, so the
        // event is not reported as handled.
        if ((code == CBN_SELCHANGE && id == 1030) || (code == EN_KILLFOCUS && id == 1031)) OnAmountCifr();
        return false;
    }

private:
    void OnAmountCifr() { OnAmountWords("AmountCifr", "CurrCode", "AmountStr"); }
    // "не требуется" clears both obligations with their kinds.
    void OnObligationsNone() {
        Read();
        // For this lone button 0 means chosen and -1 not chosen. If it is not chosen there is
        // nothing to clear, which makes the call from InitOwn harmless for a query with
        // obligations.
        if (V("F3").flag != 0) return;
        for (const char* name : {"F1", "L1", "L2", "L3", "F2", "M1", "M2", "M3"})
            V(name).flag = 0;
        // 1017 and 1018 are the labels "и (или)" between the kinds; they are greyed together with
        // their boxes.
        Enable({1022, 1023, 1024, 1017, 1025, 1026, 1027, 1018}, false);
        Show();
    }
    // One body for both sides: old picks F1 with its L marks, otherwise F2 with its M marks. A
    // ticked side opens its kinds and takes the choice away from "не требуется"; an unticked one
    // locks its kinds and clears them.
    void OnObligations(bool old) {
        Read();
        // Four controls but three names: the last id in each list is a label with no value behind
        // it. Hence the loop to 4 for the locks and the loop to 3 for the marks.
        static const int kOldKinds[] = {1022, 1023, 1024, 1017}, kNewKinds[] = {1025, 1026, 1027, 1018};
        static const char* const kOldNames[] = {"L1", "L2", "L3"};
        static const char* const kNewNames[] = {"M1", "M2", "M3"};
        const int* kinds = old ? kOldKinds : kNewKinds;
        const char* const* names = old ? kOldNames : kNewNames;
        const bool on = V(old ? "F1" : "F2").flag != 0;
        for (int k = 0; k < 4; ++k)
            Enable(kinds[k], on);
        if (on) {
            V("F3").flag = -1;
        } else {
            for (int k = 0; k < 3; ++k)
                V(names[k]).flag = 0;
            // "не требуется" comes back when the other side is off too. If 1002 is unticked while
            // 1014 is still ticked, F3 stays at -1; unticking 1014 as well sets it to 0.
            if (!V(old ? "F2" : "F1").flag) V("F3").flag = 0;
        }
        Show();
    }
};

const std::vector<std::pair<int, const char*>>& CKorvellineView::Hints() const {
    // Static, because a reference to the list is returned and must stay valid after the call. The
    // numbers are the ids of the hint buttons: 1003, 1007, 1010 and 1127 are placed directly in
    // FormTemplate, so a button given another id there needs the same change here.
    static const std::vector<std::pair<int, const char*>> hints = {
        {1003, "В данном поле указывается наименование Инструктирующей стороны (Принципала), а также его адрес "
               "(включая страну, почтовый индекс, город, улицу, номер дома, офиса), которые должны быть полными и "
               "верными."},
        {1007, "В данном поле указывается наименование Бенефициара, а также его адрес (включая страну, почтовый "
               "индекс, город, улицу, номер дома, офиса, а также при необходимости, номер телефона, факса и другие "
               "контактные данные), которые должны быть полными и верными, для того чтобы банк, авизующий "
               "изменение в гарантию, мог связаться с Бенефициаром."},
        {1010, "В поле указываются номер счета в Национальном банке,\nкод банка и наименование получателя "
               "средств.\n\nПример правильного заполнения поля:\nсчет №XXXXXXXXXXXXXXXXXX в Национальном банке\n"
               "Республики Беларусь, код 042,\nполучатель - Министерство финансов Республики Беларусь.\n\nПоле "
               "заполняется на русском языке.\nSWIFT код указывать не обязательно."},
        {1124, "Валюта, в которой выдается банковская гарантия, указывается в соответствии с кодами валют ИСО (ISO "
               "Currency Code), например, USD - американские доллары, EUR - евро, RUB - российские рубли и т.д."},
        {1125, "Поле рассчитывается автоматически. Срок действия гарантии определяется как конечная дата периода "
               "возникновения обязанностей Инструктирующей стороны (Принципала) + 5 лет."},
        {1127, "Сумма гарантии определяется в зависимости от обязательств, обеспечиваемых банковской гарантией.\n"
               "Минимальная сумма гарантии в EUR эквиваленте:\n - в качестве таможенного перевозчика - "
               "EUR200.000,00;\n - в качестве таможенного представителя - EUR1.000.000,00;\n - при наличии статуса "
               "уполномоченного экономического оператора - EUR150.000,00 или EUR1.000.000,00.\nЕсли выбрано "
               "несколько видов обязательств, сумма гарантии определяется как наибольшая из сумм по выбранным "
               "видам."},
        {1126, "Начало нового периода должно начинаться с первоначальной даты, указанной в гарантии. Например, если "
               "в гарантии указан период возникновения обязанностей 12.01.2012г. - 12.01.2013г., новый период "
               "должен быть указан в изменении как 12.01.2012г. - ДД.ММ.ГГГГ (новая дата)."},
        {1141, "По возможности, способ передачи изменения в гарантию Бенефициару должен быть таким же, как и способ "
               "передачи самой гарантии.\nОбращаем внимание на то, что ввиду особенности расчета суммы банковской "
               "гарантии, при изменении суммы гарантии соответствующее изменение должно быть передано Бенефициару "
               "в день его выдачи."},
    };
    return hints;
}

// ---- the check ----

long CheckBody(CheckRun& run) {
    // Works in three steps: the parameters are sorted into local values, the rules are tried in
    // turn until one refuses, and the print values are put into the query. A refusal returns
    // before the third step.
    auto& q = run.Query();
    CString isDraft, text[64];
    // These are indexes into text, and TextCount, here 18, must not exceed its 64 places.
    // textNames repeats the list in the same order: swapping two entries in one of them would make
    // a rule test one value and name another in its message.
    enum {
        PrincipalName, PrincipalUNP, PrincipalAddress, PrincipalTel, BenefName, BenefAddress, BenefUNP,
        BankBenefName, NumGuaranty, F1, F2, F3, L1, L2, L3, M1, M2, M3, TextCount
    };
    static const char* const textNames[TextCount] = {
        "PrincipalName", "PrincipalUNP", "PrincipalAddress", "PrincipalTel", "BenefName", "BenefAddress",
        "BenefUNP", "BankBenefName", "NumGuaranty", "F1", "F2", "F3", "L1", "L2", "L3", "M1", "M2", "M3"};
    guarantees::TailValues tail;
    guarantees::ChangeValues changes;
    // Zero stands for "not given": a parameter that is missing, empty or not a number leaves or
    // gives 0, and the rules below refuse a code under 1.
    long benefCountry = 0, currCode = 0;
    Date dateGuaranty{0L};
    Money amountCifr;
    using orn::appframe::ReadDate;
    // By reference, because Version is rewritten in the query itself. This happens while reading,
    // so it is done even if a rule refuses later.
    for (sInputParam& p : q.InputParams) {
        // Takes the parameters known to the shared sections and the names in textNames; what it
        // has taken must not reach the comparisons below.
        if (guarantees::TakeAmendParam(p, tail, changes, kChanges, textNames, text, TextCount)) continue;
        const CString n = p.Name;
        if (n == "IsDraft") isDraft = p.Value;
        else if (n == "BenefCountry") benefCountry = std::atol(p.Value);
        else if (n == "CurrCode") currCode = std::atol(p.Value);
        else if (n == "DateGuaranty") dateGuaranty = ReadDate(p.Value);
        else if (n == "AmountCifr") amountCifr = guarantees::ReadAmount(p.Value);
        else if (n == "Version") p.Value = "2";
    }
    using guarantees::NotAboveZero;
    using orn::appframe::IsZeroDate;
    auto refuse = [&](const char* name, int control) { return guarantees::RefuseParam(run, name, control); };
    // True when the marks listed are all blank. An unset mark may be stored as blanks, so "   "
    // has to count as empty. TrimLeft works on a copy and leaves text as it was read.
    auto none = [&](std::initializer_list<int> ids) {
        for (int i : ids)
            if (!CString(text[i]).TrimLeft().IsEmpty()) return false;
        return true;
    };
    const bool draft = isDraft == "1";
    // A draft skips the whole block, the shared sections included, and goes straight to the print
    // values.
    if (!draft) {
        const struct {
            int field;
            int control;
        } required[] = {{PrincipalName, 1001}, {PrincipalUNP, 1006}, {PrincipalAddress, 1004},
                        {PrincipalTel, 1005},  {BenefName, 1008},    {BenefAddress, 1009}};
        // The order of the table is the order of refusal, so with several fields empty the user is
        // sent to the topmost. A UNP of "0" counts as missing.
        for (const auto& r : required)
            if (text[r.field].IsEmpty() || (r.field == PrincipalUNP && text[r.field] == "0"))
                return refuse(textNames[r.field], r.control);
        if (benefCountry < 1) return refuse("BenefCountry", 1085);
        // The beneficiary's UNP is required for country 112, Belarus, and may be empty for others.
        if (benefCountry == 112 && text[BenefUNP].IsEmpty()) return refuse("BenefUNP", 1086);
        // The bank's name is required but its SWIFT code is not, in line with hint 1010, which
        // tells the user that the code is optional.
        if (text[BankBenefName].IsEmpty()) return refuse("BankBenefName", 1011);
        if (text[NumGuaranty].IsEmpty()) return refuse("NumGuaranty", 1013);
        if (IsZeroDate(dateGuaranty)) return refuse("DateGuaranty", 1016);
        if (currCode < 1) return refuse("CurrCode", 1030);
        if (NotAboveZero(amountCifr)) return refuse("AmountCifr", 1031);
        if (text[F1].IsEmpty() && text[F2].IsEmpty() && text[F3].IsEmpty())
            return run.RefuseText("Не выбран ни один вариант изменения обязательств Инструктирующей стороны "
                                  "(Принципала), обеспеченных гарантией из:\n - прежние (F1)\n - новые (F2)\n - не "
                                  "требуется (F3)",
                                  1002);
        // A ticked obligation needs at least one of its kinds. The focus goes to 1022, the first
        // kind, because the obligation itself is already chosen.
        if (text[F1] == "X" && none({L1, L2, L3}))
            return run.RefuseText("Не выбран ни один вариант прежних изменений обязательств Инструктирующей "
                                  "стороны (Принципала), обеспеченных гарантией из:\n - в качестве таможенного "
                                  "перевозчика (L1)\n - в качестве таможенного представителя (L2)\n - при наличии "
                                  "статуса уполномоченного экономического оператора (L3)",
                                  1022);
        if (text[F2] == "X" && none({M1, M2, M3}))
            return run.RefuseText("Не выбран ни один вариант новых изменений обязательств Инструктирующей "
                                  "стороны (Принципала), обеспеченных гарантией из:\n - в качестве таможенного "
                                  "перевозчика (M1)\n - в качестве таможенного представителя (M2)\n - при наличии "
                                  "статуса уполномоченного экономического оператора (M3)",
                                  1025);
        // Zero means that the section passed; another value is the refusal and is handed on as it
        // is. The changes come before the tail, as they do on the form.
        if (const long refused = changes.Check(run, kChanges)) return refused;
        if (const long refused = tail.Check(run, kTail)) return refused;
    }
    guarantees::WriteDraftValues(run, draft);
    // A draft gets here too, possibly with currency 0 and no amount, so the helpers called from
    // here on have to accept empty values.
    run.Put("CurrISO", guarantees::CurrencyIso(currCode));
    run.Put("AmountCifrStr", guarantees::AmountPrintText(amountCifr, currCode));
    run.Put("AmountStr", guarantees::AmountWords(amountCifr, currCode));
    run.Put("BenefAddressWCountry", guarantees::AddressWithCountry(text[BenefAddress], benefCountry));
    return orn::appframe::kPassed;
}

// ---- the form's template ----

orn::res::DialogTemplate FormTemplate() {
    using namespace guarantees::layout;
    orn::res::DialogTemplate t{130, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 505, 1010};
    // Two columns of width 243: the left one runs from 7 to 250, the right one from 255 to 498.
    // Sections across both columns are 490 wide and end at 497, within the template's 505.
    const short L = 7, R = 255, W = 243;
    std::vector<DialogItem>& i = t.items;
    Heading(i);
    // Most positions are fixed offsets, so a row added to a section means moving the sections
    // below it by hand. List 1085 is disabled because the country comes from Defaults.
    i.insert(i.end(), {
        Frame("Инструктирующая сторона (Принципал)", R, 40, W, 82),
        Hint(1003, R + W - 20, 38),
        Label("Наименование:", R + 6, 54, 60), Edit(1001, R + 70, 52, W - 76),
        Label("УНП:", R + 6, 70, 60), Edit(1006, R + 70, 68, 80, ES_NUMBER),
        Label("Адрес:", R + 6, 86, 60), Edit(1004, R + 70, 84, W - 76),
        Label("Телефон:", R + 6, 102, 60), Edit(1005, R + 70, 100, 120),
        Frame("Бенефециар", L, 126, W, 82),
        Hint(1007, L + W - 20, 124),
        Label("Наименование:", L + 6, 140, 60), Edit(1008, L + 70, 138, W - 76),
        Label("Адрес:", L + 6, 156, 60), Edit(1009, L + 70, 154, W - 76),
        Label("Страна:", L + 6, 172, 60), Disabled(List(1085, L + 70, 170, W - 76)),
        Label("УНП:", L + 6, 188, 60), Edit(1086, L + 70, 186, 80),
        Frame("Банк Бенефециара", R, 126, W, 82),
        Hint(1010, R + W - 20, 124),
        Label("Наименование, страна и город местонахождения:", R + 6, 140, 200), Edit(1011, R + 6, 152, W - 12),
        Label("SWIFT код:", R + 6, 172, 60), Edit(1012, R + 70, 170, 100, ES_UPPERCASE),
    });
    GuarantyNumber(i, L, 212);
    GuarantyAmount(i, R, 212);
    i.insert(i.end(), {
        Frame("Изменение обязательств Инструктирующей стороны (Принципала), обеспеченных гарантией", L, 296, 490,
              140),
        Check(1002, "прежние - обязанности по уплате таможенных  пошлин, налогов при осуществлении деятельности в "
                    "сфере таможенного дела",
              L + 6, 308, 478, 18),
        Check(1022, "в качестве таможенного перевозчика", L + 20, 328, 150),
        Check(1023, "в качестве таможенного представителя", L + 176, 328, 150),
        Label("и (или)", L + 330, 329, 30, 8, 1017),
        Check(1024, "при наличии статуса уполномоченного экономического оператора", L + 20, 340, 300),
        Check(1014, "новые - обязанности по уплате таможенных  пошлин, налогов при осуществлении деятельности в "
                    "сфере таможенного дела",
              L + 6, 356, 478, 18),
        Check(1025, "в качестве таможенного перевозчика", L + 20, 376, 150),
        Check(1026, "в качестве таможенного представителя", L + 176, 376, 150),
        Label("и (или)", L + 330, 377, 30, 8, 1018),
        Check(1027, "при наличии статуса уполномоченного экономического оператора", L + 20, 388, 300),
        Radio(1015, "не требуется", L + 6, 404, 100, true),
    });
    ExpiryChange(i, L, 440, 1028, 1029);
    // The controls for changing the currency are shown but disabled: the amendment keeps the
    // guarantee's currency, and the amounts above them are in EUR.
    i.insert(i.end(), {
        Frame("Изменение суммы гарантии (в EUR эквиваленте)", R, 440, W, 60),
        Hint(1127, R + W - 20, 438),
        Radio(1033, "прежняя - EUR", R + 6, 454, 64, true), Radio(1034, "не требуется", R + 6, 484, 80, false),
        Edit(1035, R + 72, 453, 60, ES_RIGHT), Label(", новая - EUR", R + 72, 469, 46),
        Edit(1036, R + 120, 467, 60, ES_RIGHT),
        Frame("Изменение валюты гарантии", L, 504, 490, 40),
        Disabled(Radio(1037, "прежняя -", L + 6, 516, 50, true)),
        Disabled(Radio(1038, "не требуется", L + 6, 530, 80, false)),
        Disabled(List(1039, L + 60, 514, 90)), Label(", новая -", L + 156, 516, 36),
        Disabled(List(1040, L + 196, 514, 90)),
    });
    PeriodChange(i, "Изменение периода возникновения обязанностей Инструктирующей стороны (Принципала)", 548, 54, 1019,
                 1041, 36, {1042, 1043, 1044, 1045});
    // From here the sections are stacked: each call returns where it ended and the next starts 4
    // units lower, so a taller section pushes the rest down by itself. The total must still fit
    // the height of 1010 set above.
    short y = Conditions(i, 606, 1046, 1047, 1048, 1049, 1050);
    y = Delivery(i, short(y + 4), 1061, 1067, 1068, 1069, 1070, 1141, true);
    y = Commissions(i, short(y + 4), 1053, 1060, 1071, 1078, 1051, 1052, true);
    Comments(i, short(y + 4), 1079);
    return t;
}

} // namespace

// Binds query type 169 to the view, the check and the template. The three meet in the control ids:
// a refusal from CheckBody names a control that the template must contain and the view must know.
ORN_AMEND_MODULE(169, "CHelvaronDlg", "DialogParameters\\KorvellineView", CKorvellineView, CheckBody, FormTemplate)

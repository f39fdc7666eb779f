// Varnock: the trustor's application to transfer money into a fund of bank
// trust management (query type 126): the client's data, the person acting
// for it, the amount and the account the money comes from; the check spells
// the amount, writes the currency's letters and the bank's code, and holds
// the e-mail address to its rules.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "appdialog.h"
#include "appres.h"
#include "controls/mirandel/teledit.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "docnumber.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "textfuncs.h"
#include "trustfund.h"
#include "plugins/requests/common/appfactory.h"
#include "plugins/requests/common/textfields.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Joins a dialog for one query type with a check that works on the query alone. The dialog moves
// values between its controls, its members and the query's parameters, and passes the filled query
// to the same static check that the module's entry points use. The check reads all parameters at
// once, applies its rules in a fixed order, and writes the derived values only when every rule has
// passed. The form is laid out in code at the end, and its control numbers tie together the
// layout, the data exchange and the refusals.
HINSTANCE Resources();
// The constructor, the check and the entry macro at the end all take this same record.
const PluginInfo kPlugin = {126, "CVarnockDlg", Resources};

// Knows lower case only, so the text has to go through Lower first. The plain range test also
// stays well defined for Cyrillic bytes, which are negative where char is signed.
bool Latin(char c) {
    return c >= 'a' && c <= 'z';
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
// This is the rule for characters inside a part of the address; the first and last ones are held
// to stricter tests in EmailFault.
bool Allowed(char c) {
    return Latin(c) || Digit(c) || c == '.' || c == '_' || c == '-';
}

// Changes A to Z only and leaves other bytes as they are, whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The e-mail address against the six rules: empty when it passes, else the
// first broken rule's text.
CString EmailFault(const CString& address) {
    const std::string text = address.GetString();
    const size_t at = text.find('@');
    if (at == std::string::npos) return "В строке E-mail не найден символ '@'";
    // The lowering serves the comparison only; the caller's address keeps its capitals.
    const std::string name = Lower(text.substr(0, at)), domain = Lower(text.substr(at + 1));
    // This test has to precede the next one, because front and back are undefined on an empty
    // string. An address such as @demo.by stops here.
    if (name.size() < 4) return "Длина имени E-mail должна составлять не менее четырех символов.";
    if (!(Latin(name.front()) || Digit(name.front())) || !(Latin(name.back()) || Digit(name.back())))
        return "Первый и последний символы в наименовании E-mail должны быть либо цифрой, либо символом "
               "латинского алфавита.";
    for (char c : name)
        if (!Allowed(c)) return "Наименование E-mail должно состоять из: [a-zA-Z], [0-9], [.], [_], [-].";
    // Finding a dot also proves that the domain is not empty, which the next line needs. The
    // address info@ stops here.
    if (domain.find('.') == std::string::npos) return "Доменная часть E-mail должна содержать символ '.'.";
    // The two ends differ: a domain may begin with a digit, but must end in a letter. 1demo.by
    // passes and demo.b1 does not.
    if (!(Latin(domain.front()) || Digit(domain.front())) || !Latin(domain.back()))
        return "Первый символ в доменной части E-mail должен быть либо цифрой, либо символом латинского "
               "алфавита.\nПоследний только символом латинского алфавита.";
    for (char c : domain)
        if (!Allowed(c)) return "Доменная часть E-mail должна состоять из: [a-zA-Z], [0-9], [.], [_], [-].";
    return CString();
}

// Holds the form's values between the controls and the query. Location, address and UNP are only
// shown: WriteParams does not store them.
class CVarnockDlg : public CAppDialog {
public:
    // 132 is the number of the dialog template built in g_resources, and the two must agree.
    CVarnockDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    // Static, so that a query can be checked without a dialog being open.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                   int entry);

protected:
    // Runs in both directions, to the controls and back. The DDX_Control calls come before the
    // value exchange, so that the money, phone, date and account edits are already attached to
    // their windows when values pass through them.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        m_texts.BindEdits(pDX);
        DDX_Control(pDX, 1071, m_amountEdit);
        DDX_Control(pDX, 1051, m_phones[0]);
        DDX_Control(pDX, 1052, m_phones[1]);
        DDX_Control(pDX, 1041, m_actDateEdit);
        DDX_Control(pDX, 1047, m_accountEdit);
        m_texts.ExchangeTexts(pDX);
        DDX_Money(pDX, 1071, m_amount);
        DDX_Tel(pDX, 1051, m_workTel);
        DDX_Tel(pDX, 1052, m_mobTel);
        DDX_Text(pDX, 1049, m_location);
        DDX_Text(pDX, 1050, m_address);
        DDX_Text(pDX, 1039, m_unp);
        DDX_Date(pDX, 1041, m_actDate);
        DDX_Iban(pDX, 1047, m_accountTo);
    }
    // A new number is proposed in modes 0 and 2 only. In mode 1 the number comes from the stored
    // parameters, in ReadParams.
    void InitShownValues() override {
        m_location = trust::Location();
        m_address = GetPassport()->Adress;
        m_unp = GetPassport()->UNN;
        Text("Rezident") = trust::Residence();
        if (m_mode == 0 || m_mode == 2) Text("Num") = NextDocNumber(MainConnection, 126).c_str();
    }
    void ReadParams(ParamReader& r) override {
        // In the other modes the stored number is skipped, since it would replace the next number
        // proposed by InitShownValues.
        if (m_mode == 1) r.Text("Num", Text("Num"));
        r.Amount("Amount", m_amount);
        r.Text("Rezident", Text("Rezident"));
        r.Text("WorkTel", m_workTel);
        r.Text("MobTel", m_mobTel);
        // Each name serves both as the parameter's name and as the key in m_texts, so it must be
        // spelled the same in both places.
        for (const char* name : {"EMail", "Face1", "Action", "ActNum"})
            r.Text(name, Text(name));
        r.DateOf("ActDate", m_actDate);
        r.Text("BankName", Text("BankName"));
        r.Text("BankCode", Text("BankCode"));
        r.Iban("AccTo", m_accountTo);
    }
    // The names must match those in ReadParams and in the check. Unlike reading, writing stores
    // the number in every mode.
    void WriteParams(ParamWriter& w) override {
        w.Text("Num", Text("Num"));
        w.Amount("Amount", m_amount);
        w.Text("Rezident", Text("Rezident"));
        w.Text("WorkTel", m_workTel);
        w.Text("MobTel", m_mobTel);
        for (const char* name : {"EMail", "Face1", "Action", "ActNum"})
            w.Text(name, Text(name));
        w.DateOf("ActDate", m_actDate);
        w.Text("BankName", Text("BankName"));
        w.Text("BankCode", Text("BankCode"));
        w.Iban("AccTo", m_accountTo);
    }
    ParamWriter::Variant WriteVariant() const override { return ParamWriter::Variant::CollectedTexts; }
    std::vector<std::pair<const char*, int>> TextFields() const override { return m_texts.Fields(); }
    // Entry 0 leaves out the rule on the old currency, which the check applies for entry 1 only.
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    void AfterInit() override {
        // The template's label names BYR, so it is replaced once the denomination is in force.
        if (IsDenomination(MainConnection) == 1)
            if (CWnd* label = GetDlgItem(1072)) label->SetWindowText("Сумма в BYN:");
    }

private:
    // The name has to be one of those listed in kTextFields.
    CString& Text(const char* name) { return m_texts[name]; }

    // Ties a parameter's name to its control. The set below is declared for eight fields, so a new
    // row here means a new size there.
    static constexpr TextField kTextFields[] = {{"Num", 1023},      {"Rezident", 1038}, {"EMail", 1053},
                                                {"Face1", 1030},    {"Action", 1031},   {"ActNum", 1040},
                                                {"BankName", 1045}, {"BankCode", 1046}};
    TextFieldSet<8> m_texts{kTextFields};
    CString m_location, m_address, m_unp, m_workTel, m_mobTel;
    Money m_amount;
    Date m_actDate{0L};
    IBAN m_accountTo;
    MoneyEdit m_amountEdit;
    TelEdit m_phones[2];
    DateEdit m_actDateEdit;
    IbanEdit m_accountEdit;
};

// No field of this form fills these parameters. The check empties them, so a query that arrives
// with an old RecName leaves with an empty one.
const char* const kEmptied[] = {"CertType",  "CertTypePr", "RecName",     "RecLocation", "RecAddress",
                                "RecEMail",  "RecUNP",     "RecBankName", "RecBankCode", "RecAcc",
                                "RecMobTel", "RecWorkTel", "RecRezident", "_Table"};

// Returns kPassed, or the result of the first refusal. Inside, the order matters: read everything,
// apply the rules, then write the derived values, so a refused query gets no new sum in words or
// currency letters.
long CVarnockDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int entry) {
    return RunCheck(kPlugin, query, parent, control, page, [entry](CheckRun& run) {
        const bool denominated = IsDenomination(MainConnection) == 1;
        Date date, actDate;
        CString number, email, face, action, actNum, bankName, bankCode;
        Money amount;
        IBAN account;
        // These point at the query's own parameters, so what is assigned through them later
        // changes the query. They start as null and are tested before each use.
        sInputParam *val = nullptr, *spell = nullptr, *mfo1 = nullptr, *version = nullptr;
        // The As entries fill local variables for the rules, while Kept and Emptied are for
        // parameters the check itself writes.
        std::vector<ParamRead> reads = {
            AsDate("003", date),        AsDate("ActDate", actDate),   AsText("Num", number),
            AsText("EMail", email),     AsText("Face1", face),        AsText("Action", action),
            AsText("ActNum", actNum),   AsText("BankName", bankName), AsText("BankCode", bankCode),
            AsMoney("Amount", amount),  AsIban("AccTo", account),     Kept("VAL", val),
            Kept("AmountSpell", spell), Kept("Version", version),     Emptied("MFO1", &mfo1)};
        for (const char* emptied : kEmptied)
            reads.push_back(Emptied(emptied));
        run.Read(reads);
        const CString num = number;
        // Each refusal names the parameter, the control to go to and the document's number for the
        // message. The first broken rule decides, so the order here is the order in which a user
        // meets the messages.
        if (IsZeroDate(date)) return run.Refuse("003", 1014, num);
        if (number.IsEmpty()) return run.Refuse("Num", 1023, num);
        // Refuses zero and negative amounts alike.
        if (CompareWithZero(amount.ToDouble()) <= 0) return run.Refuse("Amount", 1071, num);
        if (face.IsEmpty()) return run.Refuse("Face1", 1030, num);
        if (action.IsEmpty()) return run.Refuse("Action", 1031, num);
        if (bankName.IsEmpty()) return run.Refuse("BankName", 1045, num);
        if (bankCode.IsEmpty()) return run.Refuse("BankCode", 1046, num);
        if (account.IsEmpty()) return run.Refuse("AccTo", 1047, num);
        // A query stored before the denomination still names the old currency.
        if (entry == 1 && denominated && val && val->Value == "BYR") return run.Refuse("VAL", -1, num);
        // An empty address passes. A faulty one is refused with the text of its own rule instead
        // of a parameter's name.
        if (!email.IsEmpty()) {
            const CString fault = EmailFault(email);
            if (!fault.IsEmpty()) return run.RefuseText(fault, 1053);
        }
        const long currency = GetGlobalData()->NatCurrency;
        if (spell) {
            // Zeroed first, so that the buffer is a valid empty string even if nothing is written
            // to it.
            char words[kSumInWordsSize] = {};
            SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, 1, "");
            spell->Value = words;
        }
        if (val) {
            sChoiceAnalytic letters;
            letters.AnalyticType = 4;
            letters.AnalyticCode = currency;
            bool found = false;
            // The letters are taken only if the query succeeded and a row was found; otherwise the
            // value is emptied, so no earlier currency stays behind. The flag is read after Select
            // has run, because the left side of the condition is evaluated first.
            val->Value = letters.Select(0, MainConnection, &found) == 1 && found ? letters.Measure : "";
        }
        if (mfo1) mfo1->Value = trust::BankCode();
        if (version) version->Value = "2";
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// For the client's name, location, address and UNP, which the user sees but cannot type over.
DialogItem ReadOnly(UINT id, short x, short y, short cx) {
    return Edit(id, x, y, cx, ES_READONLY);
}

// Built once, by calling the lambda while the module's static objects are initialised.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Dialog"};
    // The common and addressee parts are switched off, and the items below bring their own date
    // and number fields.
    parts.common = false;
    parts.addressee = false;
    parts.before = {
        Group("Общие", 7, 4, kWidth - 14, 52),
        Label("Дата:", 14, 18, 100),
        Edit(1014, 120, 16, 60),
        Label("Номер:", 14, 32, 100),
        Edit(1023, 120, 30, 80),
        Label("Сумма в BYR:", 14, 46, 100, 8, 1072),
        Edit(1071, 120, 44, 90, ES_RIGHT),
        Group("Вверитель", 7, 60, kWidth - 14, 210),
        Label("Наименование:", 14, 74, 100),
        ReadOnly(1016, 120, 72, 190),
        Label("Местонахождение:", 14, 88, 100),
        ReadOnly(1049, 120, 86, 190),
        Label("Юридический адрес:", 14, 102, 100),
        ReadOnly(1050, 120, 100, 190),
        Label("Телефон рабочий:", 14, 116, 100),
        Edit(1051, 120, 114, 90),
        Label("Телефон мобильный:", 14, 130, 100),
        Edit(1052, 120, 128, 90),
        Label("e-mail:", 14, 144, 100),
        Edit(1053, 120, 142, 190),
        Label("Резидентство:", 14, 158, 100),
        Edit(1038, 120, 156, 190),
        Label("УНП:", 14, 172, 100),
        ReadOnly(1039, 120, 170, 80),
        Label("Уполномоченное лицо: (Должность, Ф.И.О. (для физ. лиц) / полное наименование и "
              "местонахождение (для юр. лиц))",
              14, 186, 290, 16),
        Edit(1030, 14, 204, 296),
        Label("Действует на основании:", 14, 222, 100),
        Edit(1031, 120, 220, 190),
        Label("№:", 14, 238, 20),
        Edit(1040, 40, 236, 80),
        Label("Дата:", 140, 238, 30),
        Edit(1041, 175, 236, 60),
        Group("Реквизиты банковского счета вверителя", 7, 274, kWidth - 14, 52),
        Label("Наименование банка:", 14, 288, 100),
        Edit(1045, 120, 286, 190),
        Label("Код банка:", 14, 302, 100),
        Edit(1046, 120, 300, 80),
        Label("Номер текущего счета:", 14, 316, 100),
        Edit(1047, 120, 314, 190),
    };
    // The last group starts at 274 and is 52 high, so it ends at 326; 330 leaves a margin of 4
    // below it.
    parts.beforeHeight = 330;
    orn::res::DialogTemplate t = FormTemplate(parts);
    // Relies on the template's last item being the button that is to carry this text. An item
    // added after it would be renamed instead.
    t.items.back().text = "Отмена";
    orn::res::Table table;
    table.dialogs = {t};
    return table;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CVarnockDlg>, CheckRoutineOf<CVarnockDlg>, true)

// Yarrowel: the notice of a currency operation connected with the movement
// of capital (query type 51): the operation, its non-resident counterparty
// and, for the one bank edition that asks for them, the notice's number and
// account.
#include <cstring>
#include <memory>

#include "appdialog.h"
#include "appres.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "docnumber.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugrows.h"
#include "textfuncs.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Declared ahead because kPlugin stores this function's address before a definition has been seen.
HINSTANCE Resources();
// The constructor, RunCheck and the entry macro take the query type and class name from here.
// InitShownValues asks for the next document number with its own literal 51, so the two must
// change together.
const PluginInfo kPlugin = {51, "CYarrowelDlg", Resources};

// The bank edition whose notices carry a number and an account.
constexpr int kNumberedEdition = 7;
constexpr DWORD kHelpTopic = 35051;

// Looks the edition up by the firm name in the passport on each call. The dialog keeps the result
// in m_bankNumber, while the check calls this again because it has no dialog object to read it
// from.
int BankNumber() {
    return GetBankNoByName(GetPassport()->NameFirma);
}

// The client's accounts, loaded once by the constructor. rc keeps the loader's result, and both
// OnInitDialog and the check take 1 as success.
struct Accounts {
    std::vector<std::unique_ptr<sAccountItem>> items;
    long rc = 0;
    Accounts() {
        std::vector<sAccountItem*> all;
        rc = LoadAccountsList(all);
        // The loader hands out raw pointers. From here the unique_ptrs own them, so the items are
        // freed with this object and must not be deleted elsewhere.
        for (sAccountItem* item : all)
            items.emplace_back(item);
    }
    // Linear search giving the first equal IBAN, or null. The pointer belongs to items and is
    // valid only while this object lives.
    const sAccountItem* Find(const IBAN& account) const {
        for (const auto& item : items)
            if (item->Iban == account) return item.get();
        return nullptr;
    }
};

// Ties a query parameter to its edit control. A new row in kTexts joins the data exchange,
// TextFields and the check's reading by itself, but ReadParams, WriteAfterDate and the refusals
// name their texts one by one and need a line of their own.
struct TextField {
    const char* name;
    int id;
};
// The texts of the form, in the order they are read and written.
constexpr TextField kTexts[] = {{"Ispol", 1005},       {"Tel", 1000},      {"TypePlt", 1009},
                                {"NumPassport", 1053}, {"FactName", 1056}, {"CityContr", 1010},
                                {"FactBank", 1063},    {"DopInfo", 1001}};
// Sizes m_texts, m_edits and the check's local array, so one index means the same field in all
// three. The check also uses fixed indexes, so reordering kTexts would make it test one field and
// report another.
constexpr int kTextCount = static_cast<int>(std::size(kTexts));

// The entry form of the notice. Between reading, data exchange and writing the values live in its
// members; the account is held as an index into m_accounts, not as an IBAN.
class CYarrowelDlg : public CAppDialog {
public:
    // Constructing the dialog already loads the account list through m_accounts, even in editions
    // where the list is hidden.
    CYarrowelDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 1000, mode, params, account, id, status, parent), m_country(18),
          m_bankNumber(BankNumber()) {}
    // Static, so a query can be checked with no dialog object; CheckFromDialog goes through the
    // same rules. The last argument is ignored.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    // Of these ids only the date field gets a real control. The account list 1034 is left at -1
    // here and is filled, read and selected by this class itself.
    CommonIds Ids() const override {
        CommonIds ids;
        ids.date = 1047, ids.account = -1, ids.client = -1, ids.position = -1, ids.name = -1;
        ids.select = -1, ids.save = -1;
        return ids;
    }
    // Mode 0 adds, 1 edits and 2 copies; another value gets no suffix. InitShownValues and
    // ReadParams test the same numbers.
    CString CaptionSuffix(int mode) const override {
        return mode == 0 ? " - добавление" : mode == 1 ? " - редактирование" : mode == 2 ? " - копия" : "";
    }
    long EditStatus(long status) const override { return status; }
    // The account list is attached and filled before the base call, because MFC's dialog
    // initialisation runs the first data exchange and DoDataExchange can select the stored account
    // only among rows that already exist.
    BOOL OnInitDialog() override {
        m_accountList.SubclassDlgItem(1034, this);
        const bool numbered = m_bankNumber == kNumberedEdition;
        // The two captions, the account list and the number field are switched as one group, so a
        // caption does not stay behind without its field.
        for (int id : {1011, 1034, 1012, 1046}) {
            if (CWnd* w = GetDlgItem(id)) {
                w->ShowWindow(numbered ? SW_SHOW : SW_HIDE);
                w->EnableWindow(numbered);
            }
        }
        if (numbered && m_accounts.rc == 1) {
            m_accountList.ResetContent();
            for (size_t i = 0; i < m_accounts.items.size(); ++i) {
                const sAccountItem& item = *m_accounts.items[i];
                char iban[IBAN::PrintSize] = {};
                item.Iban.Get(iban, sizeof iban, 0);
                CString line;
                // Mode 1 marks the account with its currency letters, other modes with a rouble or
                // foreign currency suffix. A currency without letters gives an empty pair of
                // brackets, which keeps a null pointer away from %s.
                if (GetGlobalData()->IbanMode == 1) {
                    const char* iso = CCurrencyDictionary::GetISO(item.Curr);
                    line.Format("%s (%s)", iban, iso ? iso : "");
                } else {
                    line.Format("%s%s", iban, item.IsRub == 1 ? " - рубли" : " - валюта");
                }
                // The row carries its index in m_accounts.items as item data. DoDataExchange
                // relies on that index and not on the row number, so the account is found wherever
                // AddString placed the row.
                m_accountList.SetItemData(m_accountList.AddString(line), i);
            }
        }
        return CAppDialog::OnInitDialog();
    }
    // Controls are attached before values are exchanged, so the typed edits and combo boxes are in
    // place when the DDX value calls reach them.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        for (int i = 0; i < kTextCount; ++i)
            DDX_Control(pDX, kTexts[i].id, m_edits[i]);
        DDX_Control(pDX, 1046, m_numberEdit);
        DDX_Control(pDX, 1008, m_regEdit);
        DDX_Control(pDX, 1048, m_opEdit);
        DDX_Control(pDX, 1049, m_sumEdit);
        DDX_Control(pDX, 1050, m_currency);
        DDX_Control(pDX, 1006, m_country);
        for (int i = 0; i < kTextCount; ++i)
            DDX_Text(pDX, kTexts[i].id, m_texts[i]);
        DDX_Text(pDX, 1046, m_number);
        DDX_Date(pDX, 1008, m_regDate);
        DDX_Date(pDX, 1048, m_opDate);
        DDX_Money(pDX, 1049, m_sum);
        DDX_CurrCode(pDX, 1050, m_currCode);
        DDX_AnalyticCode(pDX, 1006, m_countryCode);
        if (pDX->m_bSaveAndValidate) {
            // No selection becomes -1. Where the list was not filled this is the case on every
            // save, so an index found by ReadParams is dropped and Acc is written empty.
            const int sel = m_accountList.GetCurSel();
            m_chosen = sel < 0 ? -1 : static_cast<int>(m_accountList.GetItemData(sel));
        } else {
            // The selection is cleared first, so an m_chosen of -1, or one with no matching row,
            // shows an empty choice.
            m_accountList.SetCurSel(-1);
            for (int i = 0; i < m_accountList.GetCount(); ++i)
                if (static_cast<int>(m_accountList.GetItemData(i)) == m_chosen) m_accountList.SetCurSel(i);
        }
    }
    void InitShownValues() override {
        // A copy gets a fresh number just as a new notice does; ReadParams takes Num from the
        // query only when editing, so the source's number is not carried over.
        if (m_mode == 0 || m_mode == 2) m_number = NextDocNumber(MainConnection, 51).c_str();
    }
    void ReadParams(ParamReader& r) override {
        if (m_mode == 1) r.Text("Num", m_number);
        IBAN account;
        r.Iban("Acc", account);
        r.Text("Ispol", Text("Ispol"));
        r.Text("Tel", Text("Tel"));
        r.DateOf("DateReg", m_regDate);
        r.Text("TypePlt", Text("TypePlt"));
        r.DateOf("DateZach", m_opDate);
        r.Amount("SumZach", m_sum);
        r.Long("ValZach", m_currCode);
        r.Text("NumPassport", Text("NumPassport"));
        r.Text("FactName", Text("FactName"));
        r.Long("CodeCountry", m_countryCode);
        r.Text("CityContr", Text("CityContr"));
        r.Text("FactBank", Text("FactBank"));
        r.Text("DopInfo", Text("DopInfo"));
        m_chosen = -1;
        // The IBAN is turned into the index of the first equal account, since m_chosen is what the
        // list and WriteParams work with. No match leaves it at -1.
        for (size_t i = 0; i < m_accounts.items.size(); ++i)
            if (m_accounts.items[i]->Iban == account) {
                m_chosen = static_cast<int>(i);
                break;
            }
        // Only the numbered edition needs the account, so a failed match is remembered there
        // alone. The message waits for ReportReadFailures.
        m_accountMissing = m_chosen < 0 && m_bankNumber == kNumberedEdition;
    }
    bool ReportReadFailures() override {
        if (!m_accountMissing) return true;
        MessageBox("Параметр \"Счет документа\" (Acc) содержит значение не существующее в списке счетов.",
                   "Предупреждение", MB_OK | MB_ICONWARNING);
        return false;
    }
    // m_chosen indexes the list loaded at construction, which is not changed afterwards, so it is
    // still valid here. With nothing chosen Acc is written as empty text and not left out.
    void WriteParams(ParamWriter& w) override {
        if (m_chosen >= 0)
            w.Iban("Acc", m_accounts.items[static_cast<size_t>(m_chosen)]->Iban);
        else
            w.Text("Acc", "");
    }
    // Writes the fields other than Acc. The currency and country codes start at -1, and such a
    // value is written as it is; the check refuses it.
    void WriteAfterDate(ParamWriter& w) override {
        w.Text("Num", m_number);
        w.Text("Ispol", Text("Ispol"));
        w.Text("Tel", Text("Tel"));
        w.DateOf("DateReg", m_regDate);
        w.Text("TypePlt", Text("TypePlt"));
        w.DateOf("DateZach", m_opDate);
        CString sum;
        // The amount goes out as text with two decimals: 1500.5 becomes 1500.50.
        sum.Format("%.02f", m_sum.ToDouble());
        w.Text("SumZach", sum);
        w.Int("ValZach", static_cast<int>(m_currCode));
        w.Text("NumPassport", Text("NumPassport"));
        w.Text("FactName", Text("FactName"));
        w.Int("CodeCountry", static_cast<int>(m_countryCode));
        w.Text("CityContr", Text("CityContr"));
        w.Text("FactBank", Text("FactBank"));
        w.Text("DopInfo", Text("DopInfo"));
    }
    bool WritesDateFirst() const override { return false; }
    std::vector<std::pair<const char*, int>> TextFields() const override {
        std::vector<std::pair<const char*, int>> fields = {{"Num", 1046}};
        for (const auto& t : kTexts)
            fields.emplace_back(t.name, t.id);
        return fields;
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    afx_msg BOOL OnHelpInfo(HELPINFO* info) {
        // A control's or the dialog's help request opens the notice's topic.
        if (info && info->iContextType == HELPINFO_WINDOW) {
            const CWinApp* app = AfxGetApp();
            HtmlHelp(GetSafeHwnd(), app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : nullptr,
                     HH_HELP_CONTEXT, kHelpTopic);
        }
        // The request is reported as handled even when it did not come from a window, so MFC does
        // not pass it on.
        return TRUE;
    }

private:
    // Gives the member text for a kTexts name, as a reference that ReadParams fills in place. An
    // unknown name yields the first slot, Ispol, so the names passed must be spelled exactly as in
    // the table.
    CString& Text(const char* name) {
        for (int i = 0; i < kTextCount; ++i)
            if (!std::strcmp(kTexts[i].name, name)) return m_texts[i];
        return m_texts[0];
    }

    Accounts m_accounts;
    // Index into m_accounts.items, or -1 for no account.
    int m_chosen = -1;
    bool m_accountMissing = false;
    CString m_texts[kTextCount], m_number;
    Date m_regDate{0L}, m_opDate{0L};
    Money m_sum;
    long m_currCode = -1, m_countryCode = -1;
    StrEdit m_edits[kTextCount], m_numberEdit;
    DateEdit m_regEdit, m_opEdit;
    MoneyEdit m_sumEdit;
    CurrComboBox m_currency;
    AnalyticComboBox m_country;
    XComboBox m_accountList;
    int m_bankNumber;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CYarrowelDlg, CAppDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

long CYarrowelDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    // One pass collects the parameters by name, then the rules run in the form's order from top to
    // bottom, so the first refusal points at the topmost failing field. Of a parameter given twice
    // the later value counts.
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        const bool numbered = BankNumber() == kNumberedEdition;
        CString number, texts[kTextCount];
        Date date003, opDate, regDate;
        IBAN account;
        double sum = 0;
        long currency = -1, country = -1;
        sInputParam* iso = nullptr;
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "Acc")) {
                // Other editions ignore Acc. The account then stays empty, which also skips the
                // search in the account list further down.
                if (numbered) account = IBAN(p.Value.GetString());
            } else if (!std::strcmp(n, "Num")) {
                number = p.Value;
            } else if (!std::strcmp(n, "003")) {
                date003 = ReadDate(p.Value);
            } else if (!std::strcmp(n, "DateZach")) {
                opDate = ReadDate(p.Value);
            } else if (!std::strcmp(n, "DateReg")) {
                regDate = ReadDate(p.Value);
            } else if (!std::strcmp(n, "SumZach")) {
                sum = Money(p.Value.GetString()).ToDouble();
            } else if (!std::strcmp(n, "ValZach")) {
                // atol gives 0 for text that is no number, and 0 is refused below together with
                // the -1 of an unset choice. The country code is handled the same way.
                currency = std::atol(p.Value);
            } else if (!std::strcmp(n, "CodeCountry")) {
                country = std::atol(p.Value);
            } else if (!std::strcmp(n, "ValISO")) {
                // Remembered as a pointer into the query, because the letters can be filled in
                // only once the currency code is known and the rules have passed.
                iso = &p;
            } else if (!std::strcmp(n, "Version")) {
                // Stamped while reading, so a query that is refused later carries the new value
                // too.
                p.Value = "2";
            } else {
                for (int i = 0; i < kTextCount; ++i)
                    if (!std::strcmp(n, kTexts[i].name)) texts[i] = p.Value;
            }
        }
        const CString num = number;
        // True when the text is empty. The index follows kTexts: 0 is Ispol, 3 NumPassport, 6
        // FactBank. Index 7, DopInfo, is not tested and may stay blank.
        const auto text = [&](int i) { return texts[i].IsEmpty(); };
        if (numbered && number.IsEmpty()) return run.Refuse("Num", 1046, num);
        if (IsZeroDate(date003)) return run.Refuse("003", 1047, num);
        if (text(0)) return run.Refuse("Ispol", 1005, num);
        if (text(1)) return run.Refuse("Tel", 1000, num);
        if (IsZeroDate(regDate)) return run.Refuse("DateReg", 1008, num);
        if (numbered && account.IsEmpty()) return run.Refuse("Acc", 1034, num);
        if (text(2)) return run.Refuse("TypePlt", 1009, num);
        if (IsZeroDate(opDate)) return run.Refuse("DateZach", 1048, num);
        // An operation's amount below zero is no amount.
        if (CompareWithZero(sum) <= 0) return run.Refuse("SumZach", 1049, num);
        if (currency == 0 || currency == -1) return run.Refuse("ValZach", 1050, num);
        if (text(3)) return run.Refuse("NumPassport", 1053, num);
        if (text(4)) return run.Refuse("FactName", 1056, num);
        if (country == 0 || country == -1) return run.Refuse("CodeCountry", 1006, num);
        if (text(5)) return run.Refuse("CityContr", 1010, num);
        if (text(6)) return run.Refuse("FactBank", 1063, num);
        // The account list is loaded after the cheaper rules have passed, and only when an account
        // was given. A failed load refuses the query, since the account could not be confirmed.
        if (!account.IsEmpty()) {
            const Accounts accounts;
            if (accounts.rc != 1)
                return run.RefuseText(
                    "Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\n"
                    "Попробуйте перезапустить программу заново и попробовать ещё раз.",
                    -1);
            if (!accounts.Find(account)) {
                char printable[IBAN::PrintSize] = {};
                account.Get(printable, sizeof printable, 1);
                CString message;
                message.Format(
                    "Несоответствие значения параметра \"%s\" (%s): у клиента не заведен данный счет (%s).",
                    "Acc", ParamCaption("Acc").GetString(), printable);
                return run.RefuseText(message, -1);
            }
        }
        if (iso) {
            sCurrISOCode letters;
            letters.Select(currency, MainConnection);
            // Comparing the code tells a found currency from a failed lookup; without a match
            // ValISO is emptied and does not keep its old letters.
            iso->Value = letters.Code == currency ? letters.ISO : "";
        }
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// A scrolling edit for longer texts. It has no ES_WANTRETURN, so Enter presses the default button
// and Ctrl+Enter starts a new line.
DialogItem Multi(UINT id, short x, short y, short cx, short cy) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
            x,  y,      cx, cy};
}

// The dialog template is built in code by a lambda run during static initialisation. Its control
// ids must agree with kTexts, DoDataExchange and the ids passed to Refuse.
const orn::res::Table g_resources = [] {
    orn::res::DialogTemplate t{1000,
                               "Уведомление о проведении валютной операции",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               kWidth,
                               382};
    // The captions 1012 and 1011 carry ids of their own so that OnInitDialog can hide them. The
    // height leaves little room: the last text ends at 336 + 22 = 358, the buttons run from 362 to
    // 376, and the dialog is 382 high.
    t.items = {
        Group("Общие", 7, 4, kWidth - 14, 94),
        Label("Номер уведомления:", 14, 18, 100, 8, 1012),
        Edit(1046, 120, 16, 80),
        Label("Дата уведомления:", 14, 32, 100),
        Edit(1047, 120, 30, 60),
        Label("Исполнитель:", 14, 46, 100),
        Edit(1005, 120, 44, 190),
        Label("Телефон:", 14, 60, 100),
        Edit(1000, 120, 58, 100),
        Label("Дата гос. регистрации:", 14, 74, 100),
        Edit(1008, 120, 72, 60),
        Label("Счет документа:", 14, 86, 100, 8, 1011),
        List(1034, 120, 84, 190),
        Group("Описание валютной операции, связанной с движением капитала", 7, 102, kWidth - 14, 92),
        Label("вид операции:", 14, 116, 60),
        Edit(1009, 80, 114, 230),
        Label("дата:", 14, 130, 30),
        Edit(1048, 50, 128, 60),
        Label("сумма:", 120, 130, 30),
        Edit(1049, 155, 128, 80, ES_RIGHT),
        Label("валюта:", 14, 144, 30),
        List(1050, 50, 142, 200),
        Label("основание (дата и номер документа, в соответствии с которым операция проводится):", 14, 158,
              296),
        Multi(1053, 14, 168, 296, 22),
        Group("Сведения о контрагенте-нерезиденте", 7, 198, kWidth - 14, 124),
        Label("наименование (в том числе буквами латинского алфавита):", 14, 212, 296),
        Multi(1056, 14, 222, 296, 22),
        Label("страна контрагента-нерезидента:", 14, 250, 120),
        List(1006, 140, 248, 170),
        Label("город:", 14, 264, 30),
        Edit(1010, 50, 262, 260),
        Label("реквизиты осуществления платежа (банковские реквизиты получателя (отправителя) платежа):", 14,
              278, 296, 16),
        Multi(1063, 14, 296, 296, 22),
        Label("Иные данные по валютной операции, связанные с движением капитала:", 7, 326, 300),
        Multi(1001, 7, 336, kWidth - 14, 22),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, kWidth / 2 - 60, 362, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, kWidth / 2 + 10, 362, 50, 14},
    };
    orn::res::Table table;
    table.dialogs = {t};
    return table;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CYarrowelDlg>, CheckRoutineOf<CYarrowelDlg>, false)

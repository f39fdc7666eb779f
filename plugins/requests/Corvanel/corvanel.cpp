// Corvanel: the application that the bank buy back a share certificate (or
// a part of it) of a fund of bank trust management (query type 125): the
// number of nominal shares, the account the money goes to and the client's
// trust account; the check spells the number of shares.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appdialog.h"
#include "appres.h"
#include "docnumber.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "trustfund.h"
#include "plugins/requests/common/appfactory.h"
#include "plugins/requests/common/textfields.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// The field flags that take both a national account and an IBAN.
constexpr WORD kNationalOrIban = 0x0030;

HINSTANCE Resources();
const PluginInfo kPlugin = {125, "CCorvanelDlg", Resources};

std::string UpToSlash(const char* text, size_t less = 0) {
    const std::string s = text;
    const size_t slash = s.find('/');
    if (slash == std::string::npos) return s;
    return s.substr(0, slash >= less ? slash - less : 0);
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// The number of shares in words: the whole part as an amount is spelled,
// a fraction in tenths or hundredths with feminine words, and the share
// word that fits the number.
CString SharesInWords(double quantity) {
    const Money m(quantity);
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.2f", m.ToDouble());
    const long n = std::atol(fixed);
    const bool fraction = m.ToDouble() - static_cast<double>(n) > 0;
    char spelled[Money::SpellSize] = {};
    std::string r;
    if (!fraction) {
        r = UpToSlash(Money(m).Spell(spelled, sizeof spelled, ""));
    } else {
        const std::string whole =
            UpToSlash(Money(static_cast<double>(n)).Spell(spelled, sizeof spelled, ""), 1);
        const long hundredths = std::lround(m.ToDouble() * 100) % 100;
        const int scale = hundredths % 10 != 0 ? 100 : 10;
        const double f = Money((m.ToDouble() - static_cast<double>(n)) * scale).ToDouble();
        const long fw = static_cast<long>(f);
        std::string words;
        if (f == 1) {
            words = "одна ";
        } else {
            // The feminine words are those of the thousands, without the group's name.
            char group[DigToStrSize] = {};
            std::string t = DigToStr(group, fw, 2, "");
            TrimRight(t);
            const size_t last = t.rfind(' ');
            words = last == std::string::npos ? std::string() : t.substr(0, last + 1);
        }
        const char* join = n == 0 ? " целых и " : (n % 10 == 1 && n % 100 != 11) ? "целый и " : "целых и ";
        const char* unit = scale == 10 ? (f == 1 ? "десятая /" : "десятых  /")
                                       : ((fw % 10 == 1 && fw % 100 != 11) ? "сотая  /" : "сотых  /");
        r = UpToSlash((whole + join + words + unit).c_str());
    }
    TrimRight(r);
    const long tail = n % 100;
    const char* share = fraction                                                         ? "пая"
                        : (tail % 10 == 1 && tail != 11)                                 ? "пай"
                        : (tail % 10 >= 2 && tail % 10 <= 4 && (tail < 12 || tail > 14)) ? "пая"
                                                                                         : "паев";
    return CString((r + " " + share).substr(0, 255).c_str());
}

class CCorvanelDlg : public CAppDialog {
public:
    CCorvanelDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        m_texts.BindEdits(pDX);
        DDX_Control(pDX, 1041, m_actDateEdit);
        DDX_Control(pDX, 1044, m_countEdit);
        DDX_Control(pDX, 1048, m_trustEdit);
        // The trust account starts as a national account and may be typed as an IBAN.
        m_trustEdit.Flags(kNationalOrIban);
        m_texts.ExchangeTexts(pDX);
        DDX_Text(pDX, 1039, m_unp);
        DDX_Date(pDX, 1041, m_actDate);
        DDX_Iban(pDX, 1048, m_trust);
        if (pDX->m_bSaveAndValidate)
            m_count = m_countEdit.GetValue();
        else
            m_countEdit.SetValue(m_count);
    }
    void InitShownValues() override {
        m_unp = GetPassport()->UNN;
        Text("Rezident") = trust::Residence();
        m_trust.Set("1100 030000000");
        if (m_mode == 0 || m_mode == 2) Text("Num") = NextDocNumber(MainConnection, 125).c_str();
    }
    void ReadParams(ParamReader& r) override {
        if (m_mode == 1) r.Text("Num", Text("Num"));
        for (const char* name : {"Rezident", "Face1", "Action", "ActNum"})
            r.Text(name, Text(name));
        r.DateOf("ActDate", m_actDate);
        r.Double("PaiCount", m_count);
        for (const char* name : {"BankName", "BankCode", "AccTo"})
            r.Text(name, Text(name));
        r.Iban("AccTr", m_trust);
    }
    void WriteParams(ParamWriter& w) override {
        for (const char* name : {"Num", "Rezident", "Face1", "Action", "ActNum"})
            w.Text(name, Text(name));
        w.DateOf("ActDate", m_actDate);
        w.Text("PaiCount", PercentText(m_count));
        for (const char* name : {"BankName", "BankCode", "AccTo"})
            w.Text(name, Text(name));
        w.Iban("AccTr", m_trust);
    }
    ParamWriter::Variant WriteVariant() const override { return ParamWriter::Variant::CollectedTexts; }
    std::vector<std::pair<const char*, int>> TextFields() const override { return m_texts.Fields(); }
    bool HasRealField() const override { return true; }
    FloatEdit* RealField(const char* name) override {
        return std::strcmp(name, "PaiCount") ? nullptr : &m_countEdit;
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    CString& Text(const char* name) { return m_texts[name]; }

    static constexpr TextField kTextFields[] = {{"Num", 1023},      {"Rezident", 1038}, {"Face1", 1030},
                                                {"Action", 1031},   {"ActNum", 1040},   {"BankName", 1045},
                                                {"BankCode", 1046}, {"AccTo", 1047}};
    TextFieldSet<8> m_texts{kTextFields};
    CString m_unp;
    Date m_actDate{0L};
    double m_count = 0;
    IBAN m_trust;
    DateEdit m_actDateEdit;
    FloatEdit m_countEdit;
    IbanEdit m_trustEdit;
};

long CCorvanelDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date, actDate;
        CString number, face, action, actNum, bankName, bankCode, accountTo;
        double count = 0;
        sInputParam *mfo1 = nullptr, *words = nullptr, *version = nullptr;
        run.Read({AsDate("003", date), AsDate("ActDate", actDate), AsText("Num", number),
                  AsText("Face1", face), AsText("Action", action), AsText("ActNum", actNum),
                  AsText("BankName", bankName), AsText("BankCode", bankCode), AsText("AccTo", accountTo),
                  AsNumber("PaiCount", count), Emptied("MFO1", &mfo1), Emptied("PaiCountPr", &words),
                  Kept("Version", version), Emptied("CertType"), Emptied("CertTypePr"), Emptied("_Table")});
        const CString num = number;
        if (IsZeroDate(date)) return run.Refuse("003", 1014, num);
        if (number.IsEmpty()) return run.Refuse("Num", 1023, num);
        if (face.IsEmpty()) return run.Refuse("Face1", 1030, num);
        if (action.IsEmpty()) return run.Refuse("Action", 1031, num);
        if (!(count > 0)) return run.Refuse("PaiCount", 1044, num);
        if (bankName.IsEmpty()) return run.Refuse("BankName", 1045, num);
        if (bankCode.IsEmpty()) return run.Refuse("BankCode", 1046, num);
        if (accountTo.IsEmpty()) return run.Refuse("AccTo", 1047, num);
        if (mfo1) mfo1->Value = trust::BankCode();
        if (words) words->Value = SharesInWords(count);
        if (version) version->Value = "2";
        return kPassed;
    });
}

using namespace orn::appframe::layout;

const orn::res::Table g_resources = [] {
    FormParts parts{132, "Заявка о выкупе долевого сертификата (его доли) фонда банковского управления"};
    parts.common = false;
    parts.addressee = false;
    parts.before = {
        Group("Общие", 7, 4, kWidth - 14, 166),
        Label("Дата:", 14, 18, 100),
        Edit(1014, 120, 16, 60),
        Label("Номер:", 14, 32, 100),
        Edit(1023, 120, 30, 80),
        Label("Клиент:", 14, 46, 100),
        Edit(1016, 120, 44, 190, ES_READONLY),
        Label("Резидентство:", 14, 60, 100),
        Edit(1038, 120, 58, 190),
        Label("УНП:", 14, 74, 100),
        Edit(1039, 120, 72, 80, ES_READONLY),
        Label("Уполномоченное лицо: должность, Ф.И.О. (для физических лиц) / полное наименование и "
              "местонахождение (для юридических лиц)",
              14, 88, 290, 16),
        Edit(1030, 14, 106, 296),
        Label("действует на основании:", 14, 124, 100),
        Edit(1031, 120, 122, 190),
        Label("№ основания:", 14, 140, 60),
        Edit(1040, 80, 138, 60),
        Label("дата основания:", 150, 140, 60),
        Edit(1041, 215, 138, 60),
        Label("Прошу выкупить долевой сертификат фонда банковского управления \"Марвобанк\" ОАО:", 7, 174,
              kWidth - 14, 8),
        Label("Количество номинальных паев:", 14, 188, 120),
        Edit(1044, 140, 186, 80, ES_RIGHT),
        Group("Денежные средства перечислить", 7, 204, kWidth - 14, 52),
        Label("Наименование банка:", 14, 218, 100),
        Edit(1045, 120, 216, 190),
        Label("Код банка:", 14, 232, 100),
        Edit(1046, 120, 230, 80),
        Label("Номер текущего счета:", 14, 246, 100),
        Edit(1047, 120, 244, 190),
        Label("Номер доверительного (трастового) счета:", 7, 264, 150),
        Edit(1048, 160, 262, 150),
    };
    parts.beforeHeight = 280;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CCorvanelDlg>, CheckRoutineOf<CCorvanelDlg>, false)

// Lorvadel: the company's application to be served in the bank's USSD-bank
// system (query type 701), with its consent to the bank's terms.
#include <cstdlib>
#include <cstring>

#include "appres.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "ussdblock.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Declared ahead because kPlugin stores its address, while the resource table is built at the end
// of the file.
HINSTANCE Resources();
const PluginInfo kPlugin = {701, "CLorvadelDlg", Resources};

constexpr const char* kNoConsent =
    "Для сохранения запроса необходимо установить согласие с условиями договора либо отказаться от создания "
    "запроса.";

// The application's dialog and the check of its query. ReadParams fills the members from stored
// parameters, DoDataExchange moves them to and from the controls, and WriteParams stores them
// again, provided consent is ticked. CheckFromDialog then runs the same static check that the
// module's entries reach without a dialog.
class CLorvadelDlg : public CAppDialog {
public:
    CLorvadelDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    // Static, so it must work from the query's parameters alone and not from dialog members.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    bool ShowsClientName() const override { return false; }
    // Runs in both directions. The edits are attached to their controls before any text is
    // exchanged with them.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        for (int i = 0; i < 3; ++i)
            DDX_Control(pDX, kFields[i].id, m_edits[i]);
        for (int i = 0; i < 3; ++i)
            DDX_Text(pDX, kFields[i].id, m_texts[i]);
        DDX_Check(pDX, 1035, m_consent);
        DDX_Text(pDX, 1043, m_headPost);
        DDX_Text(pDX, 1044, m_headName);
    }
    // Post and name of the head are for display: they go to read-only controls and WriteParams
    // does not store them. The post stays empty unless the directory entry is read, found and
    // open.
    void InitShownValues() override {
        sChoiceAnalytic head;
        head.AnalyticType = 810;
        head.AnalyticCode = 1;
        bool found = false;
        if (head.Select(0, MainConnection, &found) == 1 && found && head.IsOpen)
            m_headPost = head.AnalyticName;
        m_headName = GetPassport()->FirstFace;
    }
    void ReadParams(ParamReader& r) override {
        for (int i = 0; i < 3; ++i)
            r.Text(kFields[i].name, m_texts[i]);
        r.Int("AgreeLic", m_consent);
    }
    void WriteParams(ParamWriter& w) override {
        // Tested before the first write, so a refusal leaves no fields written. Focus goes to the
        // consent box to show what is lacking.
        if (!m_consent) {
            if (CWnd* box = GetDlgItem(1035)) GotoDlgCtrl(box);
            w.Refuse(kNoConsent);
            return;
        }
        for (int i = 0; i < 3; ++i)
            w.Text(kFields[i].name, m_texts[i]);
        // These have no control on the form; they are written empty so that the query still
        // carries them.
        for (const char* empty : {"FormDep", "FormDate", "FormProt"})
            w.String(empty, "");
        w.Int("AgreeLic", m_consent);
    }
    ParamWriter::Variant WriteVariant() const override { return ParamWriter::Variant::Collected; }
    // Repeats the pairs of kFields; a change to one must be made in the other.
    std::vector<std::pair<const char*, int>> TextFields() const override {
        return {{"Client", 1016}, {"Face1", 1030}, {"Action", 1031}};
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    void AfterInit() override {
        // The two title lines in bold.
        if (CWnd* title = GetDlgItem(1037)) {
            LOGFONT font{};
            if (CFont* own = title->GetFont()) own->GetLogFont(&font);
            font.lfWeight = 700;
            // The font is a member because SetFont does not take ownership: it has to live as long
            // as the two titles use it.
            m_bold.CreateFontIndirect(&font);
            title->SetFont(&m_bold);
            if (CWnd* second = GetDlgItem(1038)) second->SetFont(&m_bold);
        }
        if (CWnd* client = GetDlgItem(1016)) GotoDlgCtrl(client);
    }
    // Goes with the GotoDlgCtrl call in AfterInit, which puts the cursor in the client's name.
    bool SetsFocus() const override { return true; }

private:
    struct Field {
        const char* name;
        int id;
    };
    // One index ties a row here to m_texts and m_edits. A new field needs both arrays and the
    // loops over 3 enlarged, plus its own branch in CheckQueryInternal and an edit in the
    // template.
    static constexpr Field kFields[3] = {{"Client", 1016}, {"Face1", 1030}, {"Action", 1031}};

    CString m_texts[3];
    StrEdit m_edits[3];
    // An int because DDX_Check exchanges one: 0 is unticked, 1 ticked.
    int m_consent = 0;
    CString m_headPost, m_headName;
    CFont m_bold;
};

long CLorvadelDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date003;
        CString client, face, action;
        long consent = 0;
        sInputParam *mfo1 = nullptr, *word = nullptr;
        // Taken by reference, since the loop also changes the query. MFO1 and AgreeLicWord are
        // emptied here and remembered by pointer, so an old value cannot survive; nothing may be
        // added to or removed from the list while those pointers are in use.
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "003")) {
                date003 = ReadDate(p.Value);
            } else if (!std::strcmp(n, "Action")) {
                action = p.Value;
            } else if (!std::strcmp(n, "AgreeLic")) {
                // Text that is not a number gives 0 and is refused below like a missing consent.
                consent = std::atol(p.Value);
            } else if (!std::strcmp(n, "MFO1")) {
                p.Value.Empty();
                mfo1 = &p;
            } else if (!std::strcmp(n, "AgreeLicWord")) {
                p.Value.Empty();
                word = &p;
            } else if (!std::strcmp(n, "Client")) {
                client = p.Value;
            } else if (!std::strcmp(n, "Face1")) {
                face = p.Value;
            } else if (!std::strcmp(n, "Version")) {
                // Overwrites whatever version the query came with.
                p.Value = "2";
            }
        }
        // The first failure ends the check, naming the parameter and the control to go to. A text
        // parameter absent from the query leaves its local empty and is refused just like a blank
        // one.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (client.IsEmpty()) return run.Refuse("Client", 1016);
        if (face.IsEmpty()) return run.Refuse("Face1", 1030);
        if (action.IsEmpty()) return run.Refuse("Action", 1031);
        if (consent == 0) return run.Refuse("AgreeLic", 1035);
        // Reached once all the refusals are behind, so a refused query keeps these two parameters
        // empty.
        ussd::FillBankCode(mfo1);
        // Written for a consent of exactly 1, the value a ticked box gives.
        if (word && consent == 1) word->Value = "ознакомлен и согласен";
        return kPassed;
    });
}

using namespace orn::appframe::layout;

const orn::res::Table g_resources = [] {
    // The number must equal the one CLorvadelDlg passes to CAppDialog, and the control numbers
    // below must match kFields, DoDataExchange and AfterInit.
    FormParts parts{132, "Сообщение по кредитам. Подтверждение: Кредиты - просрочка"};
    parts.common = false;
    parts.addressee = false;
    parts.before = {
        Label("Заявление на обслуживание в системе \"ZORI-Dedo\"", 7, 4, kWidth - 14, 8, 1037),
        Label("для юридических лиц и индивидуальных предпринимателей", 7, 14, kWidth - 14, 8, 1038),
        Label("Дата:", 7, 30, 30),
        Edit(1014, 40, 28, 60),
        Edit(1016, 7, 44, kWidth - 14),
        Label("(Полное наименование клиента)", 7, 58, 150),
        Label(", именуемый в дальнейшем \"Клиент\", в лице", 7, 68, 200),
        Edit(1030, 7, 80, kWidth - 14),
        Label("(Фамилия Имя Отчество руководителя полностью)", 7, 94, 200),
        Label("действующего на основании", 7, 104, 100),
        Edit(1031, 110, 102, kWidth - 124),
        Label(",", kWidth - 10, 104, 4),
        Label("подписав настоящее заявление, присоединяется к Общим условиям расчетного и кассового "
              "обслуживания и подтверждает заключение договора дистанционного банковского обслуживания; "
              "настоящее заявление является его неотъемлемой частью:\n"
              "1. Договор определяет порядок обслуживания Клиента в системе \"ZORI-Dedo\".\n"
              "2. Банк предоставляет Клиенту возможность подключения к системе.\n"
              "3. Клиент подключается самостоятельно через систему дистанционного банковского обслуживания.\n"
              "4. Подключение доступно абонентам операторов мобильной связи \"МТС\" и \"velcom\".\n"
              "5. Порядок подключения и иные условия размещены на сайте банка www.marvobank.by.",
              7, 118, kWidth - 14, 96),
        Check(1035,
              "С Общими условиями расчетного и кассового обслуживания юридических лиц и индивидуальных "
              "предпринимателей в \"Марвобанк\" ОАО и Перечнем банковских и иных  операций, оказываемых ",
              7, 218, kWidth - 14),
        Label(
            "\"Марвобанк\" ОАО за плату,  и величин платы за осуществление  операций  ознакомлен и согласен.",
            18, 230, kWidth - 25, 16),
        Label("Должность:", 7, 252, 50),
        Edit(1043, 60, 250, 200, ES_READONLY),
        Label("ФИО:", 7, 266, 50),
        Edit(1044, 60, 264, 200, ES_READONLY),
    };
    // Height taken by the rows above: the last one starts at 266, so 282 leaves it 16 units. Rows
    // added below it need a larger value.
    parts.beforeHeight = 282;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

// Ties the plug-in's description to the class: one argument supplies the dialog, the other the
// static check.
ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CLorvadelDlg>, CheckRoutineOf<CLorvadelDlg>, false)

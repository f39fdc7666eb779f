// Iverwold: the SWIFT code directory, kept in the database (procedure
// "OrnSwiftBanksSelect"), offered to the forms as "CStdSWIFTForms".
#include "iverwold.h"

#include <cstdio>
#include <vector>

#include "bankchoice.h"
#include "core/tevrand/moduleresource.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace {

constexpr UINT IDD_SWIFT_BANKS = 21500;

// Must stay above g_registrar, which uses it: objects of one source file are initialised in the
// order they are defined.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(bankdir::ChoiceTemplate(IDD_SWIFT_BANKS, "Справочник SWIFT-кодов банков"));
    return t;
}();
const orn::res::Registrar g_registrar(g_resources);

// Each array has one byte more than is bound to it, and the zero initialisation leaves that byte
// as the terminator: bic takes 8 characters and branch 3.
struct SwiftBank {
    char bic[9] = {}, branch[4] = {}, name[106] = {}, city[36] = {}, address[106] = {};
};

// The banks the procedure gives for bic (all of them when it is empty); the
// procedure's return value.
long LoadBanks(MarvoSql* sql, const char* bic, const char* branch, std::vector<SwiftBank>& banks) {
    // Without a connection the answer is 0, which callers do not take for success; they expect 1.
    if (!sql) return 0;
    sql->SetProcCmd("OrnSwiftBanksSelect");
    if (bic && *bic) {
        sql->SetParam("@BIC", bic);
        sql->SetParam("@Branch", branch ? branch : "");
    }
    // The columns are bound to this one row, which every Fetch overwrites; push_back keeps a copy,
    // so the row has to live as long as the fetching goes on.
    SwiftBank row;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(row.bic, sizeof row.bic - 1);
            sql->Bind(row.branch, sizeof row.branch - 1);
            sql->Bind(row.name, sizeof row.name - 1);
            sql->Bind(row.city, sizeof row.city - 1);
            sql->Bind(row.address, sizeof row.address - 1);
            while (sql->Fetch())
                banks.push_back(row);
        }
    // Read only after the results have been gone through, since the server sends a procedure's
    // return status behind its rows.
    return sql->GetReturnValue();
}

// snprintf cuts a value too long for the record's field and still terminates it.
void Fill(sSwiftBankRecord& r, const SwiftBank& b) {
    std::snprintf(r.BIC, sizeof r.BIC, "%s", b.bic);
    std::snprintf(r.Branch, sizeof r.Branch, "%s", b.branch);
    std::snprintf(r.Name, sizeof r.Name, "%s", b.name);
    std::snprintf(r.City, sizeof r.City, "%s", b.city);
    std::snprintf(r.Address, sizeof r.Address, "%s", b.address);
}

class CSwiftDirectory : public CStdSWIFTForms {
    DECLARE_DYNCREATE(CSwiftDirectory)
public:
    long SelectBank(sSwiftBankRecord* record, long* /*out*/, CWnd* parent) override {
        if (!record) return 0;
        std::vector<SwiftBank> banks;
        const long rc = LoadBanks(MainConnection, "", "", banks);
        if (rc != 1) {
            CString text;
            text.Format("Не удалось прочитать справочник SWIFT-кодов банков (код %ld).", rc);
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            // 0 already tells the caller that nothing was chosen, so a failed read with code 0
            // goes out as -1; other codes pass unchanged.
            return rc == 0 ? -1 : rc;
        }
        // Built in the order of banks, so the position the dialog returns serves as an index into
        // banks as well.
        std::vector<CString> lines;
        for (const SwiftBank& b : banks) {
            CString line;
            line.Format("%s%s  %s, %s", b.bic, b.branch, b.name, b.city);
            lines.push_back(line);
        }
        // Set up before the dialog, whose template has to be found in this module.
        CModuleResourceManage resources(orn::res::ModuleOfTable(&g_resources));
        bankdir::CBankChoiceDlg dlg(IDD_SWIFT_BANKS, lines, parent);
        if (dlg.DoModal() != IDOK || dlg.Chosen() < 0) return 0;
        Fill(*record, banks[static_cast<size_t>(dlg.Chosen())]);
        return 1;
    }

    long FindBank(sSwiftBankRecord* record, int* /*out*/, CWnd* /*parent*/, MarvoSql* connection) override {
        if (!record || !record->BIC[0]) return 0;
        std::vector<SwiftBank> banks;
        const long rc = LoadBanks(connection ? connection : MainConnection, record->BIC, record->Branch, banks);
        // The procedure's own "not found" code and a success without rows both mean that there is
        // no such bank. Other codes go to the caller as they are, and of several matches the first
        // is taken.
        if (rc == orn::db::kNotFound || (rc == 1 && banks.empty())) return 0;
        if (rc != 1) return rc;
        Fill(*record, banks.front());
        return 1;
    }
};
IMPLEMENT_DYNCREATE(CSwiftDirectory, CObject)

} // namespace

// The forms ask for a class by name and get the runtime class to create it from. For another name
// both outputs stay as the caller set them; description may be null.
extern "C" __attribute__((visibility("default"))) void ClassInfo(CString className, CRuntimeClass*& runtimeClass,
                                                                 CString* description) {
    if (className != "CStdSWIFTForms") return;
    runtimeClass = RUNTIME_CLASS(CSwiftDirectory);
    if (description) *description = "Справочник SWIFT-кодов банков.";
}

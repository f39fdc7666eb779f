// Jentravel: the Russian bank directory, kept in the database (procedure
// "OrnRusBanksSelect"), offered to the forms as "CStdRUSBicForms".
#include "jentravel.h"

#include <cstdio>
#include <vector>

#include "bankchoice.h"
#include "core/tevrand/moduleresource.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace {

constexpr UINT IDD_RUS_BANKS = 21501;

// The table is built once, during static initialization. It must stay above g_registrar: objects
// of one source file are constructed in the order they are defined, and the registrar takes the
// finished table.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(bankdir::ChoiceTemplate(IDD_RUS_BANKS, "Справочник БИК банков России"));
    return t;
}();
const orn::res::Registrar g_registrar(g_resources);

// One row as fetched. The spans equal those of sRusBankRecord, so Fill cuts nothing off.
struct RusBank {
    char bic[21] = {}, korAcc[83] = {}, name[105] = {}, settlementType[21] = {}, settlement[354] = {};
};

// Appends the rows for one BIC, or the whole directory when bic is null or empty, and returns the
// procedure's return value. Callers take 1 as success; a null connection gives 0.
long LoadBanks(MarvoSql* sql, const char* bic, std::vector<RusBank>& banks) {
    if (!sql) return 0;
    sql->SetProcCmd("OrnRusBanksSelect");
    if (bic && *bic) sql->SetParam("@BIC", bic);
    RusBank row;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // The Bind calls name no column, so their order has to follow the columns of the
            // procedure's result. Each leaves out the last byte of its buffer, which stays the
            // terminating zero.
            sql->Bind(row.bic, sizeof row.bic - 1);
            sql->Bind(row.korAcc, sizeof row.korAcc - 1);
            sql->Bind(row.name, sizeof row.name - 1);
            sql->Bind(row.settlementType, sizeof row.settlementType - 1);
            sql->Bind(row.settlement, sizeof row.settlement - 1);
            while (sql->Fetch())
                banks.push_back(row);
        }
    return sql->GetReturnValue();
}

void Fill(sRusBankRecord& r, const RusBank& b) {
    std::snprintf(r.BIC, sizeof r.BIC, "%s", b.bic);
    std::snprintf(r.KorAcc, sizeof r.KorAcc, "%s", b.korAcc);
    std::snprintf(r.Name, sizeof r.Name, "%s", b.name);
    std::snprintf(r.SettlementType, sizeof r.SettlementType, "%s", b.settlementType);
    std::snprintf(r.Settlement, sizeof r.Settlement, "%s", b.settlement);
}

class CRusBankDirectory : public CStdRUSBicForms {
    DECLARE_DYNCREATE(CRusBankDirectory)
public:
    long SelectBank(sRusBankRecord* record, long* /*out*/, CWnd* parent) override {
        if (!record) return 0;
        std::vector<RusBank> banks;
        const long rc = LoadBanks(MainConnection, "", banks);
        if (rc != 1) {
            CString text;
            text.Format("Не удалось прочитать справочник БИК банков России (код %ld).", rc);
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            // 0 is also the result of a cancelled dialog, so a failed read with code 0 is answered
            // as -1.
            return rc == 0 ? -1 : rc;
        }
        // One line per bank in the order of banks, because Chosen() is used below as an index into
        // banks.
        std::vector<CString> lines;
        for (const RusBank& b : banks) {
            CString line;
            if (b.settlement[0])
                line.Format("%s  %s, %s%s%s", b.bic, b.name, b.settlementType, b.settlementType[0] ? "." : "",
                            b.settlement);
            else
                line.Format("%s  %s", b.bic, b.name);
            lines.push_back(line);
        }
        // The dialog template is in this module's own table, so the module is selected before the
        // dialog is made and stays so until it has closed.
        CModuleResourceManage resources(orn::res::ModuleOfTable(&g_resources));
        bankdir::CBankChoiceDlg dlg(IDD_RUS_BANKS, lines, parent);
        if (dlg.DoModal() != IDOK || dlg.Chosen() < 0) return 0;
        Fill(*record, banks[static_cast<size_t>(dlg.Chosen())]);
        return 1;
    }

    long FindBank(sRusBankRecord* record, int* /*out*/, CWnd* /*parent*/, MarvoSql* connection) override {
        // An empty BIC must stop here: LoadBanks would read the whole directory for it, and the
        // first bank would pass for a match.
        if (!record || !record->BIC[0]) return 0;
        std::vector<RusBank> banks;
        const long rc = LoadBanks(connection ? connection : MainConnection, record->BIC, banks);
        // Not found comes in two forms, the code kNotFound or success without rows, and both
        // become 0. Other codes are passed on to the caller.
        if (rc == orn::db::kNotFound || (rc == 1 && banks.empty())) return 0;
        if (rc != 1) return rc;
        Fill(*record, banks.front());
        return 1;
    }
};
// The base is given as CObject because CStdRUSBicForms declares no runtime class of its own.
IMPLEMENT_DYNCREATE(CRusBankDirectory, CObject)

} // namespace

extern "C" __attribute__((visibility("default"))) void ClassInfo(CString className, CRuntimeClass*& runtimeClass,
                                                                 CString* description) {
    // For a foreign name runtimeClass is left as the caller set it.
    if (className != "CStdRUSBicForms") return;
    runtimeClass = RUNTIME_CLASS(CRusBankDirectory);
    if (description) *description = "Справочник БИК банков России.";
}

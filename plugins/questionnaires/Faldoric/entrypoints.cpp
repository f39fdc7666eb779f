// Faldoric: the overdraft application (query type 508) under a campaign of
// the bank, the answer to a document of a register the bank sent. A new or
// copied application is bound to its document first; the campaign's last
// valid day decides whether it may be stored and sent.
#include <cstdlib>
#include <cstring>
#include <optional>

#include "campaign.h"
#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "faldoricdlg.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/entrypoints.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "resource.h"

namespace {

void DialogNotMade(HWND owner) {
    ::MessageBox(owner, "Ошибка создания диалога запроса CFaldoricDlg", "Сообщение", MB_OK | MB_ICONERROR);
}

int Run(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent) {
    CModuleResourceManage resources(faldoric::ResourceModule());
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    return orn::checkmsg::Guard("AddEditQuery", IDCANCEL, [&]() -> int {
        std::optional<CFaldoricDlg> made;
        try {
            made.emplace(mode, params, account, id, status, parent);
        } catch (CException* e) {
            e->Delete();
            DialogNotMade(owner);
            return IDCANCEL;
        } catch (...) {
            DialogNotMade(owner);
            return IDCANCEL;
        }
        CFaldoricDlg& dlg = *made;
        if (mode == QUERY_MODE_NEW || mode == QUERY_MODE_COPY) {
            long reestrId = 0, numDoc = 0;
            if (!quest::PickReestrDoc(faldoric::kQueryType, mode, id, parent, &reestrId, &numDoc))
                return IDCANCEL;
            dlg.SetReestr(reestrId, numDoc);
            faldoric::Campaign campaign;
            faldoric::LoadCampaign(reestrId, numDoc, campaign, owner);
            dlg.SetCampaign(campaign);
            if (faldoric::CampaignExpired(campaign.validTill)) {
                ::MessageBox(owner, faldoric::ExpiredText(campaign.validTill, false), "Сообщение",
                             MB_OK | MB_ICONINFORMATION);
                dlg.DisallowSave();
            }
        }
        const INT_PTR result = dlg.DoModal();
        if (result == -1) { // its template could not be had
            DialogNotMade(owner);
            return IDCANCEL;
        }
        return static_cast<int>(result);
    });
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return Run(mode, params, account, id, status, parent);
}

// The caller's ID and status are left as they are.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    return Run(mode, params, account, id ? *id : 0, status ? *status : 0, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int ctrlId = -1, page = -1;
    return faldoric::CheckQueryInternal(query, parent, &ctrlId, &page, 1);
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}

// An application goes to the bank only while its campaign is valid.
ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery* query, int newStatus, CWnd* parent) {
    CModuleResourceManage resources(faldoric::ResourceModule());
    if (newStatus != 17 || !query) return 1;
    return orn::checkmsg::Guard("PrefStateQuery", 0, [&]() -> int {
        long reestrId = 0, numDoc = 0;
        for (const sInputParam& p : query->InputParams) {
            if (std::strcmp(p.Name, "ReestrID") == 0) reestrId = std::atol(p.Value);
            if (std::strcmp(p.Name, "NumDoc") == 0) numDoc = std::atol(p.Value);
        }
        if (reestrId == 0 || numDoc == 0) return 1;
        faldoric::Campaign campaign;
        faldoric::LoadCampaign(reestrId, numDoc, campaign, parent ? parent->GetSafeHwnd() : nullptr);
        if (!faldoric::CampaignExpired(campaign.validTill)) return 1;
        query->Err.ErrorText = faldoric::ExpiredText(campaign.validTill, true);
        return 0;
    });
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}
ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}

// Istrane: the card contract application. A new application is of type 253;
// a stored one of the older type 241 keeps its type, its form (with the card
// kinds and the linked limits) and its own size in the profile.
#include "accountcert.h"
#include "contractcheck.h"
#include "contractform.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"

namespace {

orn::accountcert::CCertForm* MakeOldForm(orn::accountcert::CCertHost* host) {
    return new CContractForm(host, istrane::kOldQueryType);
}

orn::accountcert::CCertForm* MakeForm(orn::accountcert::CCertHost* host) {
    return new CContractForm(host, istrane::kQueryType);
}

const orn::accountcert::CertPlugin kOldPlugin = {istrane::kOldQueryType,
                                                 IDD_ISTRANE_HOST,
                                                 IDD_ISTRANE_FORM241,
                                                 IDI_ISTRANE,
                                                 45,
                                                 "DialogParameters\\Istrane\\CStdFormDlg",
                                                 1002,
                                                 istrane::ResourceModule,
                                                 MakeOldForm,
                                                 istrane::CheckQueryInternal};

const orn::accountcert::CertPlugin kPlugin = {istrane::kQueryType,
                                              IDD_ISTRANE_HOST,
                                              IDD_ISTRANE_FORM253,
                                              IDI_ISTRANE,
                                              45,
                                              "DialogParameters\\Istrane2\\CStdFormDlg",
                                              1002,
                                              istrane::ResourceModule,
                                              MakeForm,
                                              istrane::CheckQueryInternal};

// The stored query's type decides the form; a query that cannot be read is a new one.
const orn::accountcert::CertPlugin& PluginOf(long id) {
    if (id <= 0) return kPlugin;
    CLIENT_SQUERY::sQuery stored;
    stored.ID = id;
    stored.Load(MainConnection);
    return stored.QueryType == istrane::kOldQueryType ? kOldPlugin : kPlugin;
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::accountcert::AddEditQuery(PluginOf(id), mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return orn::accountcert::CheckQuery(query && query->QueryType == istrane::kOldQueryType ? kOldPlugin : kPlugin,
                                        query, parent);
}

// The register settings of the organisation: whether the period dialog starts
// from its last choice, and the print form of each query type of the register.
#include <algorithm>
#include <cstdio>

#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "platform/win/profile.h"
#include "reestr.h"

bool sReestrSettings::operator==(const sReestrSettings& other) const {
    if (StoreLastParam != other.StoreLastParam || Forms.size() != other.Forms.size()) return false;
    for (const sReestrPrintForm& theirs : other.Forms)
        for (const sReestrPrintForm& mine : Forms)
            if (mine.QueryType == theirs.QueryType && mine.FormId != theirs.FormId) return false;
    return true;
}

void sReestrSettings::Load() {
    const CString section = ReestrProfileSection();
    StoreLastParam = static_cast<int>(orn::profile::GetInt(section, "StoreLastParam", 0));
    for (sReestrPrintForm& form : Forms) {
        CString entry;
        entry.Format("%ld", form.QueryType);
        form.FormId = orn::profile::GetString(section, entry, "");
        if (!form.FormId.IsEmpty()) continue;
        if (form.QueryType == 9)
            form.FormId = "Belvorant";
        else
            form.FormId.Format("Belvorant%ld", form.QueryType);
    }
}

void sReestrSettings::Save() const {
    const CString section = ReestrProfileSection();
    orn::profile::WriteInt(section, "StoreLastParam", StoreLastParam);
    for (const sReestrPrintForm& form : Forms) {
        CString entry;
        entry.Format("%ld", form.QueryType);
        orn::profile::WriteString(section, entry, form.FormId);
    }
}

void CReestrDoc::InitPrintForms(sReestrSettings& settings) {
    const Passport* p = GetPassport();
    m_bankNo = p ? GetBankNoByName(p->BankName) : 0;
    // The print offers every type of the kind, the documents' register all
    // eleven of its set (the period dialog offers the first nine).
    const std::vector<long>& types = ReestrKindTypes(m_kind == kReestrDocs && m_bankNo != 9 ? kReestrPS : m_kind,
                                                     m_bankNo == 9);
    std::vector<sQueryType> list;
    LoadQueryTypesList(list, MainConnection);
    for (const sQueryType& t : list) {
        if (std::find(types.begin(), types.end(), static_cast<long>(t.QueryType)) == types.end()) continue;
        sReestrPrintForm form;
        form.QueryType = t.QueryType;
        form.TypeText.Format("%03ld - %s", static_cast<long>(t.QueryType), t.Name);
        form.Builder = ReestrPrintBuilderOf(t.QueryType);
        settings.Forms.push_back(form);
    }
}

const sReestrPrintForm* CReestrDoc::PrintForm(long queryType) const {
    for (const sReestrPrintForm& form : m_settings.Forms)
        if (form.QueryType == queryType) return &form;
    return nullptr;
}

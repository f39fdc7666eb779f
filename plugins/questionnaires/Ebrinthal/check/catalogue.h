// The guarantor questionnaire's parameters as its check knows them: every
// name with the forms it is read in, and the values of one query read by that
// table (the later of two parameters of a name wins; a name the table does not
// hold is passed over).
#pragma once
#include <cstddef>
#include <vector>

#include "core/carbonel/date.h"
#include "database/guarantorparams.h"
#include "platform/win/cstring.h"
#include "pluginlib/squery.h"
#include "plugins/questionnaires/common/address.h"

namespace ebrinthal {

using orn::db::kA;
using orn::db::kD;
using orn::db::kE;
using orn::db::kFormDefault;
using orn::db::kN;
using orn::db::kN1;
using orn::db::kR;
using orn::db::kT;
using orn::db::kX;
using CatalogueEntry = orn::db::GuarantorParam;

// The entry of the name (exact, case-sensitive), or null.
const CatalogueEntry* FindInCatalogue(const char* name);

// The values of one query as the check reads them. Reading empties the
// print texts of form kE and puts "974" into an empty charter-fund currency;
// a date that is no date throws DateError. Asking for a name the catalogue
// does not hold is a fault of the caller (std::logic_error).
class Values {
public:
    explicit Values(CLIENT_SQUERY::sQuery& query);

    // The parameter of the name, null when the query lacks it.
    sInputParam* Ref(const char* name) const;
    bool Has(const char* name) const { return Ref(name) != nullptr; }
    // Empty when the query lacks it.
    CString Text(const char* name) const;
    bool Empty(const char* name) const { return Text(name).IsEmpty(); }
    // The name's whole-number form, with its value for an empty text or a
    // missing parameter; a name read as text only gives its leading digits.
    long Number(const char* name) const;
    double Amount(const char* name) const;
    // The empty date when the text is empty or the query lacks it.
    Date DateOf(const char* name) const;

    // Writes the value where the query holds the parameter.
    void Set(const char* name, const CString& value);
    void SetLong(const char* name, long value);

private:
    const CatalogueEntry& Entry(const char* name) const;
    std::vector<sInputParam*> m_refs; // by catalogue index
};

// An address from the parameters it is kept in, its line as stored.
sAddress AddressOf(const Values& v, const AddressParams& names);

} // namespace ebrinthal

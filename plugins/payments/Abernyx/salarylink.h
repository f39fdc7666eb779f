// What the list page and the outside list module "res\Salary.dll" pass each
// other: the list's own details and the two exports the page looks up.
#pragma once
#include "core/carbonel/date.h"
#include "paylist.h"
#include "platform/win/cstring.h"

namespace abernyx {

// The list's details the module may return; the page creates it empty.
struct sListHeader {
    CString Number;
    Date ListDate{0L};
    CString Purpose;
    CString Month;
    CString Year;
};

// Modes of ListImport: the import file, the social fund (FSZN) file, the
// staff dictionary, the stored lists.
enum { SALARY_IMPORT_FILE = 1, SALARY_IMPORT_FSZN = 2, SALARY_STAFF = 3, SALARY_LISTS = 4 };

} // namespace abernyx

// 1 when the module changed the rows (and may have filled the header). Every
// row it leaves is a whole sPayItem that the page owns afterwards.
using PFN_LISTIMPORT = int (*)(abernyx::PayItems* rows, abernyx::sListHeader* header, int mode);
// 1 when the user added a new kind of income (analytic type 80).
using PFN_ADD_A80 = int (*)();

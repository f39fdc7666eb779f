// The outside functions the dictionary lists and the tree field call, each a
// small layer of our own:
// - Sudrevan, the analytic library: used only when a module "SUDREVAN.DLL" is
//   already loaded in the process, its exports looked up by name at each call;
// - Yellibrand, the forms information: which document types a form of an
//   operation type takes;
// - the host's analytic loader "LoadAnalytic32".
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"

class MarvoSql;

// ---- Sudrevan ----
typedef void (*PFN_LoadAnalyticToCombo)(long type, CComboBox* combo);
typedef void (*PFN_LoadAnalyticToComboByRelation)(long type, CComboBox* combo, const char* text,
                                                  long relation);
typedef void (*PFN_LoadAnalyticToComboByProperty)(long type, CComboBox* combo, const char* text1,
                                                  const char* text2);

namespace orn::outside {
// The export of Sudrevan when that library is loaded and has it; null
// otherwise. The library is never loaded from here.
FARPROC SudrevanExport(const char* name);
} // namespace orn::outside

// ---- Yellibrand ----
// Non-zero when documents of the type are valid for forms of the operation
// type. Every pair is valid until the forms information says otherwise.
extern "C" int IsValidFormInfo(long operType, long docType);
namespace orn::outside {
// The forms information of an operation type: the document types its forms
// take (replaces what was set before; an empty list takes none).
void SetFormInfo(long operType, const std::vector<long>& docTypes);
void ClearFormInfo();
} // namespace orn::outside

// ---- the host's analytic loader ----
// Fills list (emptied first) with the codes of the analytic type in code
// order; a null connection opens a connection with the default logon.
// Answers the procedure's return value.
long LoadAnalytic32(std::vector<sAnalytic>& list, long type, MarvoSql* connection = nullptr);

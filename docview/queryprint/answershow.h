// A query's bank answers as the coded fields of a print form or an export,
// and the fields written as "name=value" lines of the query files. The
// journal and the export library share them.
#pragma once
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"
#include "specialtype.h"

struct sParamExpImp;
namespace CLIENT_SQUERY {
class sQuery;
}

// The header field and the fields of every answer of the query (continuation
// lines joined; the signature fields doubled as "B..."). plain keeps the
// stored values.
void FillDocShowAnswers(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, int plain, sQueryType* type,
                        std::vector<CParam>* params);
// The fields as the query export writes them: one "name=value" line each
// between the separators (in the OEM code page when the settings say so).
void WriteQueryParamsText(CDocShowArray* list, std::FILE* file, const sParamExpImp& settings);
void WriteQueryParamsText(const std::vector<std::pair<CString, CString>>& list, std::FILE* file,
                          const sParamExpImp& settings);

// A query's parameters and the bank's answers as the coded fields of a print
// form: display values of special formats, the answers read from the
// database, and the fields written as "name=value" lines.
#pragma once
#include <cstdio>
#include <vector>

#include "pluginlib/specialtype.h"

class CDocShowArray;
class CParam;
class sQueryType;
struct sItemDocShow;
struct sParamExpImp;
namespace CLIENT_SQUERY {
class sQuery;
}

// The header field and the fields of every answer of the query (continuation
// lines joined; the signature fields doubled as "B..."). plain keeps the
// stored values.
void FillDocShowAnswers(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, int plain, sQueryType* type,
                        std::vector<CParam>* params);
void WriteQueryParamsText(CDocShowArray* list, std::FILE* file, const sParamExpImp& settings);

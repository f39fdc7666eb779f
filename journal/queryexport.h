// The bank's answers to a query as name and value (continuations joined, the
// signature fields doubled as "B..."), and the run of the user's converter.
#pragma once
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"

class MarvoSql;

std::vector<std::pair<CString, CString>> ReadAnswers(long queryId, MarvoSql* sql);
// 0 when the converter ended well (or the user goes on after an error), -1 otherwise.
int RunConverter(const CString& converter, const CString& file);

struct sParamExpImp;
// The fields of a list as the export writes them: one "name=value" line each
// between the separators (in the OEM code page when the settings say so).
void WriteQueryParamsText(const std::vector<std::pair<CString, CString>>& list, std::FILE* file,
                          const sParamExpImp& settings);

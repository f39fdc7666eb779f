// The bank's answers to a query as name and value (continuations joined, the
// signature fields doubled as "B..."), and the run of the user's converter.
#pragma once
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"
#include "pluginlib/answershow.h"

class MarvoSql;

std::vector<std::pair<CString, CString>> ReadAnswers(long queryId, MarvoSql* sql);
// 0 when the converter ended well (or the user goes on after an error), -1 otherwise.
int RunConverter(const CString& converter, const CString& file);

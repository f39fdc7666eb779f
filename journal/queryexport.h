// The bank's answers to a query as name and value (continuations joined, the
// signature fields doubled as "B..."), and the run of the user's converter.
#pragma once
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"
#include "docview/queryprint/answershow.h"
#include "pluginlib/converter.h"

class MarvoSql;

std::vector<std::pair<CString, CString>> ReadAnswers(long queryId, MarvoSql* sql);

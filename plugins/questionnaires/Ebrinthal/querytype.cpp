/*
 * Holds the plug-in's one query type record, which LoadQueryType fills and QueryTypeRecord returns
 * by reference.
 */
#include "parts.h"
#include "plugins/questionnaires/common/querydlg.h"

namespace ebrinthal {

namespace {

sQueryType g_queryType;

} // namespace

sQueryType& QueryTypeRecord() {
    return g_queryType;
}

void LoadQueryType() {
    quest::LoadQueryType(g_queryType, kQueryType);
}

} // namespace ebrinthal

// The general guarantee application's check, for the form's OK and for a
// stored query: the rules, the attached guarantee text and the print values.
#pragma once
#include "pluginlib/squery.h"

class CWnd;

namespace helvaron {

constexpr long kQueryType = 164;

// 1 accepted, -11 refused (shown). control: the form's control to focus;
// stored: the query comes from the database (its "_FTable" is a table);
// editKind 1: the bank's edit, which leaves a draft's file alone.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int stored, int editKind);

} // namespace helvaron

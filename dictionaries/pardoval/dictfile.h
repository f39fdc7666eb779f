// The import format of a user dictionary: one "[REC]" block per record, its
// body the fields "TypeDic", "NameRec" and one per extended parameter (named
// by its identifier), in the text-exchange layout.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "firm.h"

// The block of one record (with its CR LF).
std::string DictRecordBlock(const sFirm& record);

// Reads the blocks in file order. definitions(type) gives the parameter
// definitions of a dictionary type; it is asked again only when the type
// changes from one block to the next. A parameter is created only for a
// defined identifier with a non-empty value. stop is asked before each block.
bool ParseDictFile(const std::string& text, std::vector<sFirm>& out,
                   const std::function<const std::vector<sExtParam>&(long)>& definitions,
                   const std::function<bool()>& stop);

// What the dictionary keeps of a type and its codes' extra fields, without a
// window: the type's record, its "/"-lists of field names and formats cut into
// three pieces, and the values packed into a code's three contents.
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The description of one analytic type.
struct sAnalyticType {
    LONG AnalyticType = 0;
    BYTE IsQuantityCompute = 0;
    LONG RelationAnType[5] = {};
    char Name[256] = {};
    char Applications[3][256] = {};
    char ApplicStructure[3][256] = {};
};

// The parts of a "/"-list joined from pieces: pieces follow each other, a
// piece's leading "/" dropped after a text that ends with one.
std::string JoinPieces(const char* const* pieces, int count);
// The items of a "/item/item/" list, in order (the text before the first "/" is not one).
std::vector<std::string> ListParts(const std::string& list);
// Packs the values into three contents pieces ("/a/b\c/"): "/" inside a value
// becomes "\". False when they do not fit into the three pieces.
bool PackContents(const std::vector<CString>& values, CString (&contents)[3]);

// A list's items in order from its three pieces.
std::vector<std::string> JoinList(const char (&pieces)[3][256]);
// Cuts the items into three pieces, each below 250 characters; false (the
// pieces untouched) when they do not all fit.
bool SplitList(const std::vector<std::string>& items, char (&pieces)[3][256]);
// Puts the name and format at a position of both lists (an item there is
// replaced, a position at or past the end appends); false when the lists
// would not fit, the record unchanged.
bool SetApplication(size_t position, sAnalyticType& type, const std::string& name, const std::string& format);
// Removes the item at a position from both lists; past the end changes nothing.
void DeleteApplication(size_t position, sAnalyticType& type);

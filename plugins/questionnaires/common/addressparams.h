// An address read from and written into the parameters it is kept in.
#pragma once
#include <vector>

#include "address.h"
#include "pluginlib/cparam.h"

class MarvoSql;

namespace quest {

// Reads the address and resolves its names; false with the reader's text.
bool ReadAddress(std::vector<CParam>& params, const AddressParams& names, sAddress& address, CString& error);
// Writes the parts; the line only for an address abroad (a resident's line is
// built from its parts). False with the writer's text.
bool WriteAddress(std::vector<CParam>& params, const AddressParams& names, const sAddress& address,
                  CString& error);

} // namespace quest

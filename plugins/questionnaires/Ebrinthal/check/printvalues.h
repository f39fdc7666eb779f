// The texts the questionnaire's print form takes from the query: marks of the
// option boxes, names, dates in words, lengths of service, telephone lists,
// addresses in one line and the tables as numbered cells, written into the
// query's own parameters where it holds them.
#pragma once
#include "catalogue.h"

namespace ebrinthal {

// The common texts, then those of the kind (1 legal entity, 2 entrepreneur).
void WritePrintValues(Values& v, int kind);

} // namespace ebrinthal

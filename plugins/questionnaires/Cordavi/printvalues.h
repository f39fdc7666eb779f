// The texts the questionnaire's print form takes from the query: markers of
// the option boxes, names, dates in words, periods, telephone lists and the
// currency labels, written into the query's own parameters where it has them.
#pragma once
#include "checkvalues.h"

namespace cordavi {

// The print texts that hold nothing unless a rule writes them, emptied first.
void ClearPrintTargets(CheckValues& v);
// The common texts, then those of the form kind (1 organisation, 2 entrepreneur).
void WritePrintValues(CheckValues& v, int kind);

} // namespace cordavi

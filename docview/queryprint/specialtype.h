// A query parameter or a bank answer as a print form shows it: the value of
// a special format (an analytic code, a flag, an amount) rewritten into its
// display form. The journal's print and export and the plug-ins that print
// their own queries share it; a module that calls it links the viewer, whose
// field list it fills.
#pragma once
#include <vector>

class CDocShowArray;
class CParam;
class sQueryType;
struct sItemDocShow;

// Rewrites one field's value into its display form (an analytic code into its
// name, a flag into words, an amount into the amount layout); may append
// companion fields to the list. With listSwitch set the format comes from the
// form parameters, otherwise from the type's special-types text and answers.
void CheckItemIsSpecialType(sItemDocShow* item, int listSwitch, CDocShowArray* list,
                            std::vector<CParam>* params, sQueryType* type);

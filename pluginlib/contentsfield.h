// Writing one "/"-separated part of an analytic code's contents, the
// counterpart of sChoiceAnalytic::GetContentsPart.
#pragma once
#include <initializer_list>

struct sChoiceAnalytic;

// Replaces part n (from 1) of the contents with the value, every "/" in it
// written as "~"; missing parts before it are added empty. The contents are
// laid over the three fields so that GetContentsPart reads them back.
void SetContentsField(sChoiceAnalytic& code, int n, const char* value);
// Replaces the whole contents with parts 1, 2 ... from the values: what
// SetContentsField for each in turn gives on empty contents, laid out once.
void SetContentsFields(sChoiceAnalytic& code, std::initializer_list<const char*> values);

// Writing one "/"-separated part of an analytic code's contents, the
// counterpart of sChoiceAnalytic::GetContentsPart.
#pragma once

struct sChoiceAnalytic;

// Replaces part n (from 1) of the contents with the value, every "/" in it
// written as "~"; missing parts before it are added empty. The contents are
// laid over the three fields so that GetContentsPart reads them back.
void SetContentsField(sChoiceAnalytic& code, int n, const char* value);

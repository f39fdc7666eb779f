// A query's parameters and the bank's answers as the coded fields of a print
// form: display values of special formats, the answers read from the
// database, and the fields written as "name=value" lines.
#pragma once
#include "docview/queryprint/answershow.h"

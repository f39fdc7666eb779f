// The parameter-check library of the program folder ("Kestlewin.dll") on a
// payment before it is stored. Without the library or its check nothing is
// accepted: an unchecked payment would go on to be signed and sent.
#pragma once

class CWnd;
namespace CLIENT_SQUERY {
class sQuery;
}

// The library's check of the query's parameters (mode 1): its answer, 1
// accepted; a refusal's text is shown under "Проверка параметров". A library
// or check that cannot be had is told and answers 0.
long RunParamCheckLibrary(long queryType, CLIENT_SQUERY::sQuery& query, CWnd* owner);

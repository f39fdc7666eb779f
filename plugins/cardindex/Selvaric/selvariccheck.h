// The check of a recall of settlement documents (189): the header, the list
// of documents row by row; it renames every document to the payment order's
// name, fills "_CBU" and "Version" and writes the list again.
#pragma once
#include "pluginlib/squery.h"

class CWnd;

namespace selvaric {

HINSTANCE Resources();
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, long* control, long* page);

} // namespace selvaric

// Jorrinth, the payment instruction library: its exports as callers look them
// up by name in "Jorrinth.dll" of the program folder.
//
//   CreateSignQuery   signs a query's instruction text (and its attached
//                     files) with the officer's key and stores the signatures
//   CreateBuffer      the payment instruction text of a query
//   Jorrinth          writes the query's encrypted send file, with the
//   JorrinthEx        caller's functions or a crypto service object
//   JorrinthSendFileName  where the send file of a query is written
//   JorrinthRemoveLeftSendFiles  removes the send files that ended
//                     processes left (a killed session's)
//
// Every export answers through its result and message; none lets an
// exception out. Calls are served one at a time (the crypto binding and the
// templates are process-wide), but for the caller's crypto functions in
// JorrinthSendData, which run beside the other threads' calls.
#pragma once
#include <vector>

#include "platform/win/types.h"
#include "pluginlib/mailmodules.h"

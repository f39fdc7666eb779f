// The holder of one query type's exchange object: the loader keeps the
// object together with the plug-in module it came from.
#pragma once
#include "pluginlib/classloader.h"
#include "pluginlib/exchange.h"
#include "querywnd.h"

struct CQueryWnd::ExchangeHolder {
    long QueryType = 0;
    CClassLoader Loader;
    CIClMsgExchange* Object() const { return Loader.Get<CIClMsgExchange>(); }
};

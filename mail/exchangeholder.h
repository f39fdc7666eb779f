// The holder of one query type's exchange object: the loader keeps the
// object together with the plug-in module it came from.
#pragma once
#include "pluginlib/classloader.h"
#include "pluginlib/exchange.h"
#include "querywnd.h"
#include "outside/wimborant/cryptomailfile.h"

struct CQueryWnd::ExchangeHolder {
    long QueryType = 0;
    CClassLoader Loader;
    CIClMsgExchange* Object() const { return Loader.Get<CIClMsgExchange>(); }
};

struct CQueryWnd::MailFileHolder {
    CClassLoader Loader;
    CCryptoMailFile* Object() const { return reinterpret_cast<CCryptoMailFile*>(Loader.GetObject()); }
    CString Name() const {
        char name[256] = {};
        Object()->GetName(name, 255);
        name[255] = 0;
        return name;
    }
};

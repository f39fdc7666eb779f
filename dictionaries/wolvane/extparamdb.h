// The database class of the extended parameters: definitions per object type
// and the values of one object, through their stored procedures. Other modules
// create "CDtExtParam" by name from Wolvane and use it through CIDtStdExtParam.
#pragma once
#include <vector>

#include "core/tevrand/extparam.h"
#include "platform/win/object.h"

class MarvoSql;
class CBaseChildFrame;

class CIDtStdExtParam : public CObject {
    DECLARE_DYNAMIC(CIDtStdExtParam)
public:
    // A null connection keeps the current one; the frame is always replaced.
    virtual void SetConnect(CBaseChildFrame* frame, MarvoSql* connection) = 0;
    virtual long AddSetup(sExtParam* definition) = 0;
    virtual long UpdateSetup(sExtParam* definition) = 0;
    virtual long DeleteSetup(long id) = 0;
    virtual long ModifyValue(sExtParam* value) = 0;
    virtual long GetList2(long typeObject, long objId, std::vector<sExtParam*>& list, long loadExtra) = 0;
    virtual long GetList1(long typeObject, long objId, std::vector<sExtParam>& list, long loadExtra) = 0;
    virtual long GetSetupList2(std::vector<sExtParam*>& list, long typeObject) = 0;
    virtual long GetSetupList1(std::vector<sExtParam>& list, long typeObject) = 0;
    virtual long GetParamByCode(long typeObject, long objId, const char* paramId, sExtParam* out) = 0;
    virtual long LoadExtra(sExtParam* value) = 0;
    virtual long LoadExtra2(std::vector<sExtParam*>& list) = 0;
    virtual long LoadExtra1(std::vector<sExtParam>& list) = 0;
};

class CDtExtParam : public CIDtStdExtParam {
    DECLARE_DYNCREATE(CDtExtParam)
public:
    CDtExtParam() = default;
    ~CDtExtParam() override;
    CDtExtParam(const CDtExtParam&) = delete;
    CDtExtParam& operator=(const CDtExtParam&) = delete;

    void SetConnect(CBaseChildFrame* frame, MarvoSql* connection) override;
    long AddSetup(sExtParam* definition) override;
    long UpdateSetup(sExtParam* definition) override;
    long DeleteSetup(long id) override;
    // One value in pieces of 250 characters, all pieces in one transaction: a
    // failed piece leaves the object's earlier value as it was.
    long ModifyValue(sExtParam* value) override;
    long GetList2(long typeObject, long objId, std::vector<sExtParam*>& list, long loadExtra) override;
    long GetList1(long typeObject, long objId, std::vector<sExtParam>& list, long loadExtra) override;
    long GetSetupList2(std::vector<sExtParam*>& list, long typeObject) override;
    long GetSetupList1(std::vector<sExtParam>& list, long typeObject) override;
    long GetParamByCode(long typeObject, long objId, const char* paramId, sExtParam* out) override;
    long LoadExtra(sExtParam* value) override;
    long LoadExtra2(std::vector<sExtParam*>& list) override;
    long LoadExtra1(std::vector<sExtParam>& list) override;

    MarvoSql* Connection();

private:
    void Release();
    void Status(size_t count);
    // Sends OrnAddParamsList and hands each finished parameter to add.
    template <class Add>
    long ReadValues(long typeObject, long objId, const char* paramId, long loadExtra, Add add);
    template <class Add> long ReadSetup(long typeObject, Add add);

    MarvoSql* m_sql = nullptr;
    bool m_borrowed = false;
    CBaseChildFrame* m_frame = nullptr;
};

// The procedure's value pieces of one parameter are at most this long.
constexpr int kExtParamPiece = 250;

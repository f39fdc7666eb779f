/*
 * Turns dictionary records into text blocks and back through CTextExchange. Both directions use
 * the same field names, so a name changed in one must change in the other, or written files no
 * longer read back.
 */
#include "dictfile.h"

#include <cstdlib>

#include "core/tevrand/textexchange.h"

std::string DictRecordBlock(const sFirm& record) {
    CTextExchange body;
    long type = record.DictType;
    body.AddField("TypeDic", type);
    body.AddField("NameRec", record.Name);
    for (const auto& p : record.ExtParams)
        body.AddField(p.ParamID, p.Value);
    CTextExchange block;
    block.AddOptField("REC", body.GetDataBuffer());
    return block.GetDataBuffer().str();
}

bool ParseDictFile(const std::string& text, std::vector<sFirm>& out,
                   const std::function<const std::vector<sExtParam>&(long)>& definitions,
                   const std::function<bool()>& stop) {
    CTextExchange file(text.c_str());
    CTextExchange body;
    long previous = 0;
    std::vector<sExtParam> cached;
    for (int found = file.FindFirstBlock("[REC]", body); found; found = file.FindNextBlock(body)) {
        // Stopping leaves the records read so far in out. The vector is not cleared at the start
        // either, so records are appended to what the caller passed.
        if (stop && stop()) return false;
        sFirm record;
        long type = 0;
        body.GetNeedField("TypeDic", type);
        record.DictType = type;
        CString name;
        body.GetNeedField("NameRec", name);
        record.Name = name;
        // The definitions are copied, so they do not depend on how long the returned reference
        // lives. Blocks of types 8, 8, 5, 8 ask for them three times.
        if (type != previous) cached = definitions(type);
        previous = type;
        for (const auto& d : cached) {
            CString value;
            if (body.GetNeedField(d.ParamID, value) != 0 || value.IsEmpty()) continue;
            sExtParam p;
            p.TypeObject = type;
            p.ParamID = d.ParamID;
            p.Value = value;
            record.ExtParams.push_back(p);
        }
        out.push_back(record);
    }
    return true;
}

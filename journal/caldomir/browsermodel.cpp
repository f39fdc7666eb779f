// The browser's nodes, their texts, counts and keys.
#include "browsermodel.h"

#include <algorithm>
#include <cstring>

#include "core/ostrevan/currencydict.h"

namespace {

CString IbanText(const IBAN& iban, eIBANPrintable form) {
    char buffer[IBAN::PrintSize + 1] = {};
    if (!iban.IsEmpty()) iban.Get(buffer, sizeof buffer, form);
    return buffer;
}

const char* FixedText(char kind) {
    switch (kind) {
    case 'A':
        return "ЗАПРОСЫ ЗА СЕГОДНЯ";
    case 'Q':
        return "Все запросы";
    case 'U':
        return "Запросы ожидающие обработки";
    case 'R':
        return "Запросы по рублевым счетам";
    case 'V':
        return "Запросы по валютным счетам";
    }
    return "";
}

std::unique_ptr<sBrowserNode> MakeNode(char kind) {
    auto node = std::make_unique<sBrowserNode>();
    node->kind = kind;
    return node;
}

} // namespace

const sQueryType* BrowserModel::FindType(long type) const {
    for (const sQueryType& t : types)
        if (t.QueryType == type) return &t;
    return nullptr;
}

char BrowserModel::KindOfType(long type) const {
    const sQueryType* t = FindType(type);
    if (!t) return 0;
    switch (t->AccountKind) {
    case 0:
        return 'q';
    case 1:
        return 'b';
    case 2:
        return 'c';
    }
    return 0;
}

void BrowserModel::Tally() {
    m_tally = sTally();
    // The kind of each type as KindOfType gives it: the first listed of a number.
    std::map<long, char> kinds;
    for (const sQueryType& t : types)
        kinds.emplace(t.QueryType, KindOfType(t.QueryType));
    for (const sBrowserQuery& q : today) {
        ++m_tally.all;
        ++m_tally.byType[q.type];
        ++m_tally.byTypeAccount[{q.type, q.account}];
        const auto kind = kinds.find(q.type);
        if (kind == kinds.end()) continue;
        if (kind->second == 'b') ++m_tally.rouble, ++m_tally.roubleByAccount[q.account];
        if (kind->second == 'c') ++m_tally.currency, ++m_tally.currencyByAccount[q.account];
    }
}

long BrowserModel::Count(char kind, const Account& account, long type) const {
    auto find = [](const auto& counts, const auto& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0L : found->second;
    };
    switch (kind) {
    case 'A':
        return m_tally.all;
    case 'B':
        return find(m_tally.roubleByAccount, account);
    case 'R':
        return m_tally.rouble;
    case 'C':
        return find(m_tally.currencyByAccount, account);
    case 'V':
        return m_tally.currency;
    case 'b':
    case 'c':
        return account == 0L ? find(m_tally.byType, type)
                             : find(m_tally.byTypeAccount, std::pair(type, account));
    case 'q':
        return find(m_tally.byType, type);
    case 'U':
        return awaiting;
    }
    return 0;
}

void BrowserModel::UpdateNodeCount(sBrowserNode& node) const {
    if (node.kind == 'G') {
        node.count = 0;
        for (const auto& child : node.children)
            node.count += Count(child->kind, child->account, child->queryType);
    } else {
        node.count = Count(node.kind, node.account, node.queryType);
    }
    node.text = node.base;
    if (node.count != 0) node.text.Format("%s (%d)", node.base.GetString(), static_cast<int>(node.count));
    if (node.flags & 1) node.text += "(Просмотр)";
}

void BrowserModel::SetTexts(sBrowserNode& node) const {
    switch (node.kind) {
    case 'A':
    case 'Q':
    case 'U':
    case 'R':
    case 'V':
        node.base = FixedText(node.kind);
        break;
    case 'B':
    case 'C': {
        CString text = IbanText(node.iban, IBAN_PRINTABLE);
        if (ibanMode && node.currency != 0) {
            char iso[11] = {};
            CCurrencyDictionary::GetISO(node.currency, iso, sizeof iso);
            text += CString(" (") + iso + ") ";
        }
        text += ibanMode ? " " : (node.kind == 'B' ? " - рубли " : " - валюта ");
        node.base = text + node.description;
        break;
    }
    case 'b':
    case 'c':
    case 'q': {
        const sQueryType* t = FindType(node.queryType);
        node.base.Format("%ld - %s", node.queryType, t ? t->Name : "");
        break;
    }
    default:
        break; // a group keeps the text it was made with
    }
    UpdateNodeCount(node);
}

CString BrowserModel::NodeKey(const sBrowserNode& node) {
    CString key;
    key.Format("%s_%d_%c_%d",
               node.kind == 'G' ? node.base.GetString() : IbanText(node.iban, IBAN_STORED).GetString(),
               static_cast<int>(node.queryType), node.kind, static_cast<int>(node.currency));
    return key;
}

void BrowserModel::AddTypeNodes(char kind, long journal, sBrowserNode* parent) {
    std::vector<std::unique_ptr<sBrowserNode>> readOnly;
    auto& list = parent ? parent->children : roots;
    for (const sQueryType& t : types) {
        if (t.AccountKind != journal) continue;
        auto node = MakeNode(kind);
        node->queryType = t.QueryType;
        if (std::strcmp(t.Mode, "ReadOnly") == 0) node->flags |= 1;
        if (parent) {
            node->account = parent->account;
            node->iban = parent->iban;
        }
        node->parent = parent;
        SetTexts(*node);
        (node->flags & 1 ? readOnly : list).push_back(std::move(node));
    }
    for (auto& node : readOnly)
        list.push_back(std::move(node));
}

void BrowserModel::AddAccounts(const std::vector<sBrowserAccount>& rows) {
    std::vector<std::unique_ptr<sBrowserNode>> nodes;
    for (const sBrowserAccount& row : rows) {
        auto node = MakeNode(row.rouble == 1 ? 'B' : 'C');
        node->account = row.account;
        node->iban.Set(row.iban);
        node->description = row.description.Left(50);
        node->centre = row.centre.Left(50);
        node->currency = row.currency;
        nodes.push_back(std::move(node));
    }
    if (groupType == 0) {
        for (auto& node : nodes)
            SetTexts(*node);
        if (ibanMode) {
            // Rouble accounts, then currency accounts, each by IBAN and currency.
            auto before = [](const std::unique_ptr<sBrowserNode>& a, const std::unique_ptr<sBrowserNode>& b) {
                if (a->kind != b->kind) return a->kind == 'B';
                const int c = a->iban.CompareAlpha(b->iban);
                return c != 0 ? c < 0 : a->currency < b->currency;
            };
            std::stable_sort(nodes.begin(), nodes.end(), before);
        }
        for (auto& node : nodes)
            roots.push_back(std::move(node));
        return;
    }
    auto keyOf = [this](const sBrowserNode& n) { return groupType == 1 ? n.description : n.centre; };
    std::vector<CString> keys;
    for (const auto& node : nodes) {
        const CString key = keyOf(*node);
        if (!key.IsEmpty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const CString& a, const CString& b) {
        return std::strcmp(a.GetString(), b.GetString()) < 0; // byte order
    });
    for (auto& node : nodes)
        SetTexts(*node);
    auto gather = [&](sBrowserNode& group, auto belongs) {
        for (auto& node : nodes) {
            if (!node || !belongs(*node)) continue;
            node->parent = &group;
            group.count += node->count;
            group.children.push_back(std::move(node));
        }
    };
    for (const CString& key : keys) {
        auto group = MakeNode('G');
        group->text = key;
        if (groupType == 1)
            group->base = key;
        else
            group->base.Format("ЦБУ № %s", key.GetString());
        gather(*group, [&](const sBrowserNode& n) { return keyOf(n) == key; });
        roots.push_back(std::move(group));
    }
    const bool left = std::any_of(nodes.begin(), nodes.end(), [](const auto& n) { return n != nullptr; });
    if (unite == 1 && left) {
        auto group = MakeNode('G');
        group->base = group->text = "Без группы";
        gather(*group, [](const sBrowserNode&) { return true; });
        roots.push_back(std::move(group));
    } else {
        for (auto& node : nodes)
            if (node) roots.push_back(std::move(node));
    }
    for (auto& node : roots)
        if (node->kind == 'G') {
            node->text = node->base;
            if (node->count >= 1) node->text.Format("%s (%ld)", node->base.GetString(), node->count);
        }
}

void BrowserModel::Build(const std::vector<sBrowserAccount>& accounts) {
    Tally();
    roots.clear();
    for (char kind : {'A', 'Q', 'U', 'R', 'V'}) {
        auto node = MakeNode(kind);
        SetTexts(*node);
        roots.push_back(std::move(node));
    }
    AddAccounts(accounts);
    // The account and category nodes as they stand now: the q nodes come after.
    std::vector<sBrowserNode*> top;
    for (auto& node : roots)
        top.push_back(node.get());
    for (sBrowserNode* node : top) {
        switch (node->kind) {
        case 'R':
        case 'B':
            AddTypeNodes('b', 1, node);
            break;
        case 'V':
        case 'C':
            AddTypeNodes('c', 2, node);
            break;
        case 'G':
            for (auto& child : node->children)
                AddTypeNodes(child->kind == 'B' ? 'b' : 'c', child->kind == 'B' ? 1 : 2, child.get());
            break;
        }
    }
    AddTypeNodes('q', 0, nullptr);
}

// The wrappers behind FromHandle of the handle classes (DCs, GDI objects, menus, image
// lists): the object attached to a handle, else a temporary wrapper made when first asked
// for and kept until the handle goes. The owner of the map holds its lock around every call.
#pragma once

#include <memory>
#include <unordered_map>

namespace orn::detail {

template <class Handle, class Wrapper> class HandleMap {
public:
    // The attached object, the temporary wrapper, or a new one from make(handle); make gives
    // nullptr for a handle that does not exist.
    template <class Make> Wrapper* Lookup(Handle h, Make make) {
        if (auto it = m_permanent.find(h); it != m_permanent.end()) return it->second;
        if (auto it = m_temporary.find(h); it != m_temporary.end()) return it->second.get();
        std::unique_ptr<Wrapper> w = make(h);
        if (!w) return nullptr;
        Wrapper* p = w.get();
        m_temporary.emplace(h, std::move(w));
        return p;
    }

    void Attach(Handle h, Wrapper* w) { m_permanent[h] = w; }

    // Forgets the attachment, unless the handle has since been attached to another object.
    void Detach(Handle h, const Wrapper* w) {
        if (auto it = m_permanent.find(h); it != m_permanent.end() && it->second == w) m_permanent.erase(it);
    }

    // The temporary wrapper of a handle that goes, handed to the caller to let go of it.
    std::unique_ptr<Wrapper> TakeTemporary(Handle h) {
        auto it = m_temporary.find(h);
        if (it == m_temporary.end()) return nullptr;
        std::unique_ptr<Wrapper> w = std::move(it->second);
        m_temporary.erase(it);
        return w;
    }

private:
    std::unordered_map<Handle, Wrapper*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Wrapper>> m_temporary;
};

} // namespace orn::detail

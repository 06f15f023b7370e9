/*
 * Keeps skins keyed by name and scale, and each stored skin holds one reference that the pool
 * releases when it is destroyed. LoadSkins builds skins from XML elements and stores them. GetSkin
 * looks up a name at a requested scale. When that scale is missing, it derives a copy at the
 * nearest standard scale from any standard-scale skin of that name, and stores the copy for later
 * calls. scaling_ lists the keys being derived, so a lookup made from inside Scale for the same
 * key returns null instead of recursing.
 */
#include "core/SSkinPool.h"

#include "core/SApplication.h"
#include "core/SSkinPoolMgr.h"

namespace SWUI {

const int SSkinPool::kStandardScales[6] = {100, 125, 150, 200, 250, 300};

// Unsigned arithmetic wraps, so long names stay in range. The scale is mixed in last, so one name
// at two scales falls into different buckets.
UINT SkinKeyTraits::Hash(const SkinKey& key) {
  UINT h = 0;
  const wchar_t* p = key.name.c_str();
  for (int i = 0, n = key.name.GetLength(); i < n; ++i) h = h * 33 + static_cast<UINT>(p[i]);
  return h * 32 + static_cast<UINT>(key.scale);
}

SSkinPool::~SSkinPool() {
  SPOSITION pos = skins_.GetStartPosition();
  while (pos) skins_.GetNext(pos)->m_value->Release();
  skins_.RemoveAll();
}

// Rounds down to a standard scale, and anything below 125 gives 100: 140 gives 125, 110 gives 100,
// 400 gives 300.
int SSkinPool::NormalizeSkinScale(int scale) {
  if (scale < kStandardScales[1]) return kStandardScales[0];
  int normal = kStandardScales[0];
  for (int standard : kStandardScales) {
    if (standard <= scale) normal = standard;
  }
  return normal;
}

ISkinObj* SSkinPool::Find(const SStringW& name, int scale) const {
  ISkinObj* skin = nullptr;
  skins_.Lookup(SkinKey{name, scale}, skin);
  return skin;
}

bool SSkinPool::Insert(const SkinKey& key, ISkinObj* skin) {
  // Insert takes over the caller's reference. It keeps the first skin for a key, and a refused
  // skin stays the caller's to release.
  if (skins_.Lookup(key) != nullptr) return false;
  skins_.SetAt(key, skin);
  return true;
}

int SSkinPool::LoadSkins(pugi::xml_node xmlNode) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!xmlNode || app == nullptr) return 0;
  SSkinPoolMgr* mgr = SSkinPoolMgr::getSingletonPtr();
  // While the skins initialise, this pool is the newest on the manager's stack, so names resolved
  // through the manager reach it first. RemoveNewest takes off only that one entry.
  if (mgr != nullptr) mgr->PushSkinPool(this);
  int count = 0;
  for (pugi::xml_node child = xmlNode.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const SStringW type(child.name());
    const SStringW name(child.attribute(L"name").value());
    if (type.IsEmpty() || name.IsEmpty()) continue;
    ISkinObj* skin = app->CreateSkinByName(type);
    if (skin == nullptr) continue;
    skin->InitFromXml(child);
    // The count includes skins that are then dropped as duplicates.
    ++count;
    // A second skin of the same name and scale is made but not kept: the first stays.
    if (!Insert(SkinKey{name, skin->GetScale()}, skin)) skin->Release();
  }
  if (mgr != nullptr) mgr->RemoveNewest(this);
  return count;
}

ISkinObj* SSkinPool::GetSkin(const SStringW& name, int scale) {
  if (ISkinObj* skin = Find(name, scale)) return skin;
  const int normal = NormalizeSkinScale(scale);
  if (ISkinObj* skin = Find(name, normal)) return skin;
  const SkinKey key{name, normal};
  for (const SkinKey& busy : scaling_) {
    if (busy == key) return nullptr;
  }
  // The scales are tried in ascending order and the first one present is the source: with 200 and
  // 300 stored, a request for 150 scales the 200 skin.
  for (int standard : kStandardScales) {
    ISkinObj* found = Find(name, standard);
    if (found == nullptr) continue;
    scaling_.Add(key);
    ISkinObj* copy = found->Scale(normal);
    scaling_.RemoveAt(scaling_.GetCount() - 1);
    // When Scale yields nothing, the unscaled skin is returned and nothing is stored, so the next
    // call tries again.
    if (copy == nullptr) return found;
    if (!Insert(key, copy)) {
      copy->Release();  // made meanwhile by a skin that scaled it on its own way
      return Find(name, normal);
    }
    return copy;
  }
  return nullptr;
}

}  // namespace SWUI

/*
 * Keeps a stack of skin pools and resolves a skin name by asking them from newest to oldest, so a
 * pool pushed later overrides one pushed earlier. The built-in pool is made in the constructor and
 * pushed first. It holds the skins reached by index through kBuiltinSkinNames, and PopSkinPool
 * refuses it. Each list entry holds a reference to its pool, and builtin_ holds one more of its
 * own.
 */
#include "core/SSkinPoolMgr.h"

#include "core/SSkinPool.h"

namespace SWUI {

namespace {

constexpr LPCWSTR kBuiltinSkinNames[] = {
    L"_skin.sys.checkbox",        L"_skin.sys.radio",           L"_skin.sys.focuscheckbox",
    L"_skin.sys.focusradio",      L"_skin.sys.btn.normal",      L"_skin.sys.scrollbar",
    L"_skin.sys.border",          L"_skin.sys.dropbtn",         L"_skin.sys.tree.toggle",
    L"_skin.sys.tree.checkbox",   L"_skin.sys.tab.page",        L"_skin.sys.header",
    L"_skin.sys.split.vert",      L"_skin.sys.split.horz",      L"_skin.sys.prog.bkgnd",
    L"_skin.sys.prog.bar",        L"_skin.sys.vert.prog.bkgnd", L"_skin.sys.vert.prog.bar",
    L"_skin.sys.slider.thumb",    L"_skin.sys.btn.close",       L"_skin.sys.btn.minimize",
    L"_skin.sys.btn.maxmize",     L"_skin.sys.btn.restore",     L"_skin.sys.menu.check",
    L"_skin.sys.menu.sep",        L"_skin.sys.menu.arrow",      L"_skin.sys.menu.border",
    L"_skin.sys.menu.skin",       L"_skin.sys.icons",           L"_skin.sys.wnd.bkgnd",
    L"_skin.sys.btn.prev",        L"_skin.sys.btn.next",        L"_skin.sys.spin.down",
    L"_skin.sys.spin.up",
};

// Compares until the prefix ends. A shorter text fails at its terminator, so no character past it
// is read.
constexpr bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
  for (; *prefix != 0; ++prefix, ++text) {
    if (*text != *prefix) return false;
  }
  return true;
}

constexpr bool EveryNameIsSystemSkin() {
  for (const wchar_t* name : kBuiltinSkinNames) {
    if (!StartsWith(name, L"_skin.sys.")) return false;
  }
  return true;
}

// Checked at compile time: a built-in index without a name, or a name without the system prefix,
// stops the build.
static_assert(sizeof(kBuiltinSkinNames) / sizeof(kBuiltinSkinNames[0]) ==
                  SSkinPoolMgr::kBuiltinSkinCount,
              "one name per built-in skin index");
static_assert(EveryNameIsSystemSkin(), "built-in skin names begin \"_skin.sys.\"");

}  // namespace

SSkinPoolMgr::SSkinPoolMgr() : builtin_(new SSkinPool()) { PushSkinPool(builtin_); }

SSkinPoolMgr::~SSkinPoolMgr() {
  while (!pools_.IsEmpty()) pools_.RemoveTail()->Release();
  // Releases the reference taken by new in the constructor; the list's own reference was released
  // in the loop above.
  builtin_->Release();
}

void SSkinPoolMgr::PushSkinPool(SSkinPool* pool) {
  if (pool == nullptr) return;
  pools_.AddTail(pool);
  pool->AddRef();
}

bool SSkinPoolMgr::RemoveNewest(SSkinPool* pool) {
  // GetPrev returns the entry at pos and moves pos back, so at keeps the position of the entry
  // just tested. A pool pushed twice loses only its newest entry.
  for (SPOSITION pos = pools_.GetTailPosition(); pos;) {
    SPOSITION at = pos;
    if (pools_.GetPrev(pos) == pool) {
      pools_.RemoveAt(at);
      pool->Release();
      return true;
    }
  }
  return false;
}

SSkinPool* SSkinPoolMgr::PopSkinPool(SSkinPool* pool) {
  // With no pool given, the newest one is popped.
  if (pool == nullptr) {
    if (pools_.IsEmpty()) return nullptr;
    pool = pools_.GetTail();
  }
  // The built-in pool is never popped here, whether it is passed in or found as the newest.
  if (pool == builtin_) return nullptr;
  return RemoveNewest(pool) ? pool : nullptr;
}

ISkinObj* SSkinPoolMgr::GetSkin(const SStringW& name, int scale) {
  for (SPOSITION pos = pools_.GetTailPosition(); pos;) {
    if (ISkinObj* skin = pools_.GetPrev(pos)->GetSkin(name, scale)) return skin;
  }
  return nullptr;
}

// An index out of range gives null, which GetBuiltinSkin passes on to its caller.
LPCWSTR SSkinPoolMgr::GetBuiltinSkinName(int index) {
  return index >= 0 && index < kBuiltinSkinCount ? kBuiltinSkinNames[index] : nullptr;
}

ISkinObj* SSkinPoolMgr::GetBuiltinSkin(int index, int scale) {
  LPCWSTR name = GetBuiltinSkinName(index);
  return name != nullptr ? builtin_->GetSkin(name, scale) : nullptr;
}

int SSkinPoolMgr::LoadBuiltinSkins(pugi::xml_node skin) { return builtin_->LoadSkins(skin); }

}  // namespace SWUI

/*
 * Keeps one cloned factory for each object info, which is a name and a type, and creates objects
 * through them. Each new window object is then given its class's default attributes from the
 * current UI definition, with the style class applied first. BaseObjectInfo reads the base class
 * name a factory reports, with the same type, so that callers can walk up the class chain.
 */
#include "core/SObjectFactoryMgr.h"

#include <memory>

#include "core/SLog.h"
#include "core/SUiDef.h"
#include "base/SXmlMark.h"
#include "res.mgr/SObjDefAttr.h"

namespace SWUI {

namespace {

// The warning text is cut to at most 2047 characters before it is converted and logged.
constexpr int kLogBufferChars = 2048;

void WarnMissing(const SObjectInfo& info) {
  SStringW text;
  text.Format(L"Warning: no ojbect %s of type:%d in SWUI!!", static_cast<LPCWSTR>(info.Name()),
              info.Type());
  if (text.GetLength() >= kLogBufferChars) text = text.Left(kLogBufferChars - 1);
  SStringA line = StringW2A(text, CP_ACP);
  SLog::Write(LOG_LEVEL_WARN, "swui", "src\\core\\SObjectFactory", 61,
              "SWUI::SObjectFactoryMgr::CreateObject", line);
}

}  // namespace

SObjectFactoryMgr::~SObjectFactoryMgr() = default;

// With bReplace FALSE an existing entry wins and FALSE is returned; with TRUE the new clone takes
// its place.
BOOL SObjectFactoryMgr::RegisterFactory(const SObjectFactory& factory, BOOL bReplace) {
  SObjectInfo key = factory.GetObjectInfo();
  auto it = m_factories.find(key);
  if (it != m_factories.end() && !bReplace) return FALSE;
  // The copy is made first, so that a failed clone leaves a replaced entry in place.
  std::unique_ptr<SObjectFactory> copy(factory.Clone());
  if (!copy) return FALSE;
  if (it != m_factories.end()) {
    it->second = std::move(copy);
  } else {
    m_factories.emplace(key, std::move(copy));
  }
  return TRUE;
}

BOOL SObjectFactoryMgr::UnregisterFactory(const SObjectInfo& info) {
  auto it = m_factories.find(info);
  if (it == m_factories.end()) return FALSE;
  m_factories.erase(it);
  return TRUE;
}

IObject* SObjectFactoryMgr::CreateObject(const SObjectInfo& info) {
  auto it = m_factories.find(info);
  if (it == m_factories.end()) {
    WarnMissing(info);
    return nullptr;
  }
  // A null object is returned as is, with no defaults applied.
  IObject* obj = it->second->NewObject();
  if (obj != nullptr) SetSwndDefAttr(obj);
  return obj;
}

// Returns an empty info when the class is not registered, when its base name is empty, or when the
// base name equals its own name.
SObjectInfo SObjectFactoryMgr::BaseObjectInfo(const SObjectInfo& info) const {
  auto it = m_factories.find(info);
  if (it == m_factories.end()) return SObjectInfo();
  SObjectInfo base(it->second->BaseClassName(), info.Type());
  if (base.Name().IsEmpty() || base.Name() == info.Name()) return SObjectInfo();
  return base;
}

// Only window objects take defaults, and only when the UI definition has a node for their class.
void SObjectFactoryMgr::SetSwndDefAttr(IObject* obj) {
  if (obj == nullptr || obj->GetObjectType() != OBJ_TYPE_WINDOW) return;
  LPCWSTR className = obj->GetObjectClass();
  if (className == nullptr) return;
  pugi::xml_node defAttr = GetClassDefAttribute(className);
  if (!defAttr) return;

  // The style class goes first so that the other defaults land on top of it.
  pugi::xml_attribute classAttr = defAttr.attribute(L"class");
  // Marking the class attribute makes the loop below skip it; its old mark is restored afterwards.
  // For example, class="btn" is applied first, and every other default attribute is then applied
  // on top of it.
  const int oldMark = SXmlMark::GetMark(classAttr);
  if (classAttr) {
    SXmlMark::SetMark(classAttr, 1);
    obj->SetAttribute(SStringW(L"class"), SStringW(classAttr.value()), TRUE);
  }
  for (pugi::xml_attribute attr = defAttr.first_attribute(); attr; attr = attr.next_attribute()) {
    if (SXmlMark::IsMarked(attr)) continue;
    obj->SetAttribute(SStringW(attr.name()), SStringW(attr.value()), TRUE);
  }
  if (classAttr) SXmlMark::SetMark(classAttr, oldMark);
}

// Yields an empty node when the UI definition singleton, its info or its default-attribute table
// is missing.
pugi::xml_node SObjectFactoryMgr::GetClassDefAttribute(LPCWSTR className) {
  SUiDef* defs = SUiDef::getSingletonPtr();
  IUiDefInfo* info = defs != nullptr ? defs->GetUiDef() : nullptr;
  SObjDefAttr* defAttr = info != nullptr ? info->GetObjDefAttr() : nullptr;
  return defAttr != nullptr ? defAttr->GetDefAttribute(className, this) : pugi::xml_node();
}

}  // namespace SWUI

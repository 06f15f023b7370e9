/*
 * Loads the UI definition named by a "type:name" reference: the default font, the named string,
 * colour and dimension tables, the skin and style pools, and the object default attributes. Init
 * checks the reference, the provider and the root element in turn, logging a warning and returning
 * at the first failure. The default font starts as a fallback set by the constructor and is
 * replaced only when the file has a font element. Each section may be inline or redirected through
 * a src attribute to another resource, which FetchSection loads into a caller's document that must
 * outlive the returned node.
 */
#include "res.mgr/SUiDefInfo.h"

#include <algorithm>

#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SFontCheck.h"
#include "core/SLog.h"
#include "res.mgr/SResXml.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

const char kInitFunc[] = "SWUI::SUiDefInfo::Init";

#define UIDEF_WARN(...) SLog::Printf(LOG_LEVEL_WARN, "swui", __FILE__, __LINE__, kInitFunc, __VA_ARGS__)

// "type:name" with both parts non-empty.
bool SplitTypeName(LPCWSTR ref, SStringW* type, SStringW* name) {
  if (ref == nullptr) return false;
  SArray<SStringW> parts;
  // Anything other than exactly two parts is rejected.
  if (SplitResType(SStringW(ref), parts) != 2) return false;
  if (parts[0].IsEmpty() || parts[1].IsEmpty()) return false;
  *type = parts[0];
  *name = parts[1];
  return true;
}

}  // namespace

const wchar_t SUiDefInfo::kDefaultFace[] = L"\u5b8b\u4f53";

SUiDefInfo::SUiDefInfo() : m_defFont(FallbackFont()) {}

FontInfo SUiDefInfo::FallbackFont() {
  FontInfo font;
  font.style = FONTSTYLE(kDefaultStyle);
  font.strFaceName = kDefaultFace;
  font.strName = L"default";
  return font;
}

void SUiDefInfo::Init(IResProvider* provider, LPCWSTR ref) {
  SStringW type, name;
  if (!SplitTypeName(ref, &type, &name)) {
    UIDEF_WARN("warning!!!! Add ResProvider Error.");
    return;
  }
  // A size of zero is taken to mean the resource is absent, so nothing is parsed.
  if (provider == nullptr || provider->GetRawBufferSize(type, name) == 0) {
    UIDEF_WARN("warning!!!! uidef was not found in the specified resprovider");
    return;
  }
  pugi::xml_document doc;
  if (!LoadResXml(provider, type, name, doc)) {
    UIDEF_WARN("warning!!! load uidef as xml document failed");
    return;
  }
  pugi::xml_node root = SXmlNoCase::Child(doc, L"uidef");
  if (!root) {
    UIDEF_WARN("warning!!! \"uidef\" element is not the root element of uidef xml");
    return;
  }
  LoadDefaultFont(SXmlNoCase::Child(root, L"font"));
  LoadSections(provider, root);
}

void SUiDefInfo::LoadDefaultFont(pugi::xml_node font) {
  if (!font) return;  // the constructor's default font stays
  using P = SAttrParse;
  FONTSTYLE style;
  // Attributes missing from the element take these defaults: charset 1, weight 0, size 12 and
  // every flag off.
  style.SetCharset(P::Int(font, L"charset", 1));
  // A weight below 0 is none given, as in a font description.
  const int weight = std::max(P::Int(font, L"weight", 0), 0);
  style.SetWeightField(FONTSTYLE::WeightField(static_cast<UINT>(weight)));
  style.SetItalic(P::Bool(font, L"italic", false));
  style.SetUnderline(P::Bool(font, L"underline", false));
  style.SetBold(P::Bool(font, L"bold", false));
  style.SetStrike(P::Bool(font, L"strike", false));
  style.SetSize(P::Int(font, L"size", 12));
  m_defFont.style = style;

  LPCWSTR name = SXmlNoCase::Attribute(font, L"name").value();
  m_defFont.strName = name[0] != 0 ? name : L"default";
  SStringW face = SXmlNoCase::Attribute(font, L"face").value();
  // A face that is empty or fails CheckFont falls back to the built-in default face, not to the
  // previous one.
  if (face.IsEmpty() || !CheckFont(face)) face = kDefaultFace;
  m_defFont.strFaceName = face;
}

void SUiDefInfo::LoadSections(IResProvider* provider, pugi::xml_node root) {
  // Each section may refer to what the sections before it defined, so the order is fixed.
  {
    // Each holder is scoped to its own section, so a redirected document lives only while that
    // section is being loaded.
    pugi::xml_document holder;
    if (pugi::xml_node node = FetchSection(provider, root, L"string", holder)) {
      m_namedString.Init(node);
    }
  }
  {
    pugi::xml_document holder;
    if (pugi::xml_node node = FetchSection(provider, root, L"color", holder)) {
      m_namedColor.Init(node);
    }
  }
  {
    pugi::xml_document holder;
    if (pugi::xml_node node = FetchSection(provider, root, L"dim", holder)) {
      m_namedDimension.Init(node);
    }
  }
  {
    pugi::xml_document holder;
    if (pugi::xml_node node = FetchSection(provider, root, L"skin", holder)) LoadSkins(node);
  }
  {
    pugi::xml_document holder;
    if (pugi::xml_node node = FetchSection(provider, root, L"style", holder)) LoadStyles(node);
  }
  {
    pugi::xml_document holder;
    if (pugi::xml_node node = FetchSection(provider, root, L"objattr", holder)) {
      LoadObjDefAttr(node);
    }
  }
}

pugi::xml_node SUiDefInfo::FetchSection(IResProvider* provider, pugi::xml_node root,
                                        LPCWSTR section, pugi::xml_document& holder) {
  pugi::xml_node node = SXmlNoCase::Child(root, section);
  LPCWSTR src = SXmlNoCase::Attribute(node, L"src").value();
  // Without a src value the section's own node is returned, and that node is empty when root has
  // no such section.
  if (src[0] == 0) return node;
  SStringW type, name;
  if (!SplitTypeName(src, &type, &name)) {
    // Half a reference would read some other resource, or none: leave the section out.
    UIDEF_WARN("warning!!! src of section \"%s\" is not type:name, section skipped",
               StringW2A(section, CP_UTF8).c_str());
    return pugi::xml_node();
  }
  // A redirection that cannot be read leaves the section's own children in use.
  if (!LoadResXml(provider, type, name, holder)) return node;
  // The redirected document must carry the section element at its top level; otherwise an empty
  // node comes back and the section is skipped.
  return SXmlNoCase::Child(holder, section);
}

void SUiDefInfo::LoadSkins(pugi::xml_node skin) {
  SAutoRefPtr<SSkinPool> pool;
  // Attach adopts the reference that new created without adding another.
  pool.Attach(new SSkinPool());
  pool->LoadSkins(skin);
  SetSkinPool(pool);
}

void SUiDefInfo::LoadStyles(pugi::xml_node style) {
  SAutoRefPtr<SStylePool> pool;
  pool.Attach(new SStylePool());
  // A style pool whose Init fails is dropped, and no pool is set.
  if (pool->Init(style)) SetStylePool(pool);
}

void SUiDefInfo::LoadObjDefAttr(pugi::xml_node objattr) {
  SAutoRefPtr<SObjDefAttr> defAttr;
  defAttr.Attach(new SObjDefAttr());
  // Object default attributes are installed only if their Init succeeds against the application
  // singleton.
  if (defAttr->Init(objattr, SApplication::getSingletonPtr())) SetObjDefAttr(defAttr);
}

}  // namespace SWUI

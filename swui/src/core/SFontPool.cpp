/*
 * Turns font description strings such as "face:arial,size:12,bold:1" into FontInfo, then into
 * LOGFONTW, and caches the fonts the render factory makes, keyed by FontInfo. GetFont parses with
 * MakeFontInfo and returns a cached font on a match. Otherwise CreateFont builds one, lets the
 * application's translator adjust the LOGFONT, and applies any extra properties from the
 * description as an XML element. Keys left out take the defaults of the current UI definition, or
 * a fallback font when none is loaded.
 */
#include "core/SFontPool.h"

#include <cwchar>

#include <pugixml.hpp>

#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SUiDef.h"
#include "core/xml_writer_buff.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SUiDefInfo.h"

namespace SWUI {

namespace {

// The element that carries a description's extra properties.
const wchar_t kPropElement[] = L"font";

FontInfo CurrentDefaultFont() {
  SUiDef* defs = SUiDef::getSingletonPtr();
  IUiDefInfo* info = defs != nullptr ? defs->GetUiDef() : nullptr;
  return info != nullptr ? info->GetDefFontInfo() : SUiDefInfo::FallbackFont();
}

SStringW PrintProperties(const pugi::xml_node& prop) {
  // No extra property gives an empty string, which CreateFont takes as nothing to apply.
  if (!prop.first_attribute()) return SStringW();
  xml_writer_buff writer;
  prop.print(writer, L"", pugi::format_raw, pugi::encoding_wchar);
  return SStringW(writer.buffer());
}

}  // namespace

SFontPool::SFontPool(IRenderFactory* renderFactory) : m_renderFactory(renderFactory) {}

SFontPool::~SFontPool() = default;

FontInfo SFontPool::MakeFontInfo(const SStringW& desc, int scale) {
  const FontInfo def = CurrentDefaultFont();
  FontInfo info;
  // Only the low 20 bits of the default style carry over; the rest is left for the description to
  // set.
  info.style = FONTSTYLE(def.style.dwStyle & 0x000FFFFFu);
  int size = 0;
  int adding = 0;
  // Made at the first extra property: a document's first node costs a page of memory.
  pugi::xml_document doc;
  pugi::xml_node prop;

  // Lowered first so keys match regardless of case, but values such as the face name come out
  // lowered too.
  SStringW lower = desc;
  lower.MakeLower();
  SArray<SStringW> items;
  SplitString(lower, L',', items);
  // Last to first, so that the first occurrence of a key is the one that stays.
  for (size_t i = items.GetCount(); i-- > 0;) {
    SArray<SStringW> pair;
    // Items without exactly one colon, such as "bold" or "a:b:c", are skipped.
    if (SplitString(items[i], L':', pair) != 2) continue;
    const SStringW& key = pair[0];
    const SStringW& value = pair[1];
    const bool on = SAttrParse::Bool(value) != FALSE;
    if (key == L"face") {
      info.strFaceName = value;
    } else if (key == L"name") {
      info.strName = value;
    } else if (key == L"size") {
      size = GetNamedDimension(value).toPixelSize(scale);
    } else if (key == L"adding") {
      adding = GetNamedDimension(value).toPixelSize(scale);
    } else if (key == L"italic") {
      info.style.SetItalic(on);
    } else if (key == L"bold") {
      info.style.SetBold(on);
    } else if (key == L"strike") {
      info.style.SetStrike(on);
    } else if (key == L"underline") {
      info.style.SetUnderline(on);
    } else if (key == L"charset") {
      info.style.SetCharset(SAttrParse::Int(value));
    } else if (key == L"weight") {
      const int weight = SAttrParse::Int(value);
      info.style.SetWeightField(FONTSTYLE::WeightField(weight > 0 ? static_cast<UINT>(weight) : 0));
    } else {
      // Any other key becomes an attribute of a single font element, made on first need and later
      // handed to the font's InitFromXml.
      if (!prop) prop = doc.append_child(kPropElement);
      pugi::xml_attribute attr = prop.attribute(key);
      if (!attr) attr = prop.append_attribute(key);
      attr.set_value(value);
    }
  }

  // Adding applies only when no size key was given: a default of 12 at scale 150 with adding 2
  // gives 12*150/100+2 = 20.
  if (size == 0) size = def.style.GetSize() * scale / 100 + adding;
  info.style.SetSize(size);
  info.strPropEx = PrintProperties(prop);
  if (info.strFaceName.IsEmpty()) info.strFaceName = def.strFaceName;
  if (info.strName.IsEmpty()) info.strName = def.strName;
  return info;
}

LOGFONTW SFontPool::MakeLogFont(const FontInfo& info) {
  LOGFONTW lf = {};
  const FONTSTYLE& style = info.style;
  // A negative height asks GDI to match the character height rather than the cell height.
  lf.lfHeight = -style.GetSize();
  const UINT field = style.GetWeightField();
  // A non-zero weight field is multiplied by 4, so field 175 gives 700; zero falls back to bold or
  // normal.
  lf.lfWeight = field != 0 ? static_cast<LONG>(field * 4) : (style.IsBold() ? FW_BOLD : FW_NORMAL);
  lf.lfItalic = style.IsItalic() ? TRUE : FALSE;
  lf.lfUnderline = style.IsUnderline() ? TRUE : FALSE;
  lf.lfStrikeOut = style.IsStrike() ? TRUE : FALSE;
  lf.lfCharSet = style.GetCharset();
  lf.lfQuality = CLEARTYPE_QUALITY;
  // Copies at most LF_FACESIZE-1 characters into the zeroed array, so the name stays terminated.
  wcsncpy(lf.lfFaceName, info.strFaceName, LF_FACESIZE - 1);
  return lf;
}

SAutoRefPtr<IFont> SFontPool::GetFont(const SStringW& desc, int scale) {
  FontInfo info = MakeFontInfo(desc, scale);
  auto found = m_fonts.find(info);
  // Descriptions written differently but parsing to the same FontInfo share one font.
  if (found != m_fonts.end()) return found->second;
  SAutoRefPtr<IFont> font = CreateFont(info);
  // A failed creation is not cached, so a later call tries again.
  if (font != nullptr) m_fonts.emplace(info, font);
  return font;
}

SAutoRefPtr<IFont> SFontPool::CreateFont(const FontInfo& info) {
  SAutoRefPtr<IFont> font;
  if (m_renderFactory == nullptr) return font;
  LOGFONTW lf = MakeLogFont(info);
  // The current language may draw this font in another face and character set.
  SApplication* app = SApplication::getSingletonPtr();
  if (app != nullptr && app->GetTranslator() != nullptr) {
    app->GetTranslator()->UpdateLogFont(info.strName, &lf);
  }
  IFont* made = nullptr;
  if (!m_renderFactory->CreateFont(&made, lf) || made == nullptr) return font;
  font.Attach(made);
  if (!info.strPropEx.IsEmpty()) {
    pugi::xml_document doc;
    // Properties that fail to parse are dropped, and the font keeps what the LOGFONT gave it.
    if (doc.load_string(info.strPropEx)) font->InitFromXml(doc.first_child());
  }
  return font;
}

}  // namespace SWUI

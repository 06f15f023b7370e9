/*
 * Loads one language from a pugixml node and answers translation and font-substitution queries
 * from it. Load reads the name and GUID, then LoadContexts builds contexts sorted by name, each
 * holding messages sorted by source. Because both levels share one wcscmp order, Find can
 * binary-search both. tr looks a source up in the given context, falls back to the empty-named
 * context, and copies the translation with its terminator. The font table maps a font name to a
 * charset and face, which getFontInfo writes into a LOGFONTW.
 */
#include "core/STranslator.h"

#include <algorithm>
#include <cwchar>

#include <pugixml.hpp>

#include "core/SAttrParse.h"
#include "core/SLineBreaks.h"

namespace SWUI {

namespace {

struct CharsetName {
  LPCWSTR name;
  BYTE value;
};

constexpr CharsetName kCharsets[] = {
    {L"ANSI", 0},        {L"DEFAULT", 1},     {L"SYMBOL", 2},      {L"SHIFTJIS", 128},
    {L"HANGEUL", 129},   {L"HANGUL", 129},    {L"GB2312", 134},    {L"CHINESEBIG5", 136},
    {L"OEM", 255},       {L"JOHAB", 130},     {L"HEBREW", 177},    {L"ARABIC", 178},
    {L"GREEK", 161},     {L"TURKISH", 162},   {L"VIETNAMESE", 163}, {L"THAI", 222},
    {L"EASTEUROPE", 238}, {L"RUSSIAN", 204},  {L"MAC", 77},        {L"BALTIC", 186},
};
// The table has twenty entries, so adding or removing one means changing this count too.
static_assert(sizeof(kCharsets) / sizeof(kCharsets[0]) == 20, "twenty character-set names");

// The one order of sorting and searching: plain code units, case-sensitive.
bool Less(const SStringW& a, const SStringW& b) { return wcscmp(a, b) < 0; }

// Returns the item whose key equals key, or null. Items must already be sorted by keyOf under
// wcscmp, as Less sorts them, or lower_bound may miss a match. Among equal keys, the first one is
// returned.
template <class T, class Key>
const T* BinaryFind(const std::vector<T>& items, LPCWSTR key, Key keyOf) {
  auto it = std::lower_bound(items.begin(), items.end(), key, [&](const T& item, LPCWSTR k) {
    return wcscmp(keyOf(item), k) < 0;
  });
  if (it == items.end() || wcscmp(keyOf(*it), key) != 0) return nullptr;
  return &*it;
}

}  // namespace

STranslator::STranslator() : m_guid(GUID_NULL) { m_name[0] = 0; }

BOOL STranslator::Load(LPVOID data, UINT kind) {
  if (kind != kLoadXmlNode || data == nullptr) return FALSE;
  const pugi::xml_node& language = *static_cast<const pugi::xml_node*>(data);
  if (!language) return FALSE;

  // wcsncpy leaves a name of kMaxNameLength or more characters unterminated, hence the explicit
  // terminator on the next line; longer names are cut.
  wcsncpy(m_name, language.attribute(L"name").value(), kMaxNameLength);
  m_name[kMaxNameLength] = 0;
  m_guid = GUID_NULL;
  // A missing or malformed guid leaves GUID_NULL rather than a partly parsed value.
  if (FAILED(IIDFromString(language.attribute(L"guid").value(), &m_guid))) m_guid = GUID_NULL;
  LoadContexts(language);
  LoadFonts(language);
  return TRUE;
}

void STranslator::LoadContexts(const pugi::xml_node& language) {
  m_contexts.clear();
  for (pugi::xml_node ctx = language.child(L"context"); ctx; ctx = ctx.next_sibling(L"context")) {
    Context context;
    context.name = ctx.attribute(L"name").value();
    for (pugi::xml_node msg = ctx.child(L"message"); msg; msg = msg.next_sibling(L"message")) {
      Message message;
      message.source = SLineBreaks::FromResource(msg.child(L"source").text().get());
      message.translation = SLineBreaks::FromResource(msg.child(L"translation").text().get());
      // Untranslated messages are dropped, so for their sources tr falls back to the empty-named
      // context.
      if (message.translation.IsEmpty()) continue;
      context.messages.push_back(message);
    }
    // The stable sort keeps file order among equal sources, so of duplicate sources the first in
    // the file is the one Find returns.
    std::stable_sort(context.messages.begin(), context.messages.end(),
                     [](const Message& a, const Message& b) { return Less(a.source, b.source); });
    m_contexts.push_back(std::move(context));
  }
  // Of contexts sharing a name, BinaryFind reaches only the first in file order, so the later ones
  // are never searched.
  std::stable_sort(m_contexts.begin(), m_contexts.end(),
                   [](const Context& a, const Context& b) { return Less(a.name, b.name); });
}

void STranslator::LoadFonts(const pugi::xml_node& language) {
  m_fonts.RemoveAll();
  // With no fonts element the node is empty and the loop runs zero times.
  pugi::xml_node fonts = language.child(L"fonts");
  for (pugi::xml_node font = fonts.child(L"font"); font; font = font.next_sibling(L"font")) {
    FontSubstitution sub;
    sub.charset = charsetFromString(font.attribute(L"charset").value());
    sub.face = font.attribute(L"face").value();
    m_fonts.SetAt(SStringW(font.attribute(L"name").value()), sub);
  }
}

void STranslator::GetName(wchar_t name[64]) {
  if (name != nullptr) wcscpy(name, m_name);
}

BOOL STranslator::NameEqual(LPCWSTR name) {
  return name != nullptr && wcscmp(name, m_name) == 0 ? TRUE : FALSE;
}

const STranslator::Message* STranslator::Find(LPCWSTR src, LPCWSTR ctx) const {
  const Context* context = BinaryFind(m_contexts, ctx, [](const Context& c) { return c.name.c_str(); });
  if (context == nullptr) return nullptr;
  return BinaryFind(context->messages, src, [](const Message& m) { return m.source.c_str(); });
}

int STranslator::tr(LPCWSTR src, LPCWSTR ctx, wchar_t* buf, int bufLen) {
  if (src == nullptr) return 0;
  // A null context means the empty-named one, which is also where the fallback stops.
  if (ctx == nullptr) ctx = L"";
  const Message* message = Find(src, ctx);
  if (message == nullptr) {
    // Messages of the context with the empty name serve every context.
    return ctx[0] == 0 ? 0 : tr(src, L"", buf, bufLen);
  }
  // The count includes the terminator, so "OK" needs 3. A null buf only asks for this size, and a
  // bufLen of 2 gets -1 with nothing written.
  const int needed = message->translation.GetLength() + 1;
  if (buf == nullptr) return needed;
  if (bufLen < needed) return -1;
  wmemcpy(buf, message->translation.c_str(), needed);
  return needed;
}

BOOL STranslator::getFontInfo(LPCWSTR fontName, LOGFONTW* logFont) {
  if (fontName == nullptr || logFont == nullptr) return FALSE;
  const auto* pair = m_fonts.Lookup(SStringW(fontName));
  if (pair == nullptr) return FALSE;
  logFont->lfCharSet = pair->m_value.charset;
  // Face names longer than LF_FACESIZE-1 are cut. Other LOGFONTW fields keep whatever the caller
  // set.
  wcsncpy(logFont->lfFaceName, pair->m_value.face, LF_FACESIZE - 1);
  logFont->lfFaceName[LF_FACESIZE - 1] = 0;
  return TRUE;
}

BYTE STranslator::charsetFromString(LPCWSTR charset) {
  if (charset == nullptr) return 0;
  for (const CharsetName& entry : kCharsets) {
    if (_wcsicmp(entry.name, charset) == 0) return entry.value;
  }
  // Names match case-insensitively. Anything else is read as a number and clamped, so "300" gives
  // 255 and "-5" gives 0.
  return static_cast<BYTE>(std::clamp(SAttrParse::Int(SStringW(charset)), 0, 255));
}

}  // namespace SWUI

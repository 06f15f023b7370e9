/*
 * Parses a child's "pos" and "offset" attributes into m_data and answers the layout's questions
 * from it per orientation. ParsePos splits the text into two or four items. Each item goes through
 * ParsePosItem, which reads an optional prefix character, an optional minus and a named dimension,
 * or else a "sib." reference to a sibling's edge. With four items, SizeFromItems derives the width
 * and height from each axis's pair of items.
 */
#include "layout/SwuiLayoutParam.h"

#include <cmath>
#include <cwchar>

#include "base/SArray.h"
#include "core/SAttrParse.h"
#include "layout/SLayoutUtil.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// Any character not listed means there is no prefix, and ParsePosItem then keeps that character as
// part of the number.
PosItemType KindOfPrefix(wchar_t c) {
  switch (c) {
    case L'%':
      return PosPercent;
    case L'@':
      return PosSize;
    case L'[':
      return PosPrevNear;
    case L']':
      return PosNextNear;
    case L'{':
      return PosPrevFar;
    case L'|':
      return PosCenter;
    case L'}':
      return PosNextFar;
    default:
      return PosNormal;
  }
}

// "sib." then an edge word, the sibling's id, ':' and a number.
bool ParseSiblingItem(const SStringW& text, PosItem& item) {
  struct EdgeWord {
    const wchar_t* word;
    PosItemType kind;
  };
  // Only near or far matters: "left@" in a y item takes the sibling's top.
  static const EdgeWord kWords[] = {
      {L"left@", PosSibNear}, {L"right@", PosSibFar}, {L"top@", PosSibNear}, {L"bottom@", PosSibFar}};
  // Drops the four characters of "sib.". For "sib.right@12:-4", rest is "right@12:-4", "right@"
  // matches, and parts are "12" and "-4". That gives PosSibFar, id 12, cMinus -1 and size 4.
  const SStringW rest = text.Mid(4);
  for (const EdgeWord& edge : kWords) {
    const int len = static_cast<int>(wcslen(edge.word));
    if (rest.Left(len) != edge.word) continue;
    SArray<SStringW> parts;
    if (SplitString(rest.Mid(len), L':', parts) != 2) return false;
    const int id = SAttrParse::Int(parts[0]);
    // An id of 0 fails the whole item.
    if (id == 0) return false;
    SLayoutSize value = GetNamedDimension(parts[1]);
    item.pit = edge.kind;
    item.nRefID = id;
    item.cMinus = 1;
    // The sign goes into cMinus and the size stays positive, as for plain items.
    if (value.fSize < 0.0f) {
      item.cMinus = -1;
      value.fSize = -value.fSize;
    }
    item.nPos = value;
    return true;
  }
  return false;
}

}  // namespace

bool SwuiLayoutParam::ParsePosItem(const SStringW& text, PosItem& item) {
  if (text.IsEmpty()) return false;
  if (text.Left(4) == L"sib.") return ParseSiblingItem(text, item);
  const wchar_t* p = text.c_str();
  item.pit = KindOfPrefix(*p);
  if (item.pit != PosNormal) ++p;
  // Plain items refer to no sibling, marked by -1. For example, "|-5" gives PosCenter, cMinus -1
  // and the dimension read from "5".
  item.nRefID = -1;
  item.cMinus = 1;
  if (*p == L'-') {
    item.cMinus = -1;
    ++p;
  }
  item.nPos = GetNamedDimension(SStringW(p));
  return true;
}

bool SwuiLayoutParam::ParsePosPair(const SStringW& x, const SStringW& y, bool allowSize,
                                   PosItem& outX, PosItem& outY) const {
  PosItem px, py;
  if (!ParsePosItem(x, px) || !ParsePosItem(y, py)) return false;
  // The left/top pair refuses a '@' size item. Nothing is written to the outputs unless both items
  // parse and pass this check.
  if (!allowSize && (px.pit == PosSize || py.pit == PosSize)) return false;
  outX = px;
  outY = py;
  return true;
}

// The size that a 4-item pos fixes along one axis: "0" to "-0" spans the parent, a '@' item
// is the size itself (or, with '-', wrap content), anything else is left to the two items.
SLayoutSize SwuiLayoutParam::SizeFromItems(const PosItem& first, const PosItem& second) {
  SLayoutSize size;
  if (first.pit == PosNormal && first.cMinus == 1 && first.nPos.IsZero() &&
      second.pit == PosNormal && second.cMinus == -1 && second.nPos.IsZero()) {
    size.SetMatchParent();
  } else if (second.pit == PosSize) {
    if (second.cMinus == 1) {
      size = second.nPos;
    } else {
      size.SetWrapContent();
    }
  } else {
    size.SetInvalid();
  }
  return size;
}

HRESULT SwuiLayoutParam::ParsePos(const SStringW& value) {
  SArray<SStringW> parts;
  const size_t count = SplitString(value, L',', parts);
  // Any other count, such as "1,2,3", is refused before m_data is touched.
  if (count != 2 && count != 4) return E_INVALIDARG;
  for (SStringW& part : parts) part.Trim();

  if (ParsePosPair(parts[0], parts[1], false, m_data.posLeft, m_data.posTop)) m_data.nCount = 2;
  // The second pair alone decides how the sizes follow, as the text was written.
  if (count == 4 &&
      ParsePosPair(parts[2], parts[3], true, m_data.posRight, m_data.posBottom)) {
    m_data.nCount = 4;
    m_data.width = SizeFromItems(m_data.posLeft, m_data.posRight);
    m_data.height = SizeFromItems(m_data.posTop, m_data.posBottom);
  } else {
    // With only two items, or a second pair that fails, a size already set is kept and only an
    // unset one becomes wrap content.
    if (!m_data.width.IsValid()) m_data.width.SetWrapContent();
    if (!m_data.height.IsValid()) m_data.height.SetWrapContent();
  }
  return S_OK;
}

HRESULT SwuiLayoutParam::SetAttribute(const SStringW& name, const SStringW& value,
                                      BOOL bLoading) {
  using P = SAttrParse;
  if (P::IsName(name, L"pos")) return ParsePos(value);
  if (P::IsName(name, L"offset")) {
    float offset[2] = {0.0f, 0.0f};
    // Exactly two numbers are needed, so "3" alone fails and leaves both offsets as they were.
    if (P::List(value, offset, 2) != 2) return E_FAIL;
    m_data.fOffsetX = offset[0];
    m_data.fOffsetY = offset[1];
    return S_OK;
  }
  return SLayoutParamBase::SetAttribute(name, value, bLoading);
}

void SwuiLayoutParam::Clear() { m_data = SwuiLayoutParamStruct(); }

bool SwuiLayoutParam::IsWrapContent(ORIENTATION orientation) const {
  // Without "pos" nothing else can size the child, so an unset size wraps its content.
  const bool noPos = m_data.nCount == 0;
  return TestAxes(orientation,
                  m_data.width.IsWrapContent() || (noPos && !m_data.width.IsValid()),
                  m_data.height.IsWrapContent() || (noPos && !m_data.height.IsValid()));
}

SLayoutSize SwuiLayoutParam::GetSpecifiedSize(ORIENTATION orientation) const {
  return orientation == Vert ? m_data.height : m_data.width;
}

bool SwuiLayoutParam::IsOffsetRequired(ORIENTATION orientation) const {
  const float offset = orientation == Vert ? m_data.fOffsetY : m_data.fOffsetX;
  // Offsets within 1e-8 of zero count as none, so 0.0 and -0.0 both answer false.
  return std::fabs(offset) >= 1e-8f;
}

}  // namespace SWUI

// CollectItem: a collection item as the runs hold it, a row of
// QW_CollectItem read by column position (the table's 94 columns, in
// order, are part of the format: the runs cache whole rows as arrays), and
// the positions of QW_Filters' 11 columns.
//
// An item is taken from the run cache's "items" array ([column][row], as
// Recordset.GetRows gives it); the values stay as stored. LoginPass is kept
// sealed (crypto::SecretBox) and opened only by loginPassword(), for the
// post that sends it; it is never written into a page or a log.
#pragma once

#include <string>
#include <vector>

#include "host/core/Variant.h"

namespace qw::collect {

namespace item {
enum Column : int {
  ItemID = 0,
  ItemName = 1,
  ChannelID = 2,
  ChannelDir = 3,
  ClassID = 4,
  SpecialID = 5,
  WebName = 6,
  WebUrl = 7,
  ItemDemo = 8,
  LoginType = 9,
  LoginUrl = 10,
  LoginPostUrl = 11,
  LoginUser = 12,
  LoginPass = 13,
  LoginFalse = 14,
  ListStr = 15,
  LsString = 16,
  LoString = 17,
  ListPaingType = 18,
  LPsString = 19,
  LPoString = 20,
  ListPaingStr1 = 21,
  ListPaingStr2 = 22,
  ListPaingID1 = 23,
  ListPaingID2 = 24,
  ListPaingStr3 = 25,
  HsString = 26,
  HoString = 27,
  HttpUrlType = 28,
  HttpUrlStr = 29,
  TsString = 30,
  ToString = 31,
  CsString = 32,
  CoString = 33,
  DateType = 34,
  DsString = 35,
  DoString = 36,
  AuthorType = 37,
  AsString = 38,
  AoString = 39,
  AuthorStr = 40,
  CopyFromType = 41,
  FsString = 42,
  FoString = 43,
  CopyFromStr = 44,
  KeyType = 45,
  KsString = 46,
  KoString = 47,
  KeyStr = 48,
  NewsPaingType = 49,
  NPsString = 50,
  NPoString = 51,
  NewsPaingStr = 52,
  NewsPaingHtml = 53,
  Flag = 54,
  PaginationType = 55,
  MaxCharPerPage = 56,
  ReadLevel = 57,
  Stars = 58,
  ReadPoint = 59,
  Hits = 60,
  UpdateType = 61,
  UpdateTime = 62,
  Strip = 63,
  Rolls = 64,
  Comment = 65,
  Recommend = 66,
  Popular = 67,
  FnameType = 68,
  TemplateID = 69,
  Script_Iframe = 70,
  Script_Object = 71,
  Script_Script = 72,
  Script_Div = 73,
  Script_Class = 74,
  Script_Span = 75,
  Script_Img = 76,
  Script_Font = 77,
  Script_A = 78,
  Script_Html = 79,
  CollecListNum = 80,
  CollecNewsNum = 81,
  IntoBase = 82,
  BeyondSavePic = 83,
  CollecOrder = 84,
  Verific = 85,
  InputerType = 86,
  Inputer = 87,
  EditorType = 88,
  Editor = 89,
  ShowComment = 90,
  Script_Table = 91,
  Script_Tr = 92,
  Script_Td = 93
};
inline constexpr int kColumns = 94;
}  // namespace item

namespace filter {
enum Column : int {
  FilterID = 0,
  ItemID = 1,
  FilterName = 2,
  FilterObject = 3,
  FilterType = 4,
  FilterContent = 5,
  FisString = 6,
  FioString = 7,
  FilterRep = 8,
  Flag = 9,
  PublicTf = 10
};
inline constexpr int kColumns = 11;
}  // namespace filter

class CollectItem {
 public:
  // Row `row` (0-based) of a rows array; raises 9 when it has no such row
  // or fewer than 94 columns.
  static CollectItem fromRows(const Variant& rows, long row);
  // The number of rows of a rows array; 0 when it is none.
  static long rowCount(const Variant& rows);

  const Variant& value(item::Column c) const { return values_[c]; }
  std::string text(item::Column c) const { return values_[c].text(); }
  // A whole number; 0 for Null, empty or not a number.
  long number(item::Column c) const;
  // A flag stored as 1/0 or True/False.
  bool on(item::Column c) const;
  // The login password parameter ("name=value") in clear; "" when the
  // sealed value does not open.
  std::string loginPassword() const;

 private:
  std::vector<Variant> values_;
};

}  // namespace qw::collect

/*
 * Holds a query's whole result in memory and moves a cursor over it, writing edits back as SQL
 * statements keyed on one column. open() may add that key to the select list as a hidden last
 * column, and load() then resets position, edit state and the map from result columns to table
 * columns. setField() and addNew() only change the row in memory; update() sends the INSERT or
 * UPDATE, and moving the cursor does so implicitly. The capitalised methods are the late-bound
 * faces of the lower-case ones and take their arguments as Variants.
 */
#include "host/db/Recordset.h"

#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Field.h"
#include "host/db/Fields.h"
#include "host/db/SqlText.h"
#include "host/text/AsciiText.h"

namespace qw::db {

namespace {

// convertForColumn() raises this for text that is too long, and recognises it by number to pass
// that message on unchanged.
constexpr long kMultipleStepError = -2147217887;
// Names the key column that is added to the select list; load() keeps it out of visible_.
const char* const kKeyAlias = "qw_rowkey_";

[[noreturn]] void noCurrentRecord() {
  raise(dberr::NoCurrentRecord,
        "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
        "requires a current record.",
        "Recordset");
}

[[noreturn]] void closedError() {
  raise(dberr::ObjectClosed, "Operation is not allowed when the object is closed.", "Recordset");
}

// Embedded quotes are doubled, so a"b becomes "a""b". The bare rowid is the key prepareUpdates()
// picks for SQLite tables without a flagged primary key.
std::string quoteIdent(const std::string& s) {
  if (s == "rowid") return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" takes two bytes and
// counts as 1. The result is compared with a column's declared length, which is in characters.
size_t characters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

const char* kindName(ColumnKind k) {
  switch (k) {
    case ColumnKind::Integer: return "Integer";
    case ColumnKind::Long: return "Long";
    case ColumnKind::Double: return "Double";
    case ColumnKind::Date: return "Date";
    case ColumnKind::Boolean: return "Boolean";
    default: return "String";
  }
}

// The value an assignment stores in a column of this type, converted the way
// the original platform did; raises when it does not convert.
Variant convertForColumn(const Variant& in, const TableColumn& c) {
  // An object stands for the value it yields, and Empty is stored as Null whatever the column
  // type.
  Variant v = in.isObject() ? in.value() : in;
  if (v.isEmpty() || v.isNull()) return Variant::Null;
  try {
    switch (c.kind) {
      case ColumnKind::Integer: return Variant(v.integer());
      case ColumnKind::Long: {
        double d = v.dbl();  // raises for text that is not a number
        if (d >= -2147483648.0 && d <= 2147483647.0) return Variant(v.lng());
        // SQLite would store a wider number in any integer column; PostgreSQL
        // and the original platform refuse it in a 32-bit one.
        if (c.definedSize != 8) raise(err::Overflow, "Overflow", "Recordset");
        return Variant(static_cast<long long>(d));
      }
      case ColumnKind::Double: return Variant(v.dbl());
      case ColumnKind::Date: return Variant(v.dateValue());
      case ColumnKind::Boolean: return Variant(v.boolean());
      case ColumnKind::Text: {
        std::string s = v.str();
        if (c.definedSize > 0 && characters(s) > static_cast<size_t>(c.definedSize))
          raise(kMultipleStepError,
                "the text is longer than field '" + c.name + "' holds (" +
                    std::to_string(c.definedSize) + " characters)",
                "Recordset");
        return Variant(std::move(s));
      }
      default: return v;
    }
  } catch (const Error& e) {
    if (e.number() == kMultipleStepError) throw;
    raise(e.number(), e.description() + ": the value cannot be stored in field '" + c.name +
                          "' (" + kindName(c.kind) + ")",
          "Recordset");
  }
}

}  // namespace

Recordset::~Recordset() = default;

// ---- opening and closing -----------------------------------------------------

void Recordset::open(const std::string& sql, Connection& conn, int cursorType, int lockType,
                     const std::vector<Variant>& params) {
  if (open_) raise(dberr::NotAllowed, "Operation is not allowed when the object is open.", "Recordset");
  link_ = conn.link();
  cursor_ = cursorType;
  lock_ = lockType;
  sql_ = sql;
  params_ = params;
  // sql_ and params_ keep the statement in its original form for requery(); runSql is the copy
  // that may gain the key column.
  std::string runSql = sql;
  table_.clear();
  tableCols_.clear();
  keyName_.clear();
  if (lock_ != ReadOnly) prepareUpdates(sql, runSql);
  load(link_->get().run(runSql, params_));
}

// Finds out whether rows can be traced back to one table. When they cannot, table_ and tableCols_
// stay empty, the statement runs as written, and load() maps no column, so setField() refuses them
// all. With a key named id, "SELECT a FROM t" becomes "SELECT a , "id" AS qw_rowkey_ FROM t".
void Recordset::prepareUpdates(const std::string& sql, std::string& runSql) {
  SingleTableSelect s = analyseSelect(sql);
  if (!s.ok) return;
  PhysicalConnection& c = link_->get();
  const std::vector<TableColumn>& cols = c.tableColumns(s.table);
  if (cols.empty()) return;
  table_ = s.table;
  tableCols_ = cols;
  for (const TableColumn& tc : cols)
    if (tc.primaryKey) keyName_ = tc.name;
  // Other engines without a flagged key leave keyName_ empty: rows can then be added, but
  // updateRow() and deleteCurrent() raise.
  if (keyName_.empty() && c.engine() == Engine::SQLite) keyName_ = "rowid";
  if (!keyName_.empty())
    runSql = sql.substr(0, s.fromPos) + ", " + quoteIdent(keyName_) + " AS " + kKeyAlias + " " +
             sql.substr(s.fromPos);
}

void Recordset::load(ResultSet result) {
  cols_ = result.columns ? result.columns : std::make_shared<const Columns>();
  rows_ = std::move(result.rows);
  // The key is the last column when there is one. With three selected columns plus the key, cols_
  // has 4 entries and visible_ is 3.
  visible_ = cols_->size() - (keyName_.empty() ? 0 : 1);
  // -1 marks a column that matches no table column by name, such as a count; it can be read but
  // not set.
  tableIndex_.assign(visible_, -1);
  for (size_t i = 0; i < visible_; ++i)
    for (size_t t = 0; t < tableCols_.size(); ++t)
      if (text::equalsNoCase((*cols_)[i].name, tableCols_[t].name)) {
        tableIndex_[i] = static_cast<int>(t);
        break;
      }
  // This is the first row, or BOF and EOF at once when there is none. An edit pending from before
  // is discarded, not written.
  pos_ = 0;
  onDeleted_ = false;
  edit_ = EditNone;
  open_ = true;
}

// Takes over a result that has already been run. Clearing keyName_ matters: otherwise load() would
// hide the last column of the result.
void Recordset::adopt(ResultSet result, std::shared_ptr<Link> link) {
  link_ = std::move(link);
  cursor_ = ForwardOnly;
  lock_ = ReadOnly;
  table_.clear();
  tableCols_.clear();
  keyName_.clear();
  load(std::move(result));
}

void Recordset::requery() {
  requireOpen();
  std::string runSql = sql_;
  if (!keyName_.empty()) {
    SingleTableSelect s = analyseSelect(sql_);
    runSql = sql_.substr(0, s.fromPos) + ", " + quoteIdent(keyName_) + " AS " + kKeyAlias + " " +
             sql_.substr(s.fromPos);
  }
  load(link_->get().run(runSql, params_));
}

// A pending edit is dropped. Open() sets ownConnection_ when it is given a connection string; a
// connection object passed in by the caller is not closed here.
void Recordset::close() {
  open_ = false;
  rows_.clear();
  edit_ = EditNone;
  link_.reset();
  if (ownConnection_) ownConnection_->close();
  ownConnection_.reset();
}

void Recordset::requireOpen() const {
  if (!open_) closedError();
}

void Recordset::requireRow() const {
  requireOpen();
  // After a delete pos_ is already on the following row, but that row does not count as current
  // until a move.
  if (onDeleted_ || pos_ < 0 || pos_ >= static_cast<long>(rows_.size())) noCurrentRecord();
}

void Recordset::requireUpdatable() const {
  requireOpen();
  if (!updatable())
    raise(dberr::NotSupported,
          "Current Recordset does not support updating. This may be a limitation of the provider, "
          "or of the selected locktype.",
          "Recordset");
}

// ---- position ------------------------------------------------------------------

bool Recordset::eof() const {
  requireOpen();
  return rows_.empty() || pos_ >= static_cast<long>(rows_.size());
}

bool Recordset::bof() const {
  requireOpen();
  return rows_.empty() || pos_ < 0;
}

// The moves call this before they change pos_, because update() works on the row at pos_. If the
// write raises, the position and the edit both stay as they were.
void Recordset::settleEdit() {
  if (edit_ != EditNone) update();
}

void Recordset::moveNext() {
  requireOpen();
  settleEdit();
  if (onDeleted_) {
    onDeleted_ = false;  // the row after the deleted one is already at pos_
    return;
  }
  if (eof()) noCurrentRecord();
  ++pos_;
}

void Recordset::movePrevious() {
  requireOpen();
  settleEdit();
  onDeleted_ = false;
  if (bof()) noCurrentRecord();
  --pos_;
}

void Recordset::moveFirst() {
  requireOpen();
  settleEdit();
  onDeleted_ = false;
  pos_ = 0;
}

void Recordset::moveLast() {
  requireOpen();
  settleEdit();
  onDeleted_ = false;
  pos_ = rows_.empty() ? 0 : static_cast<long>(rows_.size()) - 1;
}

void Recordset::move(long n) {
  requireOpen();
  settleEdit();
  // After a delete the next row already sits at pos_, so a forward move counts one less: from pos_
  // 2, move(1) stays at 2. A backward move needs no correction.
  long target = pos_ + n - (onDeleted_ && n > 0 ? 1 : 0);
  onDeleted_ = false;
  long size = static_cast<long>(rows_.size());
  // Moves past an end stop just outside it, at -1 (BOF) or size (EOF), without raising.
  pos_ = target < 0 ? -1 : target > size ? size : target;
}

size_t Recordset::rowCount() const {
  requireOpen();
  return rows_.size();
}

long Recordset::recordCount() const {
  requireOpen();
  // Forward-only cursors report -1 although the rows are all in memory; rowCount() gives the real
  // number.
  return cursor_ == ForwardOnly ? -1 : static_cast<long>(rows_.size());
}

long Recordset::absolutePosition() const {
  // -2 stands for BOF and -3 for EOF; an empty result gives -2 because BOF is tested first.
  if (bof()) return -2;
  if (eof()) return -3;
  return pos_ + 1;
}

void Recordset::setAbsolutePosition(long p) {
  requireOpen();
  if (p < 1 || p > static_cast<long>(rows_.size()))
    raise(err::InvalidProcedureCall, "the position is outside the recordset", "Recordset");
  settleEdit();
  onDeleted_ = false;
  pos_ = p - 1;
}

void Recordset::setPageSize(long n) {
  if (n < 1) raise(err::InvalidProcedureCall, "PageSize must be at least 1", "Recordset");
  pageSize_ = n;
}

long Recordset::pageCount() const {
  requireOpen();
  if (cursor_ == ForwardOnly) return -1;
  // Rounds up: 25 rows at 10 a page give 34 / 10 = 3 pages, and no rows give 0.
  return (static_cast<long>(rows_.size()) + pageSize_ - 1) / pageSize_;
}

long Recordset::absolutePage() const {
  if (bof()) return -2;
  if (eof()) return -3;
  return pos_ / pageSize_ + 1;
}

void Recordset::setAbsolutePage(long page) {
  requireOpen();
  if (page < 1) raise(err::InvalidProcedureCall, "AbsolutePage must be at least 1", "Recordset");
  settleEdit();
  onDeleted_ = false;
  long start = (page - 1) * pageSize_;
  long size = static_cast<long>(rows_.size());
  // A page beyond the last one puts the cursor at EOF instead of raising: with 25 rows at 10 a
  // page, page 3 starts at 20 and page 4 ends up at 25.
  pos_ = start < size ? start : size;
}

// ---- fields --------------------------------------------------------------------

size_t Recordset::fieldCount() const {
  requireOpen();
  return visible_;
}

long Recordset::fieldIndex(std::string_view name) const {
  requireOpen();
  // With duplicate names the first column wins. The hidden key cannot be found, as the search
  // stops at visible_.
  for (size_t i = 0; i < visible_; ++i)
    if (text::equalsNoCase((*cols_)[i].name, name)) return static_cast<long>(i);
  return -1;
}

RowValues Recordset::rowValues() const {
  RowValues out;
  // emplace keeps the first value of a repeated name, in line with fieldIndex(). field() raises
  // when there is no current row.
  for (size_t i = 0; i < fieldCount(); ++i) out.emplace((*cols_)[i].name, field(i));
  return out;
}

RowTexts Recordset::rowTexts() const {
  RowTexts out;
  for (size_t i = 0; i < fieldCount(); ++i) {
    const Variant& v = field(i);
    out.emplace((*cols_)[i].name, v.isNull() ? std::string() : v.text());
  }
  return out;
}

size_t Recordset::requireField(std::string_view name) const {
  long i = fieldIndex(name);
  if (i < 0)
    raise(dberr::NotFoundInCollection,
          "Item cannot be found in the collection corresponding to the requested name or ordinal: '" +
              std::string(name) + "'",
          "Recordset");
  return static_cast<size_t>(i);
}

const ColumnInfo& Recordset::column(size_t index) const {
  requireOpen();
  if (index >= visible_)
    raise(dberr::NotFoundInCollection,
          "Item cannot be found in the collection corresponding to the requested name or ordinal.",
          "Recordset");
  return (*cols_)[index];
}

// The reference points into rows_, so it must not be kept across addNew(), a delete, requery() or
// close().
const Variant& Recordset::field(size_t index) const {
  column(index);
  requireRow();
  return rows_[static_cast<size_t>(pos_)][index];
}

// Gives the value from before the pending edit. A row being added has no earlier state, so its
// current value is returned.
const Variant& Recordset::originalValue(size_t index) const {
  if (edit_ == EditInProgress) {
    column(index);
    return saved_[index];
  }
  return field(index);
}

bool Recordset::fieldUpdatable(size_t index) const {
  return updatable() && index < visible_ && tableIndex_[index] >= 0;
}

void Recordset::setField(size_t index, const Variant& v) {
  requireUpdatable();
  column(index);
  requireRow();
  if (tableIndex_[index] < 0)
    raise(dberr::NotSupported, "field '" + (*cols_)[index].name + "' is not a column of " + table_ +
                                   " and cannot be updated",
          "Recordset");
  // Converted before the edit begins, so a value the column refuses leaves the row and the edit
  // state as they were.
  Variant converted = convertForColumn(v, tableCols_[static_cast<size_t>(tableIndex_[index])]);
  Row& row = rows_[static_cast<size_t>(pos_)];
  // The first change to a row saves a copy of it for cancelUpdate() and originalValue(). During an
  // add edit_ is already EditAdd and no copy is taken.
  if (edit_ == EditNone) {
    saved_ = row;
    dirty_.assign(visible_, false);
    edit_ = EditInProgress;
  }
  row[index] = std::move(converted);
  dirty_[index] = true;
}

// ---- changes -------------------------------------------------------------------

void Recordset::addNew() {
  requireUpdatable();
  settleEdit();
  addReturn_ = pos_;
  // As wide as cols_, not visible_, so that insertRow() has a slot for the key.
  rows_.emplace_back(cols_->size(), Variant(Variant::Null));
  pos_ = static_cast<long>(rows_.size()) - 1;
  onDeleted_ = false;
  dirty_.assign(visible_, false);
  edit_ = EditAdd;
}

void Recordset::cancelUpdate() {
  requireOpen();
  if (edit_ == EditAdd) {
    // The added row is the last one, so erasing it shifts no other; the cursor returns to where
    // addNew() was called.
    rows_.erase(rows_.begin() + pos_);
    long size = static_cast<long>(rows_.size());
    pos_ = addReturn_ < size ? addReturn_ : size;
  } else if (edit_ == EditInProgress) {
    rows_[static_cast<size_t>(pos_)] = saved_;
  }
  edit_ = EditNone;
}

void Recordset::update() {
  requireOpen();
  if (edit_ == EditNone) return;
  requireUpdatable();
  if (edit_ == EditAdd) insertRow();
  else updateRow();
  // Reached only after the write succeeds; if it raises, the edit stays pending and can be
  // corrected or cancelled.
  edit_ = EditNone;
}

// Names only the assigned columns, so the others get the table's defaults: setting name and age
// sends INSERT INTO t ("name", "age") VALUES (?, ?). With nothing assigned it is INSERT INTO t
// DEFAULT VALUES. A dirty column has a valid tableIndex_, since setField() checks that.
void Recordset::insertRow() {
  std::string names, marks;
  std::vector<Variant> values;
  Row& row = rows_[static_cast<size_t>(pos_)];
  for (size_t i = 0; i < visible_; ++i) {
    if (!dirty_[i]) continue;
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += quoteIdent(tableCols_[static_cast<size_t>(tableIndex_[i])].name);
    marks += "?";
    values.push_back(row[i]);
  }
  std::string sql = "INSERT INTO " + table_ +
                    (names.empty() ? std::string(" DEFAULT VALUES")
                                   : " (" + names + ") VALUES (" + marks + ")");
  if (keyName_.empty()) {
    link_->get().run(sql, values);
    return;
  }
  // The database may generate the key, and the new row can be updated or deleted later only if the
  // key is known.
  sql += " RETURNING " + quoteIdent(keyName_);
  ResultSet r = link_->get().run(sql, values);
  if (r.rows.empty() || r.rows[0].empty()) return;
  Variant key = r.rows[0][0];
  row[keyColumn()] = key;
  refreshRow(key);
}

// Reads the stored row back so defaults and the generated key show.
void Recordset::refreshRow(const Variant& key) {
  std::string select = keyName_ == "rowid" ? "SELECT *, rowid FROM " : "SELECT * FROM ";
  ResultSet r = link_->get().run(select + table_ + " WHERE " + quoteIdent(keyName_) + " = ?",
                                 std::vector<Variant>{key});
  if (r.rows.empty() || !r.columns) return;
  Row& row = rows_[static_cast<size_t>(pos_)];
  // Matched by name because the table's column order need not be that of the recordset; columns
  // without a table column keep their value.
  for (size_t i = 0; i < visible_; ++i) {
    if (tableIndex_[i] < 0) continue;
    const std::string& name = tableCols_[static_cast<size_t>(tableIndex_[i])].name;
    for (size_t c = 0; c < r.columns->size(); ++c)
      if (text::equalsNoCase((*r.columns)[c].name, name)) {
        row[i] = r.rows[0][c];
        break;
      }
  }
}

// Sends only the changed columns, as in UPDATE t SET "name" = ? WHERE "id" = ?, with the values
// bound in the order of their marks and the key last.
void Recordset::updateRow() {
  if (keyName_.empty())
    raise(dberr::NotSupported, "table " + table_ + " has no primary key: its rows cannot be updated",
          "Recordset");
  std::string sets;
  std::vector<Variant> values;
  Row& row = rows_[static_cast<size_t>(pos_)];
  for (size_t i = 0; i < visible_; ++i) {
    if (!dirty_[i]) continue;
    if (!sets.empty()) sets += ", ";
    sets += quoteIdent(tableCols_[static_cast<size_t>(tableIndex_[i])].name) + " = ?";
    values.push_back(row[i]);
  }
  if (sets.empty()) return;
  // The hidden column still holds the key as loaded, so the row is found even when the visible key
  // column was changed.
  values.push_back(row[keyColumn()]);
  ResultSet r = link_->get().run(
      "UPDATE " + table_ + " SET " + sets + " WHERE " + quoteIdent(keyName_) + " = ?", values);
  if (r.affected == 0)
    raise(dberr::RowNotFound, "the row to update is no longer in " + table_, "Recordset");
  // A changed key column moves the row's identity with it.
  for (size_t i = 0; i < visible_; ++i)
    if (dirty_[i] && text::equalsNoCase(tableCols_[static_cast<size_t>(tableIndex_[i])].name, keyName_))
      row[keyColumn()] = row[i];
}

void Recordset::deleteCurrent() {
  requireUpdatable();
  // A row being added is not in the table yet, so dropping it from memory is enough.
  if (edit_ == EditAdd) {
    cancelUpdate();
    return;
  }
  requireRow();
  if (keyName_.empty())
    raise(dberr::NotSupported, "table " + table_ + " has no primary key: its rows cannot be deleted",
          "Recordset");
  // Restores the row and ends the edit, so that the next move does not try to write it.
  if (edit_ == EditInProgress) cancelUpdate();
  Row& row = rows_[static_cast<size_t>(pos_)];
  ResultSet r = link_->get().run("DELETE FROM " + table_ + " WHERE " + quoteIdent(keyName_) + " = ?",
                                 std::vector<Variant>{row[keyColumn()]});
  if (r.affected == 0)
    raise(dberr::RowNotFound, "the row to delete is no longer in " + table_, "Recordset");
  // The following row slides into pos_; onDeleted_ keeps it from passing for the current row until
  // the next move.
  rows_.erase(rows_.begin() + pos_);
  onDeleted_ = true;
}

Variant Recordset::getRows(long count) {
  requireOpen();
  settleEdit();
  if (onDeleted_) onDeleted_ = false;
  if (eof() || bof()) noCurrentRecord();
  long available = static_cast<long>(rows_.size()) - pos_;
  // A negative count means all remaining rows, and one larger than what is left is cut: at pos_ 7
  // of 10 rows, a count of 5 gives 3 and leaves the cursor at EOF.
  long n = count < 0 || count > available ? available : count;
  Variant out = Variant::array2(visible_, static_cast<size_t>(n));
  VArray& a = out.arrayForWrite();
  for (long r = 0; r < n; ++r)
    for (size_t f = 0; f < visible_; ++f)
      a.at(static_cast<long>(f), r) = rows_[static_cast<size_t>(pos_ + r)][f];
  pos_ += n;
  return out;
}

// ---- late-bound members ------------------------------------------------------

const MemberTable& Recordset::members() const {
  using M = Members<Recordset>;
  // Built once and shared by all recordsets. The entries with an empty name are the default
  // member, the one used when no name is given.
  static const MemberTable t{
      M::get("", &Recordset::GetDefault, -1, AllByVal),
      M::put("", &Recordset::PutDefault, 2, AllByVal),
      M::method("Open", &Recordset::Open, -1, AllByVal),
      M::method("Close", &Recordset::Close, 0),
      M::method("Requery", &Recordset::Requery, -1),
      M::get("EOF", &Recordset::GetEOF),
      M::get("BOF", &Recordset::GetBOF),
      M::method("MoveFirst", &Recordset::MoveFirst, 0),
      M::method("MoveNext", &Recordset::MoveNext, 0),
      M::method("MovePrevious", &Recordset::MovePrevious, 0),
      M::method("MoveLast", &Recordset::MoveLast, 0),
      M::method("Move", &Recordset::Move, -1, AllByVal),
      M::get("RecordCount", &Recordset::RecordCount),
      M::get("PageSize", &Recordset::GetPageSize),
      M::put("PageSize", &Recordset::PutPageSize),
      M::get("PageCount", &Recordset::PageCount),
      M::get("AbsolutePage", &Recordset::GetAbsolutePage),
      M::put("AbsolutePage", &Recordset::PutAbsolutePage),
      M::get("AbsolutePosition", &Recordset::GetAbsolutePosition),
      M::put("AbsolutePosition", &Recordset::PutAbsolutePosition),
      M::get("State", &Recordset::State),
      M::get("CursorType", &Recordset::GetCursorType),
      M::put("CursorType", &Recordset::PutCursorType),
      M::get("LockType", &Recordset::GetLockType),
      M::put("LockType", &Recordset::PutLockType),
      M::get("CursorLocation", &Recordset::GetCursorLocation),
      M::put("CursorLocation", &Recordset::PutCursorLocation),
      M::get("ActiveConnection", &Recordset::GetActiveConnection),
      M::put("ActiveConnection", &Recordset::PutActiveConnection),
      M::get("Fields", &Recordset::Fields, -1, AllByVal),
      M::get("Collect", &Recordset::GetDefault, 1, AllByVal),
      M::method("GetRows", &Recordset::GetRows, -1, AllByVal),
      M::method("AddNew", &Recordset::AddNew, -1, AllByVal),
      M::method("Update", &Recordset::Update, -1, AllByVal),
      M::method("CancelUpdate", &Recordset::CancelUpdate, 0),
      M::method("Delete", &Recordset::Delete, -1),
      M::get("EditMode", &Recordset::GetEditMode),
  };
  return t;
}

size_t Recordset::indexOf(const Variant& key) const {
  Variant k = key.isObject() ? key.value() : key;
  // A string is looked up as a name, even "0"; other values are converted to a position counted
  // from 0.
  if (k.isString()) return requireField(*k.stringPtr());
  long i = k.lng();
  if (i < 0 || static_cast<size_t>(i) >= fieldCount())
    raise(dberr::NotFoundInCollection,
          "Item cannot be found in the collection corresponding to the requested name or ordinal.",
          "Recordset");
  return static_cast<size_t>(i);
}

Variant Recordset::Open(Args a) {
  // Open(source[, activeConnection[, cursorType[, lockType[, options]]]])
  if (a.size() < 1 || a.size() > 5) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset.Open'");
  // Arguments left out or Empty fall back to the properties set beforehand: ActiveConnection,
  // CursorType and LockType.
  Variant conn = a.size() > 1 && !a[1].isEmpty() ? a[1] : activeConnection_;
  if (a.size() > 2 && !a[2].isEmpty()) cursor_ = a[2].lng();
  if (a.size() > 3 && !a[3].isEmpty()) lock_ = a[3].lng();
  std::shared_ptr<Connection> c = as<Connection>(conn);
  if (!c) {
    if (!conn.isString())
      raise(dberr::NotAllowed, "the recordset has no open connection to read from", "Recordset");
    // The recordset owns a connection it opens from a string, and close() closes it.
    ownConnection_ = std::make_shared<Connection>();
    ownConnection_->open(conn.str());
    c = ownConnection_;
  }
  activeConnection_ = Variant(std::static_pointer_cast<Dispatch>(c));
  open(a[0].str(), *c, cursor_, lock_);
  return {};
}

Variant Recordset::Close(Args) {
  requireOpen();
  close();
  return {};
}

Variant Recordset::Requery(Args) {
  requery();
  return {};
}
Variant Recordset::MoveFirst(Args) {
  moveFirst();
  return {};
}
Variant Recordset::MoveNext(Args) {
  moveNext();
  return {};
}
Variant Recordset::MovePrevious(Args) {
  movePrevious();
  return {};
}
Variant Recordset::MoveLast(Args) {
  moveLast();
  return {};
}
Variant Recordset::Move(Args a) {
  if (a.size() < 1 || a.size() > 2) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset.Move'");
  move(a[0].lng());
  return {};
}
Variant Recordset::PutPageSize(Args a) {
  setPageSize(a[0].lng());
  return {};
}
Variant Recordset::PutAbsolutePage(Args a) {
  setAbsolutePage(a[0].lng());
  return {};
}
Variant Recordset::PutAbsolutePosition(Args a) {
  setAbsolutePosition(a[0].lng());
  return {};
}
Variant Recordset::PutCursorType(Args a) {
  if (open_) raise(dberr::NotAllowed, "Operation is not allowed when the object is open.", "Recordset");
  cursor_ = a[0].lng();
  return {};
}
Variant Recordset::PutLockType(Args a) {
  // Fixed while open, because open() used the lock type to decide whether to add the key column.
  if (open_) raise(dberr::NotAllowed, "Operation is not allowed when the object is open.", "Recordset");
  lock_ = a[0].lng();
  return {};
}
Variant Recordset::PutCursorLocation(Args a) {
  cursorLocation_ = a[0].lng();
  return {};
}
Variant Recordset::GetActiveConnection(Args) { return activeConnection_; }
// Takes a connection or a connection string; Open() tells them apart and does the connecting.
Variant Recordset::PutActiveConnection(Args a) {
  activeConnection_ = a[0];
  return {};
}

Variant Recordset::Fields(Args a) {
  requireOpen();
  // shared_from_this() needs the recordset itself to be held by a shared_ptr.
  auto self = std::static_pointer_cast<Recordset>(shared_from_this());
  if (a.size() == 0) return Variant(std::static_pointer_cast<Dispatch>(std::make_shared<db::Fields>(self)));
  if (a.size() != 1) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset.Fields'");
  return Variant(std::static_pointer_cast<Dispatch>(std::make_shared<Field>(self, indexOf(a[0]))));
}

Variant Recordset::GetDefault(Args a) {
  // rs("name") and rs(0) read the field's value; rs alone is the Fields collection.
  if (a.size() == 0) return Fields(a);
  if (a.size() != 1) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset'");
  return field(indexOf(a[0]));
}

Variant Recordset::PutDefault(Args a) {
  setField(indexOf(a[0]), a[1]);
  return {};
}

Variant Recordset::GetRows(Args a) {
  long count = a.size() > 0 && !a[0].isEmpty() ? a[0].lng() : -1;
  return getRows(count);
}

void Recordset::assignList(const Variant& names, const Variant& values) {
  if (names.isArray()) {
    const VArray& n = *names.arr();
    const VArray& v = *values.arr();
    if (n.data.size() != v.data.size())
      raise(err::InvalidProcedureCall, "the field and value lists differ in length", "Recordset");
    // Assigned one by one: if a value is refused, the earlier ones stay in the pending edit.
    for (size_t i = 0; i < n.data.size(); ++i) setField(indexOf(n.data[i]), v.data[i]);
  } else {
    setField(indexOf(names), values);
  }
}

Variant Recordset::AddNew(Args a) {
  // AddNew([fields, values]): with lists, the row is written at once.
  if (a.size() != 0 && a.size() != 2) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset.AddNew'");
  addNew();
  if (a.size() == 2) {
    // If this raises, the new row stays pending until it is updated or cancelled.
    assignList(a[0], a[1]);
    update();
  }
  return {};
}

Variant Recordset::Update(Args a) {
  if (a.size() != 0 && a.size() != 2) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset.Update'");
  // On a row without a pending edit this begins one, which update() then writes.
  if (a.size() == 2) assignList(a[0], a[1]);
  update();
  return {};
}

Variant Recordset::CancelUpdate(Args) {
  cancelUpdate();
  return {};
}

Variant Recordset::Delete(Args a) {
  if (a.size() > 1) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Recordset.Delete'");
  deleteCurrent();
  return {};
}

}  // namespace qw::db

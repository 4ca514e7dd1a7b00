// Recordset: the "ADODB.Recordset" stand-in.
//
// The rows of the statement are read whole when it opens (a static cursor
// whatever cursor type is asked for), so moving, counting and paging cost no
// round trip. Positions: BOF before the first row, EOF after the last; an
// empty recordset is both. A forward-only recordset reports RecordCount and
// PageCount as -1, as the original did; rowCount() always knows.
//
// Updates: a recordset opened with a lock other than read-only on a SELECT of
// one table can AddNew, assign fields, Update, Delete and CancelUpdate. The
// table's key (its one-column primary key, else SQLite's rowid) is read
// along as a hidden last column, so a SELECT of a few columns can still be
// written back. An assignment is converted to the column's declared type at
// once: text that does not read as a number raises type mismatch (13) for a
// number column, "" included; text that is not a date raises for a date
// column; Null and Empty store NULL; text longer than a declared length
// raises. Nothing is stored as the wrong type. Moving off an edited row
// writes it, as the original did. After AddNew + Update the recordset stands
// on the new row with its generated key and column defaults read back.
//
// Always create with std::make_shared: Fields and Field objects keep the
// recordset alive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/db/Driver.h"
#include "host/db/Link.h"
#include "host/db/NameMap.h"

namespace qw::db {

class Connection;

class Recordset : public Dispatch {
 public:
  enum CursorType { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
  enum LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
  enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2 };

  Recordset() = default;
  ~Recordset() override;

  void open(const std::string& sql, Connection& conn, int cursorType = ForwardOnly,
            int lockType = ReadOnly, const std::vector<Variant>& params = {});
  // Takes the rows of a statement already run (Connection.Execute): read-only, forward-only.
  void adopt(ResultSet result, std::shared_ptr<Link> link);
  void close();
  bool isOpen() const { return open_; }
  // Runs the statement again with the same parameters.
  void requery();

  bool eof() const;
  bool bof() const;
  void moveNext();
  void movePrevious();
  void moveFirst();
  void moveLast();
  void move(long n);

  size_t rowCount() const;  // the rows held, whatever the cursor type
  long recordCount() const;  // -1 for forward-only
  long absolutePosition() const;  // 1-based; -2 at BOF, -3 at EOF
  void setAbsolutePosition(long p);
  long pageSize() const { return pageSize_; }
  void setPageSize(long n);
  long pageCount() const;
  long absolutePage() const;
  void setAbsolutePage(long page);

  size_t fieldCount() const;
  long fieldIndex(std::string_view name) const;  // -1 when there is none
  size_t requireField(std::string_view name) const;  // raises 3265 when there is none
  const ColumnInfo& column(size_t index) const;
  // The current row's value; valid until the recordset changes or moves.
  const Variant& field(std::string_view name) const { return field(requireField(name)); }
  const Variant& field(size_t index) const;
  const Variant& originalValue(size_t index) const;
  void setField(std::string_view name, const Variant& v) { setField(requireField(name), v); }
  void setField(size_t index, const Variant& v);
  bool fieldUpdatable(size_t index) const;
  // The current row's shown fields by name (names match without regard to
  // case, whichever engine gave them); as text, Null as "".
  RowValues rowValues() const;
  RowTexts rowTexts() const;

  void addNew();
  void update();
  void cancelUpdate();
  void deleteCurrent();
  int editMode() const { return edit_; }
  bool updatable() const { return lock_ != ReadOnly && !table_.empty(); }

  // The rows from the current one on (at most `count`, all when negative) as
  // a 2-D array indexed [field, row]; the recordset ends after the last row read.
  Variant getRows(long count = -1);

  const MemberTable& members() const override;
  std::string_view className() const override { return "Recordset"; }

 private:
  friend class Field;
  void requireOpen() const;
  void requireRow() const;
  void requireUpdatable() const;
  void settleEdit();  // writes a pending edit before a move
  void load(ResultSet result);
  void prepareUpdates(const std::string& sql, std::string& runSql);
  size_t keyColumn() const { return cols_->size() - 1; }
  void insertRow();
  void updateRow();
  void refreshRow(const Variant& key);

  Variant Open(Args a);
  Variant Close(Args);
  Variant Requery(Args);
  Variant GetEOF(Args) { return Variant(eof()); }
  Variant GetBOF(Args) { return Variant(bof()); }
  Variant MoveFirst(Args);
  Variant MoveNext(Args);
  Variant MovePrevious(Args);
  Variant MoveLast(Args);
  Variant Move(Args a);
  Variant RecordCount(Args) { return Variant(recordCount()); }
  Variant GetPageSize(Args) { return Variant(pageSize()); }
  Variant PutPageSize(Args a);
  Variant PageCount(Args) { return Variant(pageCount()); }
  Variant GetAbsolutePage(Args) { return Variant(absolutePage()); }
  Variant PutAbsolutePage(Args a);
  Variant GetAbsolutePosition(Args) { return Variant(absolutePosition()); }
  Variant PutAbsolutePosition(Args a);
  Variant State(Args) { return Variant(open_ ? 1 : 0); }
  Variant GetCursorType(Args) { return Variant(cursor_); }
  Variant PutCursorType(Args a);
  Variant GetLockType(Args) { return Variant(lock_); }
  Variant PutLockType(Args a);
  Variant GetCursorLocation(Args) { return Variant(cursorLocation_); }
  Variant PutCursorLocation(Args a);
  Variant GetActiveConnection(Args);
  Variant PutActiveConnection(Args a);
  Variant Fields(Args a);
  Variant GetDefault(Args a);
  Variant PutDefault(Args a);
  Variant GetRows(Args a);
  Variant AddNew(Args a);
  Variant Update(Args a);
  Variant CancelUpdate(Args);
  Variant Delete(Args);
  Variant GetEditMode(Args) { return Variant(edit_); }
  size_t indexOf(const Variant& nameOrIndex) const;
  void assignList(const Variant& names, const Variant& values);

  std::shared_ptr<Link> link_;
  std::shared_ptr<Connection> ownConnection_;  // opened from a connection string
  Variant activeConnection_;
  std::shared_ptr<const Columns> cols_;
  std::vector<Row> rows_;
  size_t visible_ = 0;  // columns shown; a hidden key column may follow
  long pos_ = 0;
  bool open_ = false;
  bool onDeleted_ = false;  // the current row was deleted; the next move steps onto pos_
  int cursor_ = ForwardOnly;
  int lock_ = ReadOnly;
  int cursorLocation_ = 2;
  long pageSize_ = 10;
  std::string sql_;
  std::vector<Variant> params_;

  // Write-back: the table, its columns, which table column each shown
  // column is (-1 for an expression), and the key's name.
  std::string table_;
  std::vector<TableColumn> tableCols_;
  std::vector<int> tableIndex_;
  std::string keyName_;

  int edit_ = EditNone;
  Row saved_;
  std::vector<bool> dirty_;
  long addReturn_ = 0;
};

}  // namespace qw::db

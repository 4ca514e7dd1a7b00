/*
 * Finds the numbered SQL files for one database and engine, compares them with the numbers stored
 * in QW_SchemaVersion, and runs the missing ones in rising order. applySchema drives it:
 * schemaFiles gives the sorted map, appliedFiles the set already done, and splitStatements cuts a
 * file into texts for the connection. A file's statements and its version row share one
 * transaction, so the table and the real state of the schema move together. The first file to run
 * must leave QW_SchemaVersion in place, because its own number is inserted right after its
 * statements.
 */
#include "host/db/Schema.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::db {

namespace {

const char* engineFolder(Engine e) { return e == Engine::SQLite ? "sqlite" : "postgresql"; }

// NNN -> file, for the files named NNN_something.sql.
std::map<int, std::filesystem::path> schemaFiles(const std::filesystem::path& dir) {
  std::map<int, std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    raise(err::PathNotFound, "schema folder not found: " + dir.string(), "Schema");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    // The shortest name accepted has nine characters, such as "001_a.sql"; the length test also
    // keeps name[3] within bounds.
    if (name.size() < 9 || name[3] != '_' || entry.path().extension() != ".sql") continue;
    // The first non-digit must be at index 3, so "01a_x.sql" is passed over and std::stoi below
    // sees exactly three digits.
    if (name.find_first_not_of("0123456789") != 3) continue;
    int n = std::stoi(name.substr(0, 3));
    if (!files.emplace(n, entry.path()).second)
      raise(err::FileAlreadyExists, "two schema files share the number " + name.substr(0, 3) +
                                        " in " + dir.string(),
            "Schema");
  }
  return files;
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) raise(err::FileNotFound, "cannot read " + p.string(), "Schema");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::vector<std::string> splitStatements(std::string_view script) {
  std::vector<std::string> out;
  std::string current;
  // Carried from line to line, so a ";" ending a line inside a function body does not cut the body
  // apart. Two "$$" on one line cancel out.
  bool inBody = false;  // inside $$ ... $$
  size_t start = 0;
  // The "<=" gives text without a final newline its last line; an empty script makes one pass and
  // yields nothing.
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(start, end - start);
    for (size_t p = line.find("$$"); p != std::string_view::npos; p = line.find("$$", p + 2))
      inBody = !inBody;
    // Skipping "\r" lets files with CRLF line ends split in the same way.
    size_t last = line.find_last_not_of(" \t\r");
    if (!inBody && last != std::string_view::npos && line[last] == ';') {
      current.append(line.substr(0, last));
      if (!blank(current)) out.push_back(current);
      current.clear();
    } else {
      current.append(line);
      current += '\n';
    }
    start = end + 1;
  }
  if (!blank(current)) {
    // Comment lines after the last statement are not a statement.
    std::istringstream lines(current);
    std::string l;
    bool code = false;
    while (std::getline(lines, l)) {
      size_t f = l.find_first_not_of(" \t\r");
      if (f != std::string::npos && l.compare(f, 2, "--") != 0) code = true;
    }
    if (code) out.push_back(current);
  }
  return out;
}

int schemaVersion(Connection& conn) {
  if (!conn.link()->get().tableExists("QW_SchemaVersion")) return -1;
  auto rs = conn.query("SELECT MAX(Version) FROM QW_SchemaVersion");
  const Variant& v = rs->field(size_t{0});
  // MAX over an empty table yields one row holding Null, which counts as no version.
  return v.isNull() ? -1 : v.lng();
}

namespace {

// The numbers of the files a database has applied. A database of an older
// loader records one row, the newest number it reached, having applied every
// file up to it; its set is read as every number up to that one (and the
// rows are written out one per file when the next file is applied).
std::set<int> appliedFiles(Connection& conn, const std::map<int, std::filesystem::path>& files,
                           bool& oneRowOnly) {
  std::set<int> applied;
  oneRowOnly = false;
  if (!conn.link()->get().tableExists("QW_SchemaVersion")) return applied;
  for (auto rs = conn.query("SELECT Version FROM QW_SchemaVersion"); !rs->eof(); rs->moveNext())
    applied.insert(static_cast<int>(rs->field(size_t{0}).lng()));
  // With files 1, 2, 3 and 5 and the single row 3, the set becomes 1, 2, 3 and only 5 is left to
  // run. A database that has applied just file 1 also comes through here, and its row is rewritten
  // unchanged.
  if (applied.size() == 1 && *applied.begin() > 0) {
    const int upTo = *applied.begin();
    oneRowOnly = true;
    for (const auto& [n, path] : files)
      if (n <= upTo) applied.insert(n);
  }
  return applied;
}

}  // namespace

int applySchema(Connection& conn, const std::filesystem::path& root, const std::string& db) {
  std::filesystem::path dir = root / db / engineFolder(conn.engine());
  const auto files = schemaFiles(dir);
  bool oneRowOnly = false;
  std::set<int> applied = appliedFiles(conn, files, oneRowOnly);
  for (const auto& [n, path] : files) {
    if (applied.count(n)) continue;
    // Read before the transaction begins, so an unreadable file raises with nothing to roll back.
    std::vector<std::string> statements = splitStatements(readFile(path));
    conn.beginTrans();
    try {
      for (const std::string& s : statements) conn.runScript(s);
      if (oneRowOnly) {
        // Written out one row per file, in the same transaction as the file.
        conn.execute("DELETE FROM QW_SchemaVersion");
        // `applied` does not hold n yet; the insert below adds it, so no number is written twice.
        for (int done : applied) conn.execute("INSERT INTO QW_SchemaVersion (Version) VALUES (?)", {Variant(done)});
      }
      conn.execute("INSERT INTO QW_SchemaVersion (Version) VALUES (?)", {Variant(n)});
      conn.commitTrans();
    } catch (const Error& e) {
      // The failed statement may already have ended the transaction, so its state is checked
      // before rolling back.
      if (conn.inTransaction()) conn.rollbackTrans();
      raise(e.number(), path.filename().string() + ": " + e.description(), "Schema");
    }
    // The rows are now one per file, so later files in this run only add their own.
    oneRowOnly = false;
    applied.insert(n);
  }
  return schemaVersion(conn);
}

}  // namespace qw::db

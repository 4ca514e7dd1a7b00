// The schema loader: brings a database up to the newest schema file.
//
// Files live in <root>/<db>/<engine>/NNN_name.sql (db "site" or "collect",
// engine "sqlite" or "postgresql"). They are applied in order of NNN, each
// inside its own transaction, and only those the database has not applied:
// QW_SchemaVersion holds a row (column Version) per applied file, written in
// the same transaction as the file, so a file is applied wholly or not at
// all. A database an older loader made holds one row, the newest number it
// reached, and counts as having applied every file up to it: a file added
// later with a lower number never reaches such a database, so new files take
// numbers above every shipped one.
// A statement ends at a line whose last non-blank character is ";" (outside
// a $$ ... $$ body); see schema/README.md.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qw::db {

class Connection;

// The newest file number the database has applied, -1 when it has no
// version table.
int schemaVersion(Connection& conn);

// Applies the files the database has not applied; returns the newest number
// applied afterwards. Raises (naming the file) when a file fails; the
// files before it stay applied.
int applySchema(Connection& conn, const std::filesystem::path& root, const std::string& db);

// The statements of a schema file, without their final ";".
std::vector<std::string> splitStatements(std::string_view script);

}  // namespace qw::db

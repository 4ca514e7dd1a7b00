// Link: one leased physical connection, shared by a Connection object and
// the recordsets opened through it.
//
// The lease goes back to the pool when the Connection closes (or when the
// last holder lets go); a recordset that outlives its connection's Close
// then raises 3704 on anything that needs the database.
#pragma once

#include <memory>
#include <string>

#include "host/db/Driver.h"

namespace qw::db {

class Link {
 public:
  Link(std::string connStr, std::unique_ptr<PhysicalConnection> phys)
      : connStr_(std::move(connStr)), phys_(std::move(phys)) {}
  ~Link() { release(); }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  bool open() const { return phys_ != nullptr; }
  PhysicalConnection& get() const;  // raises 3704 when released
  void release();
  const std::string& connectionString() const { return connStr_; }

 private:
  std::string connStr_;
  std::unique_ptr<PhysicalConnection> phys_;
};

}  // namespace qw::db

// Registers the data objects under the identifiers the components create
// them by: "ADODB.Connection" and "ADODB.Recordset".
#pragma once

namespace qw::db {

void registerComponents();

}  // namespace qw::db

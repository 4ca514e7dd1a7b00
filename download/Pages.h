// The page table of QW_DownLoad (defined in module.cpp): every class of the
// module with the site paths of its pages. The module's class table, its
// registry lines and page-map block, and the page tests' classes all come
// from it.
#pragma once

#include "host/com/Module.h"

namespace qw::download {

extern const com::PageTable kPageTable;

}  // namespace qw::download

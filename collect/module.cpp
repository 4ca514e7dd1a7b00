// QW_Collect's page table: every class of the module, once, with the site
// path of each page it answers.
#include "collect/Pages.h"
#include "collect/engine/ClsCache.h"
#include "collect/engine/CollectCommon.h"
#include "host/com/Module.h"

namespace qw::collect {

namespace {

using com::make;

constinit const com::PageRow kRows[] = {
    // The engine: the service object and the run cache.
    {nullptr, "QW_Collect.CollectCommon", nullptr, &make<CollectCommon>},
    {nullptr, "QW_Collect.ClsCache", nullptr, &make<ClsCache>},
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::collect

QW_MODULE(qw::collect::kPageTable)

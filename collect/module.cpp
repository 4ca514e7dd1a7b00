// QW_Collect's page table: every class of the module, once, with the site
// path of each page it answers.
#include "collect/Pages.h"
#include "collect/engine/ClsCache.h"
#include "collect/engine/CollectCommon.h"
#include "collect/engine/Collect_CollectStable.h"
#include "collect/engine/Collect_ItemCollecSteady.h"
#include "collect/engine/Collect_ItemCollectFast.h"
#include "collect/engine/Collect_ItemCollection.h"
#include "collect/engine/Collect_ItemStart.h"
#include "collect/admin/Collect_HistoryDel.h"
#include "collect/admin/Collect_ItemDel.h"
#include "collect/admin/Collect_ItemFilterAdd.h"
#include "collect/admin/Collect_ItemFilters.h"
#include "collect/admin/Collect_IntoBase.h"
#include "collect/admin/Collect_ItemAttribute.h"
#include "collect/admin/Collect_ItemSuccess.h"
#include "collect/admin/Collect_IntoDatabase.h"
#include "collect/admin/Collect_ItemHistory.h"
#include "collect/admin/Collect_Left.h"
#include "collect/admin/Collect_Main.h"
#include "collect/admin/Collect_View.h"
#include "collect/admin/ItemBasicForm.h"
#include "collect/admin/ItemBasicSave.h"
#include "collect/admin/ItemContentSave.h"
#include "collect/admin/ItemLinkSave.h"
#include "collect/admin/ItemListSave.h"
#include "host/com/Module.h"

namespace qw::collect {

namespace {

using com::make;

// Each row gives a page path, a program ID, a method name and a factory. The path and the ID are
// separate strings: Collect_ItemCollecFast.asp leads to Collect_ItemCollectFast, so neither can be
// derived from the other. The two engine rows have no path and no method. An add page and its edit
// twin share one class template, and kAddTwin or kEditTwin picks the variant. com::changesState
// marks a row as ChangesState, and module_test.cpp compares the marked paths with a fixed list of
// five, so wrapping or unwrapping a row means changing that list too.
constinit const com::PageRow kRows[] = {
    // The engine: the service object and the run cache.
    {nullptr, "QW_Collect.CollectCommon", nullptr, &make<CollectCommon>},
    {nullptr, "QW_Collect.ClsCache", nullptr, &make<ClsCache>},

    // The runs: the collection centre, the launcher, the fast run, the
    // steady run's list phase and its article step.
    {"/admin/Collect/Collect_ItemStart.asp", "QW_Collect.Collect_ItemStart", "Execute", &make<Collect_ItemStart>},
    com::changesState({"/admin/Collect/Collect_ItemCollection.asp", "QW_Collect.Collect_ItemCollection", "Execute",
     &make<Collect_ItemCollection>}),
    {"/admin/Collect/Collect_ItemCollecFast.asp", "QW_Collect.Collect_ItemCollectFast", "Execute",
     &make<Collect_ItemCollectFast>},
    {"/admin/Collect/Collect_ItemCollecSteady.asp", "QW_Collect.Collect_ItemCollecSteady", "Execute",
     &make<Collect_ItemCollecSteady>},
    {"/admin/Collect/Collect_CollectStable.asp", "QW_Collect.Collect_CollectStable", "Execute",
     &make<Collect_CollectStable>},

    // Administration: the section's menu, the item list and its deletion,
    // the item wizards' five steps (add and edit twins) and their
    // attributes step and completion, the filters, the review with its view and the import, the history
    // and its deletion.
    {"/admin/Collect/Collect_Left.asp", "QW_Collect.Collect_Left", "Execute", &make<Collect_Left>},
    {"/admin/Collect/Collect_Main.asp", "QW_Collect.Collect_Main", "Execute", &make<Collect_Main>},
    com::changesState({"/admin/Collect/Collect_ItemDel.asp", "QW_Collect.Collect_ItemDel", "Execute",
     &make<Collect_ItemDel>}),
    {"/admin/Collect/Collect_ItemAddNew.asp", "QW_Collect.Collect_ItemAddNew", "Execute",
     &make<ItemBasicFormOf<kAddTwin>>},
    {"/admin/Collect/Collect_ItemModify.asp", "QW_Collect.Collect_ItemModify", "Execute",
     &make<ItemBasicFormOf<kEditTwin>>},
    com::changesState({"/admin/Collect/Collect_ItemAddNew2.asp", "QW_Collect.Collect_ItemAddNew2", "Execute",
     &make<ItemBasicSaveOf<kAddTwin>>}),
    {"/admin/Collect/Collect_ItemModify2.asp", "QW_Collect.Collect_ItemModify2", "Execute",
     &make<ItemBasicSaveOf<kEditTwin>>},
    {"/admin/Collect/Collect_ItemAddNew3.asp", "QW_Collect.Collect_ItemAddNew3", "Execute",
     &make<ItemListSaveOf<kAddTwin>>},
    {"/admin/Collect/Collect_ItemModify3.asp", "QW_Collect.Collect_ItemModify3", "Execute",
     &make<ItemListSaveOf<kEditTwin>>},
    {"/admin/Collect/Collect_ItemAddNew4.asp", "QW_Collect.Collect_ItemAddNew4", "Execute",
     &make<ItemLinkSaveOf<kAddTwin>>},
    {"/admin/Collect/Collect_ItemModify4.asp", "QW_Collect.Collect_ItemModify4", "Execute",
     &make<ItemLinkSaveOf<kEditTwin>>},
    {"/admin/Collect/Collect_ItemAddNew5.asp", "QW_Collect.Collect_ItemAddNew5", "Execute",
     &make<ItemContentSaveOf<kAddTwin>>},
    {"/admin/Collect/Collect_ItemModify5.asp", "QW_Collect.Collect_ItemModify5", "Execute",
     &make<ItemContentSaveOf<kEditTwin>>},
    {"/admin/Collect/Collect_ItemAttribute.asp", "QW_Collect.Collect_ItemAttribute", "Execute",
     &make<Collect_ItemAttribute>},
    {"/admin/Collect/Collect_ItemSuccess.asp", "QW_Collect.Collect_ItemSuccess", "Execute",
     &make<Collect_ItemSuccess>},
    {"/admin/Collect/Collect_ItemFilters.asp", "QW_Collect.Collect_ItemFilters", "Execute",
     &make<Collect_ItemFilters>},
    {"/admin/Collect/Collect_ItemFilterAdd.asp", "QW_Collect.Collect_ItemFilterAdd", "Execute",
     &make<Collect_ItemFilterAdd>},
    {"/admin/Collect/Collect_IntoDatabase.asp", "QW_Collect.Collect_IntoDatabase", "Execute",
     &make<Collect_IntoDatabase>},
    // A collected article as stored (cleaned markup).
    {"/admin/Collect/Collect_View.asp", "QW_Collect.Collect_View", "Execute", &make<Collect_View>,
     com::PageShows::StoredMarkup},
    com::changesState({"/admin/Collect/Collect_IntoBase.asp", "QW_Collect.Collect_IntoBase", "Execute",
     &make<Collect_IntoBase>}),
    {"/admin/Collect/Collect_ItemHistory.asp", "QW_Collect.Collect_ItemHistory", "Execute",
     &make<Collect_ItemHistory>},
    com::changesState({"/admin/Collect/Collect_HistoryDel.asp", "QW_Collect.Collect_HistoryDel", "Execute",
     &make<Collect_HistoryDel>}),
};

}  // namespace

// kRows is private to this file, so other code, such as the test's loop over the rows, reaches
// them through this table. It is built from the array itself, so a row added to kRows is in the
// table with no count to update. constinit on both makes the build fail if either needed code to
// run at start-up, so neither depends on the order in which files are initialised. That holds only
// while the factories, strings and changesState calls in the rows remain constant expressions.
constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::collect

// The macro stands outside the namespace, so the table is named in full. It is given the whole
// table and not single classes: a new page needs its header and a row in kRows, and this line
// stays as it is. A class whose row is dropped from kRows leaves the module's table, even if its
// header is still included above.
QW_MODULE(qw::collect::kPageTable)

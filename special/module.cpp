// QW_Special's page table: every class of the module, once, with the site
// path of each page it answers.
#include "host/com/Module.h"
#include "special/Pages.h"
#include "special/browser/TopicFrame.h"
#include "special/browser/Special_Left.h"
#include "special/browser/Special_Main.h"
#include "special/records/Special_ArticleMoveOut.h"
#include "special/records/Special_Del.h"
#include "special/records/Special_Add.h"
#include "special/records/Special_Edit.h"

namespace qw::special {

namespace {

using com::make;

constinit const com::PageRow kRows[] = {
    // Special topics: the browser, the tree of the left frame and the
    // dialog frame.
    {"/admin/Special/Special_Main.asp", "QW_Special.Special_Main", "Execute", &make<Special_Main>},
    {"/admin/Special/Special_Left.asp", "QW_Special.Special_Left", "Execute", &make<Special_Left>},
    {"/admin/Special/SpecialFrame.asp", "QW_Special.SpecialFrame", "Execute", &make<TopicFrame>},
    // The records: the add and edit dialogs, the delete and taking
    // articles out of their topic.
    {"/admin/Special/Special_Add.asp", "QW_Special.Special_Add", "Execute", &make<Special_Add>},
    {"/admin/Special/Special_Edit.asp", "QW_Special.Special_Edit", "Execute", &make<Special_Edit>},
    com::changesState({"/admin/Special/Special_Del.asp", "QW_Special.Special_Del", "Execute", &make<Special_Del>}),
    com::changesState({"/admin/Special/Special_ArticleMoveOut.asp", "QW_Special.Special_ArticleMoveOut", "Execute",
                       &make<Special_ArticleMoveOut>}),
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::special

QW_MODULE(qw::special::kPageTable)

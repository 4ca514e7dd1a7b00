// QW_Template's page table: every class of the module, once, with the site
// path of each page it answers.
#include "host/com/Module.h"
#include "template/Pages.h"
#include "template/templates/Template_Left.h"

namespace qw::tmpl {

namespace {

using com::make;

constinit const com::PageRow kRows[] = {
    // The template area's menu.
    {"/admin/Template/Template_Left.asp", "QW_Template.Template_Left", "Execute", &make<Template_Left>},
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::tmpl

QW_MODULE(qw::tmpl::kPageTable)

// QW_Template's page table: every class of the module, once, with the site
// path of each page it answers.
#include "host/com/Module.h"
#include "template/Pages.h"
#include "template/templates/Template.h"
#include "template/templates/TemplateDel.h"
#include "template/templates/TemplateSetDefault.h"
#include "template/templates/Template_Add.h"
#include "template/templates/Template_Add_Save.h"
#include "template/templates/Template_Left.h"
#include "template/templates/Template_Main.h"

namespace qw::tmpl {

namespace {

using com::make;

constinit const com::PageRow kRows[] = {
    // The template area's menu.
    {"/admin/Template/Template_Left.asp", "QW_Template.Template_Left", "Execute", &make<Template_Left>},

    // Templates: the frame page, the list, the form and its save, the
    // default and the deletion.
    {"/admin/Template/Template_Main.asp", "QW_Template.Template_Main", "Execute", &make<Template_Main>},
    {"/admin/Template/Template.asp", "QW_Template.Template", "Execute", &make<Template>},
    {"/admin/Template/Template_Add.asp", "QW_Template.Template_Add", "Execute", &make<Template_Add>},
    {"/admin/Template/Template_Add_Save.asp", "QW_Template.Template_Add_Save", "Execute", &make<Template_Add_Save>},
    {"/admin/Template/TemplateSetDefault.asp", "QW_Template.TemplateSetDefault", "Execute",
     &make<TemplateSetDefault>},
    {"/admin/Template/TemplateDel.asp", "QW_Template.TemplateDel", "Execute", &make<TemplateDel>},
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::tmpl

QW_MODULE(qw::tmpl::kPageTable)

// Page: the base of every page of every module.
//
// The page map sends a site path to a page's program identifier and member
// (Execute unless the module's page table names another); Execute runs the
// page's render(), which writes the whole answer. What a page shares with
// the other request components (the context, the service facade, the site
// connection, closed on every exit) comes from PageComponent.
//
// Before the page runs, a session that belongs to an account is checked
// against the account's rows by the service object (Services::checkSession):
// its values are filled afresh, or it ends and the page sees a visitor.
//
// A console page (below /admin/) asked from another page (a Referer) by a
// browser whose login session has ended (timed out, logged out, or ended by
// that check) does not run: it answers a script that sends the console
// window to the console's login page, whose login leads back into the
// console. Pages made for a browser without a login say so
// (servesLoggedOut).
//
// Rules a page keeps (docs/pages.md shows them in one example):
// - the right is tested first, before anything is read or changed:
//       if (!services().allowed(0, "QWUA10001")) services().refuse(Services::Refusal::Close);
// - request values reach SQL only as bound parameters;
// - every value written into markup or script goes through its escaper;
//   the facade escapes its alert texts itself;
// - stored or collected markup is written only as a StoredMarkup, and a
//   stored address only through text::StoredAddress.
#pragma once

#include "host/page/PageComponent.h"
#include "host/page/StoredMarkup.h"

namespace qw {

class Page : public PageComponent {
 public:
  const MemberTable& members() const override { return pageMembers(); }
  void OnStartPage(ScriptingContext& ctx) override;

  // OnStartPage, OnEndPage and Execute by name; a page with more members
  // builds its table on this one.
  static const MemberTable& pageMembers();

 protected:
  // Writes the page.
  virtual void render() = 0;
  // True for a console page made for a browser without a login (the login
  // form, the log-out page): an ended session is no reason to leave it.
  virtual bool servesLoggedOut() const { return false; }
  // Stored or collected markup shown as markup: as it is on a page whose
  // row is marked com::PageShows::StoredMarkup, in a sandboxed frame that
  // sends no Referer (StoredMarkup::framed) on any other, so a page that
  // forgot its mark lends the console's Referer to nothing.
  StoredMarkup shownMarkup(std::string html);

 private:
  // The login page to send the console to ("" when the page runs).
  std::string endedSessionLogin();
  Variant MExecute(Args a);
};

}  // namespace qw

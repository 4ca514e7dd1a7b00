// Request: the fields, files and server variables of the request a page
// answers.
//
// Every lookup is without regard to case. A field absent reads as Empty, a
// field present as a String (values sent twice joined by ", "). The combined
// lookup item(name) looks in the query string, then the form, then the
// server variables; no cookies are used, so there is no cookie collection.
// Server variables: the request line and addresses under their usual names
// (SCRIPT_NAME, URL, PATH_INFO, QUERY_STRING, REQUEST_METHOD, REMOTE_ADDR,
// SERVER_NAME, SERVER_PORT, APPL_MD_PATH, APPL_PHYSICAL_PATH, ...) and each
// header as HTTP_<NAME> (upper case, "-" as "_"). REMOTE_ADDR is the
// visitor's address as the front's one rule gives it (the peer, or what a
// trusted proxy forwarded), never a header the client chose: pages read
// the visitor's address there and nowhere else.
#pragma once

#include <memory>
#include <optional>

#include "host/com/Dispatch.h"
#include "host/page/RequestData.h"

namespace qw {

class Request : public Dispatch {
 public:
  explicit Request(RequestData data);
  const MemberTable& members() const override;
  std::string_view className() const override { return "Request"; }

  Variant QueryString(std::string_view name) const { return data_->query.get(name); }
  Variant Form(std::string_view name) const { return data_->form.get(name); }
  Variant ServerVariables(std::string_view name) const;
  Variant item(std::string_view name) const;
  uint64_t TotalBytes() const { return data_->totalBytes; }

  const FieldList& queryFields() const { return data_->query; }
  const FieldList& formFields() const { return data_->form; }
  const std::vector<UploadedFile>& files() const { return data_->files; }
  const RequestData& data() const { return *data_; }
  const std::string& path() const { return data_->path; }
  const std::string& method() const { return data_->method; }
  // A header by name (any case); nullopt when absent.
  std::optional<std::string> header(std::string_view name) const;

 private:
  std::optional<std::string> serverVariable(std::string_view name) const;
  const FieldList& serverVariableList() const;

  Variant Default(Args a);
  Variant GetQueryString(Args a);
  Variant GetForm(Args a);
  Variant GetServerVariables(Args a);
  Variant GetCookies(Args a);
  Variant GetTotalBytes(Args a);

  std::shared_ptr<RequestData> data_;
  mutable std::shared_ptr<FieldList> serverVars_;  // built on first enumeration
};

}  // namespace qw

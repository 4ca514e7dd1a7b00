/*
 * Keeps a run's rows and switches between requests in cache entries whose names begin with a
 * prefix worked out once, in the constructor. The cache object works on one selected entry at a
 * time, so each access calls select() first and the calls behind it depend on that. load() drops
 * rows that are not a two-dimensional array, and historyIndex() hands out the kept index only
 * while it belongs to the rows passed in.
 */
#include "collect/engine/RunCache.h"

#include "collect/engine/ClsCache.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Application.h"
#include "host/page/Request.h"
#include "host/page/Server.h"
#include "host/text/CaseFold.h"

namespace qw::collect {

namespace {

constexpr long kExpiryMinutes = 1000;

Variant expiry() { return DateAdd("n", Variant(kExpiryMinutes), Now()); }

bool rowsArray(const Variant& v) { return v.isArray() && v.arr()->dims() == 2; }

}  // namespace

RunCache::RunCache(ScriptingContext& ctx) : ctx_(ctx) {
  std::string script = text::toLower(trimmedText(ctx.Request().ServerVariables("SCRIPT_NAME")));
  const size_t slash = script.rfind('/');
  // "/Admin/Run/step.asp" leaves "/admin/run/" here and ends as the prefix "tumex_admin_run_". A
  // name without a "/" leaves just "tumex".
  script = slash == std::string::npos ? std::string() : script.substr(0, slash + 1);
  for (char& c : script)
    if (c == '/' || c == '\\') c = '_';
  prefix_ = "tumex" + script;
  cache_ = std::dynamic_pointer_cast<ClsCache>(ctx.Server().CreateObject("QW_Collect.ClsCache"));
  if (!cache_) raise(err::TypeMismatch, "QW_Collect.ClsCache is not the collector's run cache", "RunCache");
}

Variant RunCache::read(std::string_view word) {
  cache_->select(prefix_ + std::string(word));
  if (!cache_->valid()) return {};
  Variant v = cache_->value();
  return v.isNull() ? Variant() : v;
}

RunCache::Values RunCache::load() {
  Values v;
  if (Variant items = read("items"); rowsArray(items)) v.items = items;
  if (Variant filters = read("filters"); rowsArray(filters)) v.filters = filters;
  if (Variant histories = read("Historys"); rowsArray(histories)) v.histories = histories;
  // The type is tested before boolean() is called, so a missing entry or one of another type reads
  // as false.
  v.test = read("collectest").isBool() && read("collectest").boolean();
  v.preview = read("contentview").isBool() && read("contentview").boolean();
  return v;
}

void RunCache::store(std::string_view word, const Variant& value) {
  cache_->select(prefix_ + std::string(word));
  cache_->clean();
  // Empty stops after the clean, so storing what historyRows() gives for an empty table leaves no
  // entry behind.
  if (!value.isEmpty()) cache_->add(value, expiry());
}

void RunCache::clean(std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    cache_->select(prefix_ + std::string(w));
    cache_->clean();
  }
}

std::shared_ptr<const HistoryIndex> RunCache::historyIndex(const Variant& histories) {
  // Kept beside the entry, under a name no ClsCache entry can take.
  const std::string key = prefix_ + "Historys#index";
  Application& app = ctx_.Application();
  if (auto kept = as<HistoryIndex>(app.get(key)); kept && kept->indexes(histories)) return kept;
  auto built = std::make_shared<HistoryIndex>(histories);
  app.lock();
  app.set(key, Variant(ObjectRef(built)));
  app.unlock();
  return built;
}

Variant RunCache::historyRows(db::Connection& items) {
  db::Recordset rs;
  rs.open("SELECT NewsUrl, Title, CollecDate, Result FROM QW_History ORDER BY HistoryID", items);
  if (rs.eof()) return {};
  return rs.getRows();
}

}  // namespace qw::collect

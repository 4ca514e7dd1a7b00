/*
 * Reads and writes named values directly in the request's item store and keeps no copy, so several
 * views of one request see each other's changes; text() gives "" for Empty and Null alike.
 */
#include "common/generator/GenerationContext.h"

#include "host/page/NamedValues.h"
#include "host/page/ScriptingContext.h"

namespace qw::common {

GenerationContext::GenerationContext(ScriptingContext& ctx) : items_(ctx.items()) {}

Variant GenerationContext::value(std::string_view name) const { return items_.get(name); }

std::string GenerationContext::text(std::string_view name) const {
  Variant v = items_.get(name);
  return v.isEmpty() || v.isNull() ? std::string() : v.text();
}

void GenerationContext::set(std::string_view name, Variant value) { items_.set(name, std::move(value)); }

void GenerationContext::remove(std::string_view name) { items_.remove(name); }

}  // namespace qw::common

/*
 * Calls members of the page generator one after another, each step inside its own catch, so a
 * `qw::Error` becomes returned text while the steps after it still run.
 */
#include "common/publishing/LabelPasses.h"

#include "host/com/Dispatch.h"
#include "host/core/Error.h"

namespace qw::common::publishing {

namespace {

template <class Step>
void pass(std::string& failure, Step&& step) {
  try {
    step();
  } catch (const qw::Error& e) {
    // A later failure replaces an earlier one; a step that succeeds leaves the text as it is.
    failure = e.description();
  }
}

}  // namespace

std::string expandLabels(Variant& generator, Variant& page) {
  std::string failure;
  pass(failure, [&] { page = qw::call(generator, "ReplaceGeneralLabelContent", page); });
  pass(failure, [&] {
    // Both calls must succeed before `page` changes; otherwise it keeps the text it had.
    Variant stored = qw::call(generator, "ReplaceAllLabel", page);
    page = qw::call(generator, "ReplaceLableFlag", stored);
  });
  pass(failure, [&] { page = qw::call(generator, "ReplaceRA", page, Variant("")); });
  return failure;
}

std::string savePage(Variant& generator, const Variant& page, const std::string& sitePath) {
  std::string failure;
  pass(failure, [&] {
    qw::call(generator, "FSOSaveFile", Variant(qw::call(generator, "Published").text() + page.text()), Variant(sitePath));
  });
  return failure;
}

}  // namespace qw::common::publishing

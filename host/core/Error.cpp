/*
 * Throws the language's runtime errors and, in ignoreErrors, turns a caught failure into an
 * ErrRecord and a false result; success leaves the record as it was.
 */
#include "host/core/Error.h"

namespace qw {

void raise(long number, const std::string& description, const std::string& source) {
  throw Error(number, source, description);
}

bool ignoreErrors(ErrRecord& err, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const ResponseEnded&) {
    throw;
  } catch (const Error& e) {
    err.number = e.number();
    err.source = e.source();
    err.description = e.description();
  } catch (const std::exception& e) {
    err.number = err::General;
    // Drops the source left by an earlier failure.
    err.source.clear();
    err.description = e.what();
  }
  return false;
}

bool ignoreErrors(const std::function<void()>& step) {
  ErrRecord discard;
  return ignoreErrors(discard, step);
}

}  // namespace qw

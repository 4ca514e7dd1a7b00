// Errors raised by components and the host.
//
// qw::Error carries the number, source and description that the language's
// Err object shows. ResponseEnded is not an error: Response.End throws it to
// unwind to the host, and the "ignore errors" helper always lets it pass.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace qw {

class Error : public std::exception {
 public:
  Error(long number, std::string source, std::string description)
      : number_(number), source_(std::move(source)), description_(std::move(description)) {}
  Error(long number, std::string description) : Error(number, "", std::move(description)) {}

  long number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  long number_;
  std::string source_;
  std::string description_;
};

// Thrown by Response.End; caught only by the host.
struct ResponseEnded {};

// Standard runtime error numbers used by the host.
namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long FileAlreadyExists = 58;
constexpr long PermissionDenied = 70;
constexpr long PathNotFound = 76;
constexpr long InvalidUseOfNull = 94;
constexpr long ObjectRequired = 424;
constexpr long CannotCreateObject = 429;
constexpr long NoSuchMember = 438;
constexpr long WrongArgumentCount = 450;
constexpr long General = 440;  // automation error
}  // namespace err

[[noreturn]] void raise(long number, const std::string& description, const std::string& source = "");

// The Err object of one request: the last failure that an error-ignoring step
// swallowed. Clear resets it.
struct ErrRecord {
  long number = 0;
  std::string source;
  std::string description;
  void clear() { number = 0; source.clear(); description.clear(); }
  explicit operator bool() const { return number != 0; }
};

// Runs `step`; a qw::Error (or any std::exception) is recorded in `err` and
// swallowed, like a statement under "On Error Resume Next". Returns true when
// the step succeeded. ResponseEnded always propagates.
bool ignoreErrors(ErrRecord& err, const std::function<void()>& step);
bool ignoreErrors(const std::function<void()>& step);

}  // namespace qw

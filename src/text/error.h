// The numbered errors of the program and the one exception type that carries
// them. A stage with an error trap catches MorvaError; every other error
// travels up to main, which reports it with ReportUntrappedError.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace morva {

// The error numbers the program raises; the numbers are stable, their
// messages live in one table (ErrorMessage).
enum ErrorNumber : int {
  kSyntaxError = 2,      // malformed &J or &K code
  kIllegalArgument = 5,  // argument outside its allowed range
  kOverflow = 6,
  kOutOfMemory = 7,
  kIndexOutOfRange = 9,
  kTypeMismatch = 13,
  kOutOfTextSpace = 14,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kReadPastEnd = 62,
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kWriteProtected = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathAccessError = 75,
  kPathNotFound = 76,
};

class MorvaError : public std::exception {
 public:
  MorvaError(int number, std::string routine) : number_(number), routine_(std::move(routine)) {}

  int number() const { return number_; }
  // The routine that raised the error, such as "TextToNumber".
  const std::string& routine() const { return routine_; }
  // Set by the conversion loop: the plot file (Shift-JIS) and its 1-based
  // line number, so the report can say where in the input it happened.
  const std::string& plot_file() const { return plot_file_; }
  int64_t plot_line() const { return plot_line_; }
  void SetPlotPosition(std::string file, int64_t line) {
    plot_file_ = std::move(file);
    plot_line_ = line;
  }
  // A detail from the operating system (UTF-8), such as strerror's text.
  const std::string& detail() const { return detail_; }
  void SetDetail(std::string detail) { detail_ = std::move(detail); }

  const char* what() const noexcept override { return "morva error"; }

 private:
  int number_;
  std::string routine_;
  std::string plot_file_;
  int64_t plot_line_ = 0;
  std::string detail_;
};

[[noreturn]] void RaiseError(int number, std::string_view routine);
// The same with a detail from the operating system (UTF-8).
[[noreturn]] void RaiseError(int number, std::string_view routine, std::string detail);

// The message of an error number, Shift-JIS, with "(ERR=n)" at its end;
// numbers without a message of their own give the "undefined error" text.
const std::string& ErrorMessage(int number);

}  // namespace morva
